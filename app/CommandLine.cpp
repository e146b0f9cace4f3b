// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <cstring>

#ifndef CRADLEWICK_VERSION
// Splits the command line between the game and GLUT, and holds the texts for help and version. The
// game's options become flags, GLUT's stay in argv for glutInit, and the first argument neither
// takes is reported. This value stands in when the build defines no version.
#define CRADLEWICK_VERSION "unknown"
#endif

const char* const gameVersion = CRADLEWICK_VERSION;

const char* const usageText =
    "Usage: cradlewick [OPTION]...\n"
    "Look after one child, with the mouse alone, from the cradle to the end.\n"
    "\n"
    "  --fullscreen      start in fullscreen (F11 or Alt+Enter switch at any time)\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n"
    "  -display DISPLAY  the X display to open\n"
    "\n"
    "Escape quits.\n";

namespace {

struct GlutOption {
    const char* name;
    bool takesValue;
};

// The options freeglut's glutInit reads for itself.
const GlutOption glutOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-direct", false}, {"-indirect", false},
    {"-iconic", false}, {"-gldebug", false}, {"-sync", false},
};

const GlutOption* findGlutOption(const char* arg) {
    for (const GlutOption& o : glutOptions)
        if (std::strcmp(arg, o.name) == 0) return &o;
    return nullptr;
}

} // namespace

// Compacts argv in place: "cradlewick --fullscreen -display :1" becomes "cradlewick -display :1"
// with argc 3. kept never passes i, so no unread argument is overwritten.
CommandLine parseCommandLine(int& argc, char** argv) {
    CommandLine result;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            result.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            result.version = true;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            result.fullscreen = true;
        } else if (const GlutOption* o = findGlutOption(arg)) {
            argv[kept++] = argv[i];
            // The next argument is taken as the value whatever it looks like, so "-display --help"
            // does not ask for help.
            if (o->takesValue && i + 1 < argc)
                argv[kept++] = argv[++i];
            else if (o->takesValue && !result.unknown)
                result.unknown = arg; // value missing
        } else if (!result.unknown) {
            result.unknown = arg;
        }
    }
    argc = kept;
    // Ends the shortened list with the null pointer that argv conventionally carries.
    argv[kept] = nullptr;
    return result;
}

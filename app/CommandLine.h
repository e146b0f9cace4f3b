// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the player asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    const char* unknown = nullptr; // the first argument neither the game nor GLUT takes
};

// Reads the game's own options and takes them out of argv; GLUT's own (-display NAME and
// the like) stay for glutInit.
CommandLine parseCommandLine(int& argc, char** argv);

// The text --help prints.
extern const char* const usageText;
// The version --version prints, from the build.
extern const char* const gameVersion;

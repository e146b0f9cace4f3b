// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/FrameClock.h"
#include "app/Fullscreen.h"
#include "app/Input.h"
#include "app/KeyboardX11.h"
#include "app/SwapInterval.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// freeglut cannot go on: say what it said and stop, in plain words where the display is
// missing. freeglut carries on after a user error handler returns, so this one must not.
void onGlutError(const char* format, va_list args) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    const bool noDisplay = std::strncmp(message, "failed to open display", 22) == 0;
    std::fprintf(stderr, "cradlewick: %s%s\n", noDisplay ? "cannot open the game window: " : "",
                 message);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.unknown) {
        std::fprintf(stderr, "cradlewick: unknown option '%s' (try 'cradlewick --help')\n",
                     options.unknown);
        return 2;
    }
    if (options.help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("cradlewick %s\n", gameVersion);
        return 0;
    }
    glutInitErrorFunc(onGlutError);
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutInitWindowPosition(100, 100); // shown in its place at once, not after the loading
    glutCreateWindow("Cradlewick");
    glutPositionWindow(100, 100);
    // Frames are requested back to back; let the swap wait for the display, not burn a core.
    requestVerticalSync();

    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutMouseFunc(onMouseButton);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onOtherKeyUp);
    glutSpecialFunc(onSpecialKey);
    glutSpecialUpFunc(onOtherKey);
    // The game tells a held key's repeats from new presses itself: freeglut's filter takes a
    // quick release and press of one key for a repeat, and drops both.
    glutIgnoreKeyRepeat(0);
    prepareKeyboard();
    glutCloseFunc(onClose);
    glutWindowStatusFunc(onWindowStatus);
    if (options.fullscreen) setFullscreen(true);

    FrameClock::instance(); // before loading, so the first frame's time counts the loading
    startUp();
    glutMainLoop();
    return 0;
}

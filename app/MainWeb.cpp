// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's window and the end of the game. The page sizes the canvas; the picture is
// letterboxed inside it. A page cannot close itself: after the finale the white stays, and a
// click, Space or Enter starts a new game from the title. Escape is the page's.
#include "app/Camera.h"
#include "app/Frame.h"
#include "app/FrameClock.h"
#include "app/GameEnd.h"
#include "app/Input.h"
#include "app/InputWeb.h"
#include "app/NewGame.h"
#include "assets/SoundBank.h"

#include <GL/glut.h>
#include <emscripten.h>

namespace {

// Emscripten's GLUT hands the motion callbacks the pointer's previous position; the game
// wants where it is now, as the desktop gives it.
void onWebMotion(int, int) {
    wakeIdle();
    onMotion(EM_ASM_INT({ return Browser.mouseX; }), EM_ASM_INT({ return Browser.mouseY; }));
}

void onWebPassiveMotion(int, int) {
    wakeIdle();
    onPassiveMotion(EM_ASM_INT({ return Browser.mouseX; }), EM_ASM_INT({ return Browser.mouseY; }));
}

void onWebMouseButton(int button, int state, int x, int y) {
    wakeIdle();
    if (screenState == Ended) {
        if (state == GLUT_DOWN) newGame();
        return;
    }
    onMouseButton(button, state, x, y);
}

void onWebReshape(int width, int height) {
    wakeIdle();
    onReshape(width, height);
}

} // namespace

// The page wakes the resting title when a file arrives and when the tab shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void cradlewick_wake() { wakeIdle(); }

void endGame() { SoundBank::instance().playMusic(nullptr); }

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutCreateWindow("Cradlewick");
    Camera::instance().fixedWindow = false; // the page decides the canvas's size
    // Redrawing a still title costs a software-rendered page most of each second, and even an
    // idle loop with nothing to draw costs a phone's battery.
    titleRests = true;

    glutReshapeFunc(onWebReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(onWebMotion);
    glutPassiveMotionFunc(onWebPassiveMotion);
    glutMouseFunc(onWebMouseButton);
    takeKeys();

    EM_ASM({
        Module['cradlewickWake'] = function() { _cradlewick_wake(); };
        document.addEventListener('visibilitychange', Module['cradlewickWake']);
        window.addEventListener('gamepadconnected', Module['cradlewickWake']);
    });
    FrameClock::instance();
    startUp();
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glutMainLoop();
    return 0;
}

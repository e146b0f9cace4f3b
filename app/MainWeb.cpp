// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's window and the end of the game. The page sizes the canvas; the picture is
// letterboxed inside it. A page cannot close itself: after the finale the white stays, and a
// click starts a new game from the title. Escape does nothing.
#include "anim/AnimLibrary.h"
#include "app/Camera.h"
#include "app/Frame.h"
#include "app/FrameClock.h"
#include "app/GameEnd.h"
#include "app/Input.h"
#include "assets/SoundBank.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/Transition.h"

#include <GL/glut.h>
#include <emscripten.h>

namespace {

bool ended = false; // the finale's fade reached full white

void newGame() {
    ended = false;
    delete currentTransition;
    currentTransition = nullptr;
    child = Child(false);
    innerChild = Child(true);
    gunSelected = false;
    for (float& p : ruleBook.previous) p = 0;
    child.loadStage(1);
    screenState = Title;
}

void onWebDisplay() {
    if (!ended) {
        onDisplay();
        return;
    }
    FrameClock::instance()->tick();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// Emscripten's GLUT hands the motion callbacks the pointer's previous position; the game
// wants where it is now, as the desktop gives it.
void onWebMotion(int, int) {
    onMotion(EM_ASM_INT({ return Browser.mouseX; }), EM_ASM_INT({ return Browser.mouseY; }));
}

void onWebPassiveMotion(int, int) {
    onPassiveMotion(EM_ASM_INT({ return Browser.mouseX; }), EM_ASM_INT({ return Browser.mouseY; }));
}

void onWebMouseButton(int button, int state, int x, int y) {
    if (ended) {
        if (state == GLUT_DOWN) newGame();
        return;
    }
    onMouseButton(button, state, x, y);
}

} // namespace

void endGame() {
    ended = true;
    // The fade still draws this frame: hold it at its peak, full white.
    if (currentTransition) currentTransition->elapsed = currentTransition->duration * 0.5f;
    SoundBank::instance().playMusic(nullptr);
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutCreateWindow("Cradlewick");
    Camera::instance().fixedWindow = false; // the page decides the canvas's size

    glutReshapeFunc(onReshape);
    glutDisplayFunc(onWebDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(onWebMotion);
    glutPassiveMotionFunc(onWebPassiveMotion);
    glutMouseFunc(onWebMouseButton);

    FrameClock::instance();
    startUp();
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glutMainLoop();
    return 0;
}

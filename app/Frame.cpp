// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Frame.h"

#include "anim/AnimLibrary.h"
#include "app/Camera.h"
#include "app/Controls.h"
#include "app/Cursor.h"
#include "app/Devices.h"
#include "app/FrameClock.h"
#include "app/GameEnd.h"
#include "app/NewGame.h"
#include "app/PageTitle.h"
#include "app/PointerState.h"
#include "assets/AssetLoader.h"
#include "assets/Backdrop.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/StageFiles.h"
#include "stage/Transition.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

bool idleResting = false;   // the still title stopped the idle loop
bool restWoken = false;     // and something woke it
bool titleOnScreen = false; // the last frame drawn was the title, in the window's present size
int titleFrames = 0;        // title frames drawn, up to two: the second readies the sprites

// The whole window black where the picture leaves bars, then the picture's own area as usual.
void clearFrame(GLbitfield buffers) {
    const Camera& camera = Camera::instance();
    if (!camera.hasBars()) {
        glClear(buffers);
        return;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(camera.viewportX, camera.windowHeight - camera.viewportY - camera.viewportHeight,
              camera.viewportWidth, camera.viewportHeight);
    glClearColor(1, 1, 1, 1);
    glClear(buffers);
    glDisable(GL_SCISSOR_TEST);
}

// A fade about to reach full white stays there while the next stage's files are on their way.
bool holdsAtWhite(Transition& fade, float dt) {
    const float half = fade.duration * 0.5f;
    const int next = stageAfter(child.stageKind);
    const bool holds = !fade.switched && fade.elapsed + dt >= half && !stageReady(next);
    awaitStage(holds ? next : 0);
    if (holds) fade.elapsed = std::nextafter(half, 0.0f);
    return holds;
}

} // namespace

void startUp() {
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT, GL_FILL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL); // equal depths pass: drawing order decides what covers what
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);

    // Only the title picture before the first frame; the rest loads while the title shows.
    loadTitle(loadPlan());
    Backdrop::instance().setRect(75, 50, 0, -50);
    animLibrary = new AnimLibrary; // copies sprite ids, so after the registry took them
    newGame();                     // the first stage's music starts once the output is open
}

void updateWorld(float dt) {
    if (!currentTransition || currentTransition->pastMidpoint()) {
        child.update(dt);
        innerChild.update(dt);
        ruleBook.evaluate();
    }
    // The rules may just have started a fade; it gets its first step in this frame.
    if (currentTransition && !holdsAtWhite(*currentTransition, dt)) {
        currentTransition->advance(dt);
        if (currentTransition->finaleOver) {
            screenState = Ended; // the fade holds at full white
            endGame();
        }
        if (currentTransition->isDone()) {
            delete currentTransition;
            currentTransition = nullptr;
        }
    }
}

void drawScopeView() {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glPushMatrix();
    glTranslatef(pointerX, pointerY, 0);
    glScalef(12, 12, 1);
    gluQuadricDrawStyle(scopeQuadric, GLU_FILL);
    gluQuadricNormals(scopeQuadric, GLU_FLAT);
    gluDisk(scopeQuadric, 0.0, 1.0, 40, 1);
    glPopMatrix();

    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    child.draw();

    glStencilFunc(GL_EQUAL, 1, 1);
    Backdrop::instance().drawRoom();
    innerChild.draw();
    glDisable(GL_STENCIL_TEST);
}

void onReshape(int width, int height) {
    if (windowClosed) return;
    titleOnScreen = false;
    Camera::instance().reshape(width, height);
}

void onDisplay() {
    if (windowClosed) return;
    glPushMatrix();
    FrameClock& clock = FrameClock::instance();
    clock.tick();
    titleOnScreen = false;
    // The keys and the pad before anything moves: a key begins play in the frame it comes in.
    readDevices(clock.nowMs);
    applyControls(clock.nowMs);
    if (screenState == Title) {
        if (pageShowsTitle()) {
            // The page's picture is the title: the game's first frame of its own is play's.
            if (titleFrames < 2) ++titleFrames;
        } else {
            replacePageTitle();
            clearFrame(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            Backdrop::instance().drawTitle();
            // Play's sprite drawing, readied unseen: its program and pipeline are built here,
            // apart from the first frame's, and no longer hold up play's first frame.
            if (titleFrames == 1) Backdrop::instance().primeSprites();
            if (titleFrames < 2) ++titleFrames;
            glutSwapBuffers();
        }
        glPopMatrix();
        titleOnScreen = true;
        beginLoading(loaderThreadCount()); // the title is up: now the rest
        return;
    }
    replacePageTitle();
    if (screenState == Ended) {
        // The whole window white, bars too, until a new game.
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        glPopMatrix();
        return;
    }
    updateWorld(float(clock.dt));
    clearFrame(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera::instance().apply();
    Backdrop::instance().drawRoom();
    if (gunSelected)
        drawScopeView();
    else
        child.draw();
    itemBar.draw();
    cursor.draw();
    if (currentTransition) currentTransition->draw();
    glutSwapBuffers();
    glPopMatrix();
    playFrameDrawn();
}

void onIdle() {
    if (windowClosed) return;
    // On the desktop the title waits, undrawn again, until everything is in. In a browser the
    // later stages stream in during play; on the title, files taken in change nothing on
    // screen, so it is not drawn again for them.
    if (!loadingDone() && !loadingStep() && !playsWhileLoading()) return;
    startRequestedPlay();
    if (!windowShown) {
        glutIdleFunc(nullptr); // asleep until the window shows again
        return;
    }
    // Keys on a title that is not being drawn again, and the pad once the still title is
    // woken, are taken here; a press that begins play is drawn below.
    if (screenState == Title && (restWoken || controlsPending())) {
        const int now = glutGet(GLUT_ELAPSED_TIME);
        if (restWoken) readDevices(now);
        applyControls(now);
    }
    restWoken = false;
    if (titleRests && screenState == Title && titleOnScreen) {
        if (titleFrames < 2) {
            glutPostRedisplay(); // the title once more, with the speck
            return;
        }
        if (!loadingDone() && arrivalsWaiting()) return; // the loop goes on
        FrameClock::instance().tick(); // play's first step is one frame long, not the rest's
        glutIdleFunc(nullptr);         // nothing to do until something (a file too) wakes it
        restDevices(true);             // but a pad is still looked at, now and then
        idleResting = true;
        return;
    }
    FrameClock::instance();
    glutPostRedisplay();
}

void wakeIdle() {
    if (windowClosed || !windowShown || !idleResting) return;
    idleResting = false;
    restWoken = true;
    restDevices(false);
    FrameClock::instance().tick(); // the rest is no step of play
    glutIdleFunc(idleCallback);
}

void onWindowStatus(int state) {
    if (windowClosed) return;
    const bool shown = state != GLUT_HIDDEN && state != GLUT_FULLY_COVERED;
    if (shown == windowShown) return;
    windowShown = shown;
    if (!shown) {
        // The keys held go elsewhere now: their releases will not come.
        cancelControls(glutGet(GLUT_ELAPSED_TIME));
        SoundBank::instance().pause();
        return;
    }
    SoundBank::instance().resume();
    glutIdleFunc(idleCallback);
    glutPostRedisplay();
}

void onClose() {
    if (windowClosed) return;
    // Mark first: freeglut may still deliver a callback while the window goes away.
    windowClosed = true;
    stopLoading();
    delete spriteRegistry; // the GL objects go with the context
    spriteRegistry = nullptr;
    delete animLibrary;
    animLibrary = nullptr;
    delete currentTransition;
    currentTransition = nullptr;
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The process-wide objects, defined in one place so that they are constructed in this order
// before the window exists. A singleton's instance() hands out its object from here.
#include "anim/AnimLibrary.h"
#include "app/Camera.h"
#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/FrameClock.h"
#include "app/PointerState.h"
#include "assets/Backdrop.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/Transition.h"

#include <GL/freeglut.h>

Child child(false);
Child innerChild(true);
Cursor cursor;
ItemBar itemBar;
RuleBook ruleBook(child);
GLUquadric* scopeQuadric = gluNewQuadric(); // lives as long as the process

ScreenState screenState = Title;
bool windowClosed = false;
bool windowShown = true;
bool titleRests = false;
void (*idleCallback)() = onIdle;
bool gunSelected = false;
float pointerX = 0, pointerY = 0;
Transition* currentTransition = nullptr;
SpriteRegistry* spriteRegistry = nullptr;
AnimLibrary* animLibrary = nullptr;

namespace {
FrameClock frameClock;
Camera camera;
PointerState pointer;
Backdrop backdrop;
SoundBank soundBank;
} // namespace

FrameClock& FrameClock::instance() {
    // Started by the first use, so that the first frame counts the time since.
    if (!frameClock.started) frameClock = FrameClock(glutGet(GLUT_ELAPSED_TIME));
    return frameClock;
}

Camera& Camera::instance() { return camera; }
PointerState& PointerState::instance() { return pointer; }
Backdrop& Backdrop::instance() { return backdrop; }
SoundBank& SoundBank::instance() { return soundBank; }

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "app/Screen.h"

#include <GL/glu.h>

extern GLUquadric* scopeQuadric; // the gun scope's disk
extern bool windowShown;         // not iconified or fully covered: frames are wanted
// The still title is drawn once, and again only when the window changes; meanwhile the idle
// loop stops until wakeIdle.
extern bool titleRests;
// The idle callback the window runs, and runs again when woken: onIdle, or the platform's
// around it.
extern void (*idleCallback)();

// Graphics state, the title picture, clips and the first stage, with the window's context
// current; the other pictures and the sounds load while the title shows (AssetLoader).
void startUp();
// Moves the world on by dt seconds, holding it still during the first half of a fade.
void updateWorld(float dt);
// The child outside a disk around the pointer; the room and the baby it was inside it.
void drawScopeView();

void onReshape(int width, int height);
void onDisplay();
void onIdle();
// Something may have changed (input, the window, a file arrived): the idle loop runs again.
void wakeIdle();
void onClose();
// Iconified or fully covered: no frames and the sound paused, until it shows again.
void onWindowStatus(int state);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <GL/glu.h>

// Which screen is up. Play ends when the finale's fade reaches full white: the desktop exits
// there; a web page cannot, so it shows the white until a click starts a new game (newGame).
enum ScreenState : int { Title = 0, Playing = 2, Ended = 3 };

extern ScreenState screenState;
extern GLUquadric* scopeQuadric; // the gun scope's disk
extern bool windowClosed;        // set by onClose; every callback stands down after it
extern bool windowShown;         // not iconified or fully covered: frames are wanted
// The still title is drawn once, and again only when the window changes; meanwhile the idle
// loop stops until wakeIdle.
extern bool titleRests;
// An input that sends no events (a pad) is plugged in: the resting title's loop keeps going,
// drawing nothing, to look at it.
extern bool titleWatches;
// The idle callback the window runs, and runs again when woken: onIdle, or the platform's
// around it.
extern void (*idleCallback)();

// Graphics state, the title picture, clips and the first stage, with the window's context
// current; the other pictures and the sounds load while the title shows (AssetLoader).
void startUp();
// The title was clicked: play starts now, or as soon as everything is loaded.
void startPlay();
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

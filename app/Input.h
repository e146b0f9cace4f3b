// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// GLUT's mouse, motion and keyboard callbacks.
void onMouseButton(int button, int state, int sx, int sy);
void onMotion(int sx, int sy);
void onPassiveMotion(int sx, int sy);
void onKeyboard(unsigned char key, int sx, int sy);
void onSpecialKey(int key, int sx, int sy); // F11 switches fullscreen
void onOtherKey(int key, int sx, int sy);
void onOtherKeyUp(unsigned char key, int sx, int sy);

// The game's own keys, the same on every platform; the web page sends these numbers.
enum GameKey : int {
    KeyLeft = 0,
    KeyRight = 1,
    KeyDown = 2,
    KeyUp = 3,
    KeyButton = 4,       // held: the left button held; on the title it begins
    KeyFine = 5,         // Shift: fine steps
    KeyNextItem = 6,     // Tab, a pad's right shoulder
    KeyPreviousItem = 7, // Shift+Tab, a pad's left shoulder
    KeyBegin = 8,        // a pad's Start
    KeyItem = 16,        // + the item's index on the bar: the number keys
};
void onGameKey(int key, bool down);
// Held keys and a pad's stick move the pointer on by dt seconds; in play only.
void stepKeys(float dt);

// A button at world (x, y): left presses and releases go to the bar, else to the child.
void routeButton(float x, float y, bool isLeft, bool isDown);
// The pointer moved to world (x, y); act: the left button is held.
void pointerMoved(float x, float y, bool act);

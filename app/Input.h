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

// A button at world (x, y): left presses and releases go to the bar, else to the child.
void routeButton(float x, float y, bool isLeft, bool isDown);
// The pointer moved to world (x, y); act: the left button is held.
void pointerMoved(float x, float y, bool act);

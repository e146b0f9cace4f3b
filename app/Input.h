// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "app/Routing.h"

// GLUT's mouse, motion and keyboard callbacks. The keys go to the controls (Controls.h) by
// their row in the key table.
void onMouseButton(int button, int state, int sx, int sy);
void onMotion(int sx, int sy);
void onPassiveMotion(int sx, int sy);
void onKeyboard(unsigned char key, int sx, int sy);
void onSpecialKey(int key, int sx, int sy); // F11 switches fullscreen
void onOtherKey(int key, int sx, int sy);
void onOtherKeyUp(unsigned char key, int sx, int sy);
// A key of the table went down or up with these GLUT_ACTIVE_* modifiers down: a press with
// Ctrl or Alt is the desktop's, not the game's; every release is the game's.
void onTableKey(int row, bool down, int modifiers);

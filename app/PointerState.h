// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "app/KeyPointer.h"

// Where the pointer is in the world and which of the three buttons are held, by the mouse
// or the keys.
struct PointerState {
    float worldX = 0, worldY = 0;
    short buttonState[3] = {1, 1, 1}; // GLUT_UP (1) or GLUT_DOWN (0): left, middle, right
    bool placed = false;              // a mouse or the keys have put it somewhere yet
    KeyPointer keys;                  // the keys and a pad's stick that move it
    bool keyButton = false;           // Space, Enter or a pad's A holds the left button
    bool keysLast = false;            // the keys or a pad moved it last, not the mouse

    static PointerState& instance();
};

extern float pointerX, pointerY; // the pointer's world position; the scope's centre

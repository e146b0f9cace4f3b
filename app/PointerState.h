// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the pointer is in the world and which of the three buttons are held.
struct PointerState {
    float worldX = 0, worldY = 0;
    short buttonState[3] = {1, 1, 1}; // GLUT_UP (1) or GLUT_DOWN (0): left, middle, right

    static PointerState& instance();
};

extern float pointerX, pointerY; // the pointer's world position; the scope's centre

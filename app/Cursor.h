// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The selected item's picture, or the crosshairs while the gun is picked, under the pointer.
// With neither, while the keys or a pad moved the pointer last, a small ring shows where it
// is; the mouse's own pointer needs none.
struct Cursor {
    float x = -1, y = -1;

    void setPosition(float newX, float newY) {
        x = newX;
        y = newY;
    }
    void draw() const;
};

extern Cursor cursor;

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the mouse's and the keys' presses and moves go: to the item bar or to the child.
#include "app/Routing.h"

#include "app/Cursor.h"
#include "app/PointerState.h"
#include "child/Child.h"
#include "items/ItemBar.h"

void routeButton(float x, float y, bool isLeft, bool isDown) {
    if (!isLeft) return;
    if (itemBar.click(x, y) != -1) return;
    if (isDown) {
        child.lastTouch = {x, y};
        return;
    }
    child.applyItemAt(x, y);
    child.lastTouch = {-1, -1};
}

void pointerMoved(float x, float y, bool act) {
    cursor.setPosition(x, y);
    pointerX = x;
    pointerY = y;
    if (act) child.applyItemAt(x, y);
}

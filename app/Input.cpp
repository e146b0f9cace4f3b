// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Input.h"

#include "app/Camera.h"
#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/Fullscreen.h"
#include "app/PointerState.h"
#include "assets/SoundBank.h"
#include "child/Child.h"
#include "items/ItemBar.h"

#include <GL/freeglut.h>

namespace {

// The world point under a window pixel becomes the pointer's place.
WorldPoint storePointer(int sx, int sy) {
    PointerState& pointer = PointerState::instance();
    const WorldPoint p = Camera::instance().mapPointer(sx, sy);
    pointer.worldX = p.x;
    pointer.worldY = p.y;
    return p;
}

} // namespace

void onMouseButton(int button, int state, int sx, int sy) {
    if (windowClosed) return;
    PointerState& pointer = PointerState::instance();
    // The wheel arrives as buttons 3 and 4; only the three real buttons are kept.
    if (button >= 0 && button < 3) {
        pointer.buttonState[button] = short(state);
        // A tap has no motion before it, and the picture may have moved under a still
        // pointer: the button acts where it is pressed, and the held item is shown there.
        const WorldPoint p = storePointer(sx, sy);
        pointerMoved(p.x, p.y, false);
    }
    if (state == GLUT_DOWN && screenState == Title) {
        startPlay(); // this press only starts the game
        return;
    }
    routeButton(pointer.worldX, pointer.worldY, button == GLUT_LEFT_BUTTON, state != GLUT_UP);
}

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

namespace {

void trackPointer(int sx, int sy, bool buttonHeld) {
    if (windowClosed) return;
    const WorldPoint p = storePointer(sx, sy);
    // Only the left button makes the item act; the others just move the cursor.
    pointerMoved(p.x, p.y, buttonHeld && PointerState::instance().buttonState[0] == GLUT_DOWN);
}

} // namespace

void onMotion(int sx, int sy) { trackPointer(sx, sy, true); }
void onPassiveMotion(int sx, int sy) { trackPointer(sx, sy, false); }

void pointerMoved(float x, float y, bool act) {
    cursor.setPosition(x, y);
    pointerX = x;
    pointerY = y;
    if (act) child.applyItemAt(x, y);
}

void onKeyboard(unsigned char key, int, int) {
    if (windowClosed) return;
    if (key == 27) glutDestroyWindow(glutGetWindow());
    if (key == 'm' || key == 'M') {
        SoundBank& bank = SoundBank::instance();
        bank.setMuted(!bank.muted);
    }
    if (key == '\r' && (glutGetModifiers() & GLUT_ACTIVE_ALT)) toggleFullscreen();
}

void onSpecialKey(int key, int, int) {
    if (windowClosed) return;
    if (key == GLUT_KEY_F11) toggleFullscreen();
}

void onOtherKey(int, int, int) {}
void onOtherKeyUp(unsigned char, int, int) {}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Input.h"

#include "app/Camera.h"
#include "app/Controls.h"
#include "app/Fullscreen.h"
#include "app/KeyTable.h"
#include "app/PointerState.h"
#include "app/Screen.h"
#include "assets/SoundBank.h"

#include <GL/freeglut.h>

namespace {

// The world point under a window pixel becomes the pointer's place.
WorldPoint storePointer(int sx, int sy) {
    PointerState& pointer = PointerState::instance();
    const WorldPoint p = Camera::instance().mapPointer(sx, sy);
    pointer.worldX = p.x;
    pointer.worldY = p.y;
    pointer.placed = true;
    pointer.keysLast = false;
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

namespace {

void trackPointer(int sx, int sy, bool buttonHeld) {
    if (windowClosed) return;
    const WorldPoint p = storePointer(sx, sy);
    // Only the left button makes the item act; the others just move the cursor. Space held
    // is the left button held, whatever the mouse's buttons.
    const PointerState& pointer = PointerState::instance();
    pointerMoved(p.x, p.y,
                 (buttonHeld && pointer.buttonState[0] == GLUT_DOWN) || pointer.keyButton);
}

} // namespace

void onMotion(int sx, int sy) { trackPointer(sx, sy, true); }
void onPassiveMotion(int sx, int sy) { trackPointer(sx, sy, false); }

void onTableKey(int row, bool down, int modifiers) {
    if (windowClosed || row < 0) return;
    if (down && (modifiers & (GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT))) return;
    const int command = down ? pressCommand(row, modifiers & GLUT_ACTIVE_SHIFT) : 0;
    reportControl(command, row, down, glutGet(GLUT_ELAPSED_TIME));
}

void onKeyboard(unsigned char key, int, int) {
    if (windowClosed) return;
    if (key == 27) glutDestroyWindow(glutGetWindow());
    if (key == 'm' || key == 'M') {
        SoundBank& bank = SoundBank::instance();
        bank.setMuted(!bank.muted);
    }
    const int row = keyRowOfCharacter(key);
    if (row < 0) return;
    const int modifiers = glutGetModifiers();
    if (key == '\r' && (modifiers & GLUT_ACTIVE_ALT)) {
        toggleFullscreen();
        return;
    }
    onTableKey(row, true, modifiers);
}

void onSpecialKey(int key, int, int) {
    if (windowClosed) return;
    if (key == GLUT_KEY_F11) toggleFullscreen();
    const int row = keyRowOfSpecial(key);
    if (row >= 0) onTableKey(row, true, glutGetModifiers());
}

void onOtherKey(int key, int, int) { onTableKey(keyRowOfSpecial(key), false, 0); }

void onOtherKeyUp(unsigned char key, int, int) { onTableKey(keyRowOfCharacter(key), false, 0); }

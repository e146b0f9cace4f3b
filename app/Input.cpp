// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Input.h"

#include "app/Camera.h"
#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/Fullscreen.h"
#include "app/NewGame.h"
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
    pointer.placed = true;
    return p;
}

// The left button is held by the mouse or by the keys.
bool leftHeld() {
    const PointerState& pointer = PointerState::instance();
    return pointer.keyButton || pointer.buttonState[0] == GLUT_DOWN;
}

// Where the keys start from: the pointer's place, or the picture's middle before any.
WorldPoint keyStart() {
    const PointerState& pointer = PointerState::instance();
    if (!pointer.placed) return {0, 37.5f};
    return {pointer.worldX, pointer.worldY};
}

void keyMovedPointer(WorldPoint p) {
    PointerState& pointer = PointerState::instance();
    pointer.worldX = p.x;
    pointer.worldY = p.y;
    pointer.placed = true;
    pointerMoved(p.x, p.y, leftHeld());
}

int keyDirection(int key) {
    switch (key) {
    case KeyLeft:
        return DirectionLeft;
    case KeyRight:
        return DirectionRight;
    case KeyDown:
        return DirectionDown;
    case KeyUp:
        return DirectionUp;
    default:
        return 0;
    }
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
    // Only the left button makes the item act; the others just move the cursor. Space held
    // is the left button held, whatever the mouse's buttons.
    const PointerState& pointer = PointerState::instance();
    pointerMoved(p.x, p.y,
                 (buttonHeld && pointer.buttonState[0] == GLUT_DOWN) || pointer.keyButton);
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

void onGameKey(int key, bool down) {
    if (windowClosed) return;
    PointerState& pointer = PointerState::instance();
    if (key == KeyFine) {
        pointer.keys.fine = down;
        return;
    }
    if (const int direction = keyDirection(key)) {
        if (!down) {
            releaseDirection(pointer.keys, direction);
            return;
        }
        const WorldPoint at = keyStart();
        const WorldPoint to = pressDirection(pointer.keys, direction, at);
        if (screenState == Playing && (to.x != at.x || to.y != at.y)) keyMovedPointer(to);
        return;
    }
    if (!down) {
        if (key != KeyButton || !pointer.keyButton) return;
        pointer.keyButton = false;
        if (pointer.buttonState[0] != GLUT_DOWN)
            routeButton(pointer.worldX, pointer.worldY, true, false);
        return;
    }
    const bool begins = key == KeyButton || key == KeyBegin;
    if (screenState == Title) {
        if (begins) startPlay(); // this press only starts the game, its release does nothing
        return;
    }
    if (screenState == Ended) {
        if (begins) newGame();
        return;
    }
    if (key == KeyButton && !pointer.keyButton) {
        // As a press of the mouse: the held item is shown where it acts.
        const WorldPoint at = keyStart();
        keyMovedPointer(at);
        pointer.keyButton = true;
        if (pointer.buttonState[0] != GLUT_DOWN) routeButton(at.x, at.y, true, true);
    } else if (key == KeyNextItem || key == KeyPreviousItem) {
        itemBar.stepSelection(key == KeyNextItem);
    } else if (key >= KeyItem) {
        itemBar.pick(key - KeyItem);
    }
    // A picked item shows at once, under the pointer or in the picture's middle.
    if (!pointer.placed) keyMovedPointer(keyStart());
}

void stepKeys(float dt) {
    if (windowClosed || screenState != Playing) return;
    PointerState& pointer = PointerState::instance();
    const WorldPoint at = keyStart();
    const WorldPoint to = stepKeyPointer(pointer.keys, at, dt);
    if (to.x != at.x || to.y != at.y) keyMovedPointer(to);
}

namespace {

// freeglut on X names no press for Shift+Tab, only its release: a Tab released with no
// press seen is that press.
bool tabDown = false;

// The keyboard's game keys as freeglut names them; -1 for any other.
int gameKeyOf(unsigned char key) {
    switch (key) {
    case ' ':
    case '\r':
        return KeyButton;
    case 'a':
    case 'A':
        return KeyLeft;
    case 'd':
    case 'D':
        return KeyRight;
    case 's':
    case 'S':
        return KeyDown;
    case 'w':
    case 'W':
        return KeyUp;
    case '\t':
        return PointerState::instance().keys.fine ? KeyPreviousItem : KeyNextItem;
    default:
        return key >= '1' && key <= '9' ? KeyItem + (key - '1') : -1;
    }
}

int gameSpecialKeyOf(int key) {
    switch (key) {
    case GLUT_KEY_LEFT:
        return KeyLeft;
    case GLUT_KEY_RIGHT:
        return KeyRight;
    case GLUT_KEY_DOWN:
        return KeyDown;
    case GLUT_KEY_UP:
        return KeyUp;
    case GLUT_KEY_SHIFT_L:
    case GLUT_KEY_SHIFT_R:
        return KeyFine;
    default:
        return -1;
    }
}

} // namespace

void onKeyboard(unsigned char key, int, int) {
    if (windowClosed) return;
    if (key == 27) glutDestroyWindow(glutGetWindow());
    if (key == 'm' || key == 'M') {
        SoundBank& bank = SoundBank::instance();
        bank.setMuted(!bank.muted);
    }
    if (key == '\r' && (glutGetModifiers() & GLUT_ACTIVE_ALT)) {
        toggleFullscreen();
        return;
    }
    if (key == '\t') tabDown = true;
    const int game = gameKeyOf(key);
    if (game >= 0) onGameKey(game, true);
}

void onSpecialKey(int key, int, int) {
    if (windowClosed) return;
    if (key == GLUT_KEY_F11) toggleFullscreen();
    const int game = gameSpecialKeyOf(key);
    if (game >= 0) onGameKey(game, true);
}

void onOtherKey(int key, int, int) {
    const int game = gameSpecialKeyOf(key);
    if (game >= 0) onGameKey(game, false);
}

void onOtherKeyUp(unsigned char key, int, int) {
    if (key == '\t') {
        if (!tabDown) onGameKey(KeyPreviousItem, true);
        tabDown = false;
        return;
    }
    const int game = gameKeyOf(key);
    if (game >= 0) onGameKey(game, false);
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's keys and pad into the game. The canvas's own listener (library_cradlewick.js)
// sends the game's keys alone, so the page keeps the rest; the pad is read in every frame.
#include "app/InputWeb.h"

#include "app/Frame.h"
#include "app/Input.h"
#include "app/PointerState.h"

#include <emscripten.h>

extern "C" {
void cradlewick_take_keys();
int cradlewick_pad(float* stick);

EMSCRIPTEN_KEEPALIVE void cradlewick_key(int key, int down) {
    if (key < 0 || key > KeyItem + 9) return;
    wakeIdle(); // a resting title has stopped its loop: Space there must still begin play
    onGameKey(key, down != 0);
}
}

namespace {

// gamepad.js's button bits and the game's key for each.
struct PadButton {
    int bit, key;
};
const PadButton padButtons[] = {
    {1, KeyButton},       // A
    {2, KeyPreviousItem}, // the left shoulder
    {4, KeyNextItem},     // the right shoulder
    {8, KeyBegin},        // Start
    {16, KeyUp},          // the d-pad
    {32, KeyDown},        {64, KeyLeft}, {128, KeyRight},
};

int padHeld = 0; // the buttons down at the last look

} // namespace

void takeKeys() { cradlewick_take_keys(); }

bool pollPad() {
    float stick[2] = {0, 0};
    int buttons = cradlewick_pad(stick);
    const bool present = buttons >= 0;
    if (!present) buttons = 0; // none, or it went away: its buttons are let go
    setPadStick(PointerState::instance().keys, stick[0], stick[1]);
    const int changed = buttons ^ padHeld;
    padHeld = buttons;
    for (const PadButton& b : padButtons)
        if (changed & b.bit) onGameKey(b.key, (buttons & b.bit) != 0);
    return present;
}

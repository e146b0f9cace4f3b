// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's keys into the game. The canvas's own listener (library_cradlewick.js, by the
// page's key filter, keys.js) sends the game's keys alone, so the page keeps the rest.
#include "app/InputWeb.h"

#include "app/Controls.h"
#include "app/Frame.h"

#include <GL/glut.h>
#include <emscripten.h>

extern "C" {
void cradlewick_take_keys();

// A key's row of the key table went down (with the command it gives) or up.
EMSCRIPTEN_KEEPALIVE void cradlewick_key(int command, int row, int down) {
    wakeIdle(); // a resting title has stopped its loop: Space there must still begin play
    reportControl(command, row, down != 0, glutGet(GLUT_ELAPSED_TIME));
}

// The canvas lost the keys: what they held ends without acting.
EMSCRIPTEN_KEEPALIVE void cradlewick_cancel_keys() {
    wakeIdle();
    cancelControls(glutGet(GLUT_ELAPSED_TIME));
}
}

void takeKeys() { cradlewick_take_keys(); }

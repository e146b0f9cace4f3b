// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's pad (web/page/gamepad.js) into the controls; the page's blur lets the keys go
// (library_cradlewick.js).
#include "app/Devices.h"

#include "app/Controls.h"

extern "C" {
int cradlewick_pad(float* stick);
void cradlewick_pad_rest(int resting);
}

void readDevices(std::int32_t nowMs) {
    float stick[2] = {0, 0};
    const int buttons = cradlewick_pad(stick);
    readPadState(buttons >= 0, buttons < 0 ? 0 : buttons, stick[0], stick[1], nowMs);
}

void restDevices(bool resting) { cradlewick_pad_rest(resting ? 1 : 0); }

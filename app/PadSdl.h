// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A game controller through SDL2: the first one plugged in, opened when it comes and let go
// when it goes. The buttons are PadButton bits (Controls.h), the left stick -1..1 with y up.
struct PadReading {
    bool present = false;
    int buttons = 0;
    float x = 0, y = 0;
};
PadReading readSdlPad();

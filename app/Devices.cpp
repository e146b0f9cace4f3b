// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's pad (SDL2) and keyboard focus (X) into the controls.
#include "app/Devices.h"

#include "app/Controls.h"
#include "app/KeyboardX11.h"
#include "app/PadSdl.h"

void readDevices(std::int32_t nowMs) {
    const PadReading pad = readSdlPad();
    // Asked of X only while there is something to let go of or a pad to leave alone.
    const bool focused = !(pad.present || controlsHeld()) || keyboardFocused();
    if (!focused) {
        cancelControls(nowMs);
        readPadState(pad.present, 0, 0, 0, nowMs); // another window's pad, for now
        return;
    }
    readPadState(pad.present, pad.buttons, pad.x, pad.y, nowMs);
}

void restDevices(bool) {} // the desktop's title never rests

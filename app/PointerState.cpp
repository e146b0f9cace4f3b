// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PointerState.h"

float pointerX = 0, pointerY = 0;

PointerState& PointerState::instance() {
    static PointerState pointer;
    return pointer;
}

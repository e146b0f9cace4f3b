// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's keys from the focused canvas, from now on.
void takeKeys();
// The pad's stick and buttons as they are now; a change is a key going down or up. False
// while no pad is plugged in.
bool pollPad();

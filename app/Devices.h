// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// What sends no events of its own, looked at once a frame: the pad, and on the desktop whether
// the window still has the keyboard (freeglut says nothing when it loses it). Into the
// controls (Controls.h), at nowMs.
void readDevices(std::int32_t nowMs);
// The still title's loop stops (true) or runs again: meanwhile only a cheap look at the pad,
// now and then, goes on, and wakes it.
void restDevices(bool resting);

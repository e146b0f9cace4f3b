// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FrameClock.h"

#include <GL/freeglut.h>

void FrameClock::tick() { tickAt(glutGet(GLUT_ELAPSED_TIME)); }

void FrameClock::tickAt(std::int32_t ms) {
    nowMs = ms;
    // Unsigned, so the difference stays right across the counter's wrap.
    dt = (std::uint32_t(nowMs) - std::uint32_t(lastMs)) * 0.001;
    if (dt > maxDt) dt = maxDt;
    lastMs = nowMs;
}

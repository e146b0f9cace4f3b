// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>

// Measures each frame's duration from GLUT's millisecond counter, clamped to 0.12 s.
struct FrameClock {
    std::int32_t lastMs;
    std::int32_t nowMs = 0;
    double dt = 0; // seconds, at most maxDt

    static constexpr double maxDt = 0.12;

    explicit FrameClock(std::int32_t startMs) : lastMs(startMs), nowMs(startMs) {}

    // Creates the clock on first use; null once the window has closed.
    static FrameClock* instance();
    static void release();

    void tick();
    void tickAt(std::int32_t ms);
};

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>

// Measures each frame's duration from GLUT's millisecond counter, clamped to 0.12 s.
struct FrameClock {
    std::int32_t lastMs = 0;
    std::int32_t nowMs = 0;
    double dt = 0;        // seconds, at most maxDt
    bool started = false; // lastMs holds a real time

    static constexpr double maxDt = 0.12;

    FrameClock() = default;
    explicit FrameClock(std::int32_t startMs) : lastMs(startMs), nowMs(startMs), started(true) {}

    // The clock, started on first use.
    static FrameClock& instance();

    void tick();
    void tickAt(std::int32_t ms);
};

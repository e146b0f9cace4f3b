// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FrameClock.h"

#include <gtest/gtest.h>

#include <cstdint>

// Feeds the clock chosen millisecond readings and checks the frame time in seconds, which is
// limited to 0.12. Each case starts a clock at lastMs and ticks it once at nowMs.
struct TickCase {
    const char* what;
    std::int32_t lastMs, nowMs;
    double dt;
};

class FrameClockTick : public ::testing::TestWithParam<TickCase> {};

TEST_P(FrameClockTick, MeasuresTheFrameAndClampsIt) {
    const TickCase c = GetParam();
    FrameClock clock(c.lastMs);
    clock.tickAt(c.nowMs);
    EXPECT_DOUBLE_EQ(clock.dt, c.dt) << c.what;
    // Moves on even when dt is clamped, so time cut from a stall is not made up later.
    EXPECT_EQ(clock.lastMs, c.nowMs) << c.what;
}

// In the last case the counter goes from 2147483646 over the top to -2147483646, which is 4 ms on,
// so the difference has to wrap at 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, FrameClockTick,
                         ::testing::Values(TickCase{"a usual frame", 1000, 1016, 0.016},
                                           TickCase{"exactly the limit passes", 1000, 1120, 0.12},
                                           TickCase{"just over is clamped", 1000, 1121, 0.12},
                                           TickCase{"a two second stall", 5000, 7000, 0.12},
                                           TickCase{"the counter wraps", -3, 5, 0.008},
                                           TickCase{"signed overflow", INT32_MAX - 1, INT32_MIN + 2,
                                                    0.004}));

TEST(FrameClock, ConsecutiveTicksMeasureFromThePreviousOne) {
    FrameClock clock(0);
    clock.tickAt(2000); // start-up took long: the first frame is clamped
    EXPECT_DOUBLE_EQ(clock.dt, 0.12);
    // Measured from 2000, with nothing carried over from the 1880 ms cut.
    clock.tickAt(2010);
    EXPECT_DOUBLE_EQ(clock.dt, 0.01);
}

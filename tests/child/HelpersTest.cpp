// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child/Geometry.h"
#include "child/Random.h"
#include "child/Wave.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the small numeric helpers: random values in a range, distances and normalising, and the
// wave functions that depend on time. The random tests seed the generator first, so their
// statistical limits are tested against the same sequence on each run. The geometry and wave tests
// need no setup.
TEST(RandomBetween, StaysWithinItsBoundsAndNeverReachesTheTop) {
    seedRandom(1);
    float lowest = 100, highest = -100;
    for (int i = 0; i < 200000; ++i) {
        const float v = randomBetween(-31.64f, 10.84f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
    }
    EXPECT_GE(lowest, -31.64f);
    EXPECT_LT(highest, 10.84f);
    EXPECT_NEAR(lowest, -31.64f, 0.01f);
    EXPECT_NEAR(highest, 10.84f, 0.01f);
    EXPECT_EQ(randomBetween(2, 2), 2);
}

TEST(RandomBetween, FavoursTheLowStepsSlightlyAsA15BitSourceDoes) {
    // Of 32768 source values taken modulo 10000, steps below 2768 have four sources, the
    // rest three: the lowest fifth of the range comes up about a third more often.
    seedRandom(7);
    int low = 0, high = 0;
    for (int i = 0; i < 400000; ++i) {
        const float v = randomBetween(0, 1);
        if (v < 0.2f) ++low;
        if (v >= 0.8f) ++high;
    }
    // About 97,700 low and 73,200 high values are expected, so 0.03 leaves room for chance, while
    // an even source, with a ratio near 1, would fail.
    EXPECT_NEAR(double(low) / high, 4.0 / 3.0, 0.03);
}

TEST(RandomBetween, SameSeedSameSequence) {
    seedRandom(99);
    const float a = randomBetween(0, 1), b = randomBetween(0, 1);
    seedRandom(99);
    EXPECT_EQ(randomBetween(0, 1), a);
    EXPECT_EQ(randomBetween(0, 1), b);
}

TEST(Geometry, Distances) {
    EXPECT_DOUBLE_EQ(distanceSquared(0, 0, 3, 4), 25);
    EXPECT_DOUBLE_EQ(distanceBetween(1, 1, 4, 5), 5);
}

// The arguments are changed in place. A zero vector has no length to divide by, so it must come
// back as zeros rather than NaN.
TEST(Geometry, NormaliseGivesUnitLengthAndLeavesZeroAlone) {
    float a = 3, b = 4, c = 0;
    normalise(a, b, c);
    EXPECT_FLOAT_EQ(a, 0.6f);
    EXPECT_FLOAT_EQ(b, 0.8f);
    float x = 0, y = 0, z = 0;
    normalise(x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
}

TEST(Waves, Values) {
    EXPECT_EQ(waveZero(3), 0);
    EXPECT_EQ(waveOne(3), 1);
    EXPECT_FLOAT_EQ(waveSway(float(M_PI)), 15);
    EXPECT_FLOAT_EQ(waveSway(0), 0);
    EXPECT_FLOAT_EQ(waveSob(0), 1.25f);
    // The sway stays within 15 either side of 0, and the sob within 0.3 of 1.25; the small extras
    // allow for float rounding.
    for (float t = 0; t < 20; t += 0.01f) {
        EXPECT_LE(std::fabs(waveSway(t)), 15.0001f);
        EXPECT_GE(waveSob(t), 0.95f - 1e-5f);
        EXPECT_LE(waveSob(t), 1.55f + 1e-5f);
    }
}

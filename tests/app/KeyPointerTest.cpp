// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeyPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Frame counts in the tests become seconds through this: 15 frames are 0.25 s, short of the
// glide's 0.3 s delay, and 78 are 1.3 s, one second of glide.
constexpr float frame = 1.0f / 60;
// Stands for a coordinate that is not a number, both as a stick reading and as a pointer position.
constexpr float broken = std::numeric_limits<float>::quiet_NaN();

// One row is one run from a fresh KeyPointer. Expected positions are written as start, plus tap,
// plus glide: 126 frames are 2.1 s, so 1.5 s of rising speed gives 56.25 and 0.3 s at 60 gives 18,
// together 74.25.
struct Hold {
    const char* name;
    int directions;   // pressed one by one, lowest bit first
    bool fine;        // Shift down throughout
    // Positive padY moves the pointer up. The half-way row fits a dead zone of 0.2: (0.5 - 0.2) /
    // 0.8 is 0.375, squared 0.1406, times 60 units/s is 8.4375.
    float padX, padY; // the stick throughout
    int frames;       // held for this many frames of 1/60 s
    WorldPoint from, expected;
};

// Taps are exact steps; a glide runs 15 units/s at 0.3 s, rising by 30 units/s each second
// to 60 at 1.8 s.
const Hold holds[] = {
    {"a tap is one step at once", DirectionRight, false, 0, 0, 0, {0, 37.5f}, {1, 37.5f}},
    {"Shift makes the tap fine", DirectionUp, true, 0, 0, 0, {0, 37.5f}, {0, 37.75f}},
    {"no glide before 0.3 s", DirectionLeft, false, 0, 0, 15, {0, 37.5f}, {-1, 37.5f}},
    {"a second of glide", DirectionRight, false, 0, 0, 78, {-40, 37.5f}, {-40 + 1 + 30, 37.5f}},
    {"a fine second of glide", DirectionRight, true, 0, 0, 78, {0, 37.5f}, {0.25f + 7.5f, 37.5f}},
    {"full speed after 1.8 s", DirectionLeft, false, 0, 0, 126, {50, 20}, {50 - 1 - 74.25f, 20}},
    {"a diagonal is no faster",
     DirectionRight | DirectionUp,
     false,
     0,
     0,
     78,
     {0, 20},
     {1 + 21.2132f, 21 + 21.2132f}},
    {"opposite keys cancel", DirectionLeft | DirectionRight, false, 0, 0, 78, {0, 20}, {0, 20}},
    {"the right edge holds", DirectionRight, false, 0, 0, 126, {40, 37.5f}, {50, 37.5f}},
    {"a tap at a corner stays", DirectionDown | DirectionLeft, false, 0, 0, 0, {-50, 0}, {-50, 0}},
    {"the top edge holds", DirectionUp, false, 0, 0, 126, {0, 70}, {0, 75}},
    {"the stick all the way", 0, false, 1, 0, 60, {-40, 37.5f}, {20, 37.5f}},
    {"the stick half way, squared", 0, false, 0, -0.5f, 60, {0, 37.5f}, {0, 37.5f - 8.4375f}},
    {"the stick fine", 0, true, 0, 1, 60, {0, 20}, {0, 35}},
    {"the stick's full diagonal is full speed",
     0,
     false,
     0.7071f,
     -0.7071f,
     60,
     {-20, 60},
     {-20 + 42.43f, 60 - 42.43f}},
    {"a stick near an axis keeps its slant", 0, false, 0.6f, 0.15f, 60, {0, 20}, {15.93f, 23.98f}},
    {"a stick at rest in its dead zone", 0, false, 0.12f, -0.15f, 60, {0, 20}, {0, 20}},
    {"a broken stick is at rest", 0, false, broken, INFINITY, 60, {0, 20}, {0, 20}},
    {"the stick beyond its range", 0, false, -7, 0, 30, {0, 20}, {-30, 20}},
    {"keys and stick add up", DirectionRight, false, 1, 0, 15, {0, 20}, {16, 20}},
};

} // namespace

TEST(KeyPointer, HeldKeysAndTheStickMoveThePointer) {
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        KeyPointer keys;
        keys.fine = hold.fine;
        // Shift and stick are set before any press, because the press itself takes the first step
        // and a fine one is only 0.25.
        setPadStick(keys, hold.padX, hold.padY);
        WorldPoint p = hold.from;
        // The loop stops at DirectionUp, so that has to stay the highest direction bit or a row's
        // higher bits would never be pressed.
        for (int bit = 1; bit <= DirectionUp; bit <<= 1)
            if (hold.directions & bit) p = pressDirection(keys, bit, p);
        for (int i = 0; i < hold.frames; ++i) p = stepKeyPointer(keys, p, frame);
        // The tolerance absorbs rounding summed over as many as 126 steps and expected values
        // given to two decimals.
        EXPECT_NEAR(p.x, hold.expected.x, 0.01f);
        EXPECT_NEAR(p.y, hold.expected.y, 0.01f);
    }
}

TEST(KeyPointer, ARepeatedPressTakesNoStepAndAReleaseStartsTheGlideAnew) {
    KeyPointer keys;
    WorldPoint p = pressDirection(keys, DirectionRight, {0, 20});
    p = pressDirection(keys, DirectionRight, p); // a repeat of the held key
    EXPECT_FLOAT_EQ(p.x, 1);
    for (int i = 0; i < 78; ++i) p = stepKeyPointer(keys, p, frame);
    // After 1.3 s held the glide is at 45 units/s; the next step must not move at all, so no speed
    // outlasts the key.
    releaseDirection(keys, DirectionRight);
    const WorldPoint released = stepKeyPointer(keys, p, frame);
    EXPECT_FLOAT_EQ(released.x, p.x);
    // Pressed again: one step, then a slow start, not the speed it had.
    p = pressDirection(keys, DirectionRight, released);
    EXPECT_FLOAT_EQ(p.x, released.x + 1);
    // 24 frames are 0.4 s, of which 0.3 s is delay: 15 * 0.1 + 15 * 0.1 * 0.1 = 1.65.
    for (int i = 0; i < 24; ++i) p = stepKeyPointer(keys, p, frame);
    EXPECT_NEAR(p.x, released.x + 1 + 1.65f, 0.01f); // 0.1 s of glide from 15 units/s
}

TEST(KeyPointer, TheMouseMovingMidGlideIsWhereTheKeysCarryOnFrom) {
    KeyPointer keys;
    WorldPoint p = pressDirection(keys, DirectionRight, {0, 20});
    for (int i = 0; i < 78; ++i) p = stepKeyPointer(keys, p, frame);
    // The mouse put the pointer elsewhere; the glide keeps its speed, 45 units/s and rising.
    const WorldPoint mouse{-30, 60};
    // The position belongs to the caller and is passed into each step, so replacing it needs no
    // call on keys.
    p = mouse;
    for (int i = 0; i < 6; ++i) p = stepKeyPointer(keys, p, frame);
    // 0.1 s from 45 units/s: 4.5 + 0.15 = 4.65.
    EXPECT_NEAR(p.x, -30 + 4.65f, 0.01f);
    EXPECT_FLOAT_EQ(p.y, 60);
}

TEST(KeyPointer, APointerFromOutsideThePictureIsBroughtIn) {
    const WorldPoint cases[][2] = {
        {{-80, 37.5f}, {-50, 37.5f}}, {{10, 90}, {10, 75}}, {{60, -5}, {50, 0}},
        {{broken, 3}, {0, 37.5f}},    {{3, 3}, {3, 3}},
    };
    for (const auto& c : cases) {
        // Each axis is limited by itself, x to -50..50 and y to 0..75, but a NaN in x sends the
        // whole point to the middle, dropping the valid y of 3.
        const WorldPoint p = clampToPicture(c[0]);
        EXPECT_FLOAT_EQ(p.x, c[1].x);
        EXPECT_FLOAT_EQ(p.y, c[1].y);
    }
}

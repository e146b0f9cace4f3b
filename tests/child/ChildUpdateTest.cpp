// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimLibrary.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "child/Random.h"
#include "support/GameState.h"

#include <gtest/gtest.h>

#include <cmath>

// Steps the child by hand with chosen time steps and checks its movement, targets, size, clips,
// mood drift and hit circles, along with the inner child that follows it. Tests write the shared
// child's fields, call update() or chooseTarget(), and read the same fields back. Where one test
// runs several independent cases, resetGame() separates them, so no clip or target carries over.
// It also restarts the random sequence, which one test relies on to predict a target.
class ChildUpdate : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_GAME(); }
};

// With no spread set, drift is simply rate times time: 0.5 * 0.1 = 0.05. Size staying at 1 shows
// that the height rule isn't applied to a new child.
TEST_F(ChildUpdate, NewChildStandsButItsClockAndDriftRun) {
    child = Child(false);
    child.moodRate[1] = 0.5f;
    child.update(0.1f);
    EXPECT_EQ(child.x, 0);
    EXPECT_EQ(child.y, 0);
    EXPECT_EQ(child.size, 1);
    EXPECT_FLOAT_EQ(child.clock, 0.1f);
    EXPECT_FLOAT_EQ(child.mood[1], 0.05f);
}

TEST_F(ChildUpdate, WalksAFullStepTowardItsTarget) {
    child.stageKind = Tween;
    child.x = 0;
    child.y = 10;
    child.targetX = 3;
    child.targetY = 14;
    child.update(0.1f);
    EXPECT_FLOAT_EQ(child.x, 0.3f);
    EXPECT_FLOAT_EQ(child.y, 10.4f);
    EXPECT_EQ(child.targetX, 3); // still far: same target
}

TEST_F(ChildUpdate, ArrivingCloserThanOneUnitChoosesANewTarget) {
    struct Case {
        float startX, dt;
        bool arrives;
    } cases[] = {
        {-0.995f, 0, true},   // squared distance 0.990025 after the step
        {-1.5f, 0.1f, false}, // a step of 0.5 ends at squared distance exactly 1
    };
    for (const Case& c : cases) {
        resetGame();
        child.stageKind = Teen;
        child.x = c.startX;
        child.y = 5;
        child.targetX = 0;
        child.targetY = 5;
        child.update(c.dt);
        // Arrival is seen through the two things chooseTarget() changes: the target, and the body
        // clip, which must be null beforehand.
        EXPECT_EQ(child.targetX != 0, c.arrives) << c.startX;
        EXPECT_EQ(child.bodyClip != nullptr, c.arrives) << c.startX;
    }
}

// At zero distance there is no direction to walk in, and dividing by that distance would put NaN
// into x and y. Finale is used because it chooses the same target again, so the child has no
// reason to move.
TEST_F(ChildUpdate, StandingExactlyOnItsTargetStaysFinite) {
    child.stageKind = Finale;
    child.x = -10;
    child.y = 20;
    child.targetX = -10;
    child.targetY = 20;
    child.update(0.1f);
    EXPECT_TRUE(std::isfinite(child.x));
    EXPECT_TRUE(std::isfinite(child.y));
    EXPECT_TRUE(std::isfinite(child.size));
    EXPECT_EQ(child.x, -10);
    EXPECT_EQ(child.y, 20);
}

// Size falls in a straight line from 55 at y = 0 to 15 at y = 29.68, so halfway up, at 14.84, it
// is 35. The baby keeps whatever size it had.
TEST_F(ChildUpdate, SizeFollowsHeightExceptForTheBaby) {
    struct Case {
        int kind;
        float y;
        float size;
    } cases[] = {
        {Tween, 0, 55}, {Tween, 29.68f, 15}, {Teen, 14.84f, 35}, {Baby, 0, 30}, {Baby, 29.68f, 30}};
    for (const Case& c : cases) {
        resetGame();
        child.stageKind = c.kind;
        child.size = 30;
        child.x = 0;
        child.y = c.y;
        child.walkSpeed = 0; // a step of nothing, so y stays
        child.targetX = 20;
        child.targetY = c.y;
        child.update(0.1f);
        EXPECT_NEAR(child.size, c.size, 1e-3) << "kind " << c.kind << " y " << c.y;
    }
}

TEST_F(ChildUpdate, FinaleKeepsItsOneTarget) {
    child.stageKind = Finale;
    child.chooseTarget();
    EXPECT_EQ(child.targetX, -10);
    EXPECT_EQ(child.targetY, 20);
    // The left clip is fixed for this stage: it must also remain below, where x equals targetX and
    // a Tween would get the right one.
    EXPECT_EQ(child.bodyClip, &animLibrary->teenWalkLeftClip);
    child.x = -10;
    child.y = 20.5f;
    child.walkSpeed = 2;
    // Each step is 2 * 0.1 = 0.2, so y goes 20.3, 20.1, 19.9, 20.1 and so on. The child is within
    // one unit throughout, so every update chooses the target anew and must get the same one.
    for (int i = 0; i < 50; ++i) child.update(0.1f);
    EXPECT_EQ(child.targetX, -10);
    EXPECT_EQ(child.targetY, 20);
    EXPECT_EQ(child.bodyClip, &animLibrary->teenWalkLeftClip);
    EXPECT_NEAR(child.y, 20, 0.2f); // steps back and forth across it
}

TEST_F(ChildUpdate, ChooseTargetPicksTheWalkClipByDirection) {
    for (int i = 0; i < 200; ++i) {
        child.stageKind = i % 2 ? Tween : Teen;
        child.x = -10;
        child.chooseTarget();
        ASSERT_GE(child.targetX, -31.64f);
        ASSERT_LT(child.targetX, 10.84f);
        // The target area is not a full rectangle: from x = 0.78 rightwards only its lower part,
        // below 10.84, is allowed.
        if (child.targetX >= 0.78f) {
            ASSERT_LT(child.targetY, 10.84f);
        }
        ASSERT_LT(child.targetY, 29.68f);
        AnimClip* left = child.stageKind == Tween ? &animLibrary->tweenWalkLeftClip
                                                  : &animLibrary->teenWalkLeftClip;
        AnimClip* right = child.stageKind == Tween ? &animLibrary->tweenWalkRightClip
                                                   : &animLibrary->teenWalkRightClip;
        EXPECT_EQ(child.bodyClip, child.targetX < child.x ? left : right);
        // The clips are shared and may have been played before, so choosing one has to start it
        // from its first frame.
        EXPECT_EQ(child.bodyClip->frameIndex, 0);
    }
}

TEST_F(ChildUpdate, TargetStraightAboveCountsAsRight) {
    // The same seed again makes the target land on the child's own x.
    const float x = randomBetween(-31.64f, 10.84f);
    resetGame();
    child.stageKind = Tween;
    child.x = x;
    child.chooseTarget();
    ASSERT_EQ(child.targetX, x);
    EXPECT_EQ(child.bodyClip, &animLibrary->tweenWalkRightClip);
}

// When a clip that doesn't loop ends, its last picture moves to faceSprite and faceClip becomes
// null, so the face keeps showing that picture.
TEST_F(ChildUpdate, FinishedClipHandsItsLastPictureOver) {
    child.faceClip = &animLibrary->tweenHappyOpenClip;
    child.faceClip->restart();
    child.update(0.1f);
    EXPECT_EQ(child.faceClip, nullptr);
    EXPECT_EQ(child.faceSprite, fakeSpriteId(SlotTweenHappyOpen));

    child.faceClip = &animLibrary->tweenCryClip; // loops: restarted instead
    child.faceClip->restart();
    child.update(0.3f);
    child.update(0.3f);
    EXPECT_EQ(child.faceClip, &animLibrary->tweenCryClip);
    EXPECT_EQ(child.faceClip->frameIndex, 0);
}

// A hundred steps change the mood by 100 * 0.1 * -0.01 = -0.1, to 0.4. Five hundred more would
// take it to -0.1, so it stops at 0; likewise 1 + 0.03 stays at 1.
TEST_F(ChildUpdate, DriftWithoutSpreadIsExactAndClamped) {
    child.mood[1] = 0.5f;
    child.moodRate[1] = -0.01f;
    for (int i = 0; i < 100; ++i) child.update(0.1f);
    EXPECT_NEAR(child.mood[1], 0.4f, 1e-4);
    for (int i = 0; i < 500; ++i) child.update(0.1f);
    EXPECT_EQ(child.mood[1], 0);

    child.mood[0] = 1;
    child.moodRate[0] = 0.3f;
    child.update(0.1f);
    EXPECT_EQ(child.mood[0], 1);
}

// The spread is the share of the rate that chance may take away. With rate 0.02 and spread 0.5, a
// step of 0.1 adds between 0.001 and 0.002; with rate -0.3 and spread 1 it removes between 0 and
// 0.03, never adding.
TEST_F(ChildUpdate, DriftWithSpreadFallsShortOfTheRateOnly) {
    child.moodRate[3] = 0.02f;
    child.moodSpread[3] = 0.5f;
    for (int i = 0; i < 1000; ++i) {
        const float before = child.mood[3];
        child.update(0.1f);
        const float step = child.mood[3] - before;
        // The step that reaches 1 is cut short by the clamp and could fall below the lower bound.
        if (child.mood[3] >= 1) break;
        ASSERT_GE(step, 0.001f - 1e-6f);
        ASSERT_LT(step, 0.002f + 1e-6f);
    }
    child.moodRate[2] = -0.3f;
    child.moodSpread[2] = 1;
    child.mood[2] = 0.5f;
    child.update(0.1f);
    EXPECT_LE(child.mood[2], 0.5f);
    EXPECT_GE(child.mood[2], 0.47f);
}

TEST_F(ChildUpdate, InnerChildShadowsTheChild) {
    child.stageKind = Tween;
    child.x = 3;
    child.y = 12;
    child.size = 40;
    child.targetX = -20;
    child.targetY = 0;
    innerChild.mood[3] = 0;
    child.update(0.1f);
    // The child has to be updated first, since the inner child copies its place and size; in the
    // other order it would lag one step behind.
    innerChild.update(0.1f);
    EXPECT_EQ(innerChild.x, child.x);
    EXPECT_EQ(innerChild.y, child.y + 8);
    EXPECT_FLOAT_EQ(innerChild.size, child.size * 0.8f);
    EXPECT_FLOAT_EQ(innerChild.faceAngle, waveSway(0.1f));
    EXPECT_EQ(innerChild.faceScale, 1);
    EXPECT_EQ(innerChild.targetX, -1);
    EXPECT_EQ(innerChild.stageKind, Baby);
    EXPECT_EQ(innerChild.mood[0], 0);
}

// Both circles have radius size / 2 = 10. The body's centre is (0, 10) and the head's is half a
// size higher, at (0, 20); a point exactly 10 away misses.
TEST_F(ChildUpdate, HitCirclesAreStrict) {
    child.x = 0;
    child.y = 10;
    child.size = 20;
    EXPECT_TRUE(child.hitsHead(0, 20));
    EXPECT_FALSE(child.hitsHead(10, 20)); // exactly on the edge
    EXPECT_TRUE(child.hitsHead(9.99f, 20));
    EXPECT_TRUE(child.hitsBody(0, 0.01f));
    EXPECT_FALSE(child.hitsBody(0, 0));
    EXPECT_FALSE(child.hitsBody(0, 20));
}

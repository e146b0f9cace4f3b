// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage/Transition.h"
#include "child/Child.h"
#include "support/GameState.h"

#include <gtest/gtest.h>

#include <string>

// Checks a fade's opacity, the text it is written as, and the stage change at half its duration.
// The fixture's tests reset the game, set child.stageKind by hand and step a Transition through
// advance(), so the seconds passed are exact and no clock is involved. A fade moves only after
// start(), and a finale fade stops at its midpoint instead of clearing. The last test goes through
// startTransition and the shared currentTransition.
TEST(OpacityText, GeneralNotationWithSixDigits) {
    struct Case {
        float opacity;
        const char* text;
    } cases[] = {
        {(1.0f / 60) / 1.5f, "0.0111111\n"},
        {1, "1\n"},
        {0.5f, "0.5\n"},
        {0.0001f, "0.0001\n"},
        {0.00005f, "5e-05\n"},
        {0, "0\n"},
        {0.123456789f, "0.123457\n"},
    };
    for (const Case& c : cases) {
        char text[32];
        formatOpacity(c.opacity, text, sizeof text);
        EXPECT_EQ(std::string(text), c.text);
    }
}

TEST(Transition, OpacityRisesToOneAtTheMidpointAndFalls) {
    Transition fade(3);
    // Half of 3 is 1.5, so 0.75 gives 0.75 / 1.5 = 0.5 going up, and 2.25 leaves 0.75 for the same
    // 0.5 coming down.
    fade.elapsed = 0.75f;
    EXPECT_FLOAT_EQ(fade.opacity(), 0.5f);
    fade.elapsed = 1.5f;
    EXPECT_FLOAT_EQ(fade.opacity(), 1);
    fade.elapsed = 2.25f;
    EXPECT_FLOAT_EQ(fade.opacity(), 0.5f);
}

class TransitionStages : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_GAME(); }
};

TEST_F(TransitionStages, UnstartedFadeDoesNothing) {
    child.stageKind = Baby;
    Transition fade(3);
    EXPECT_FALSE(fade.advance(5));
    EXPECT_EQ(fade.elapsed, 0);
    EXPECT_EQ(child.stageKind, Baby);
}

TEST_F(TransitionStages, MidpointSetsUpTheNextStageOnce) {
    struct Case {
        int from, to;
    } cases[] = {{Baby, Tween}, {Tween, Teen}, {Teen, Finale}};
    for (const Case& c : cases) {
        resetGame();
        child.stageKind = c.from;
        Transition fade(3);
        fade.start();
        EXPECT_TRUE(fade.advance(1.4f));
        EXPECT_EQ(child.stageKind, c.from);
        EXPECT_FALSE(fade.pastMidpoint());
        fade.advance(0.1f); // exactly half
        EXPECT_EQ(child.stageKind, c.to);
        EXPECT_TRUE(fade.switched);
        EXPECT_FALSE(fade.finaleOver);
        child.stageKind = c.from; // a second switch would show here
        fade.advance(1.0f);
        EXPECT_EQ(child.stageKind, c.from);
        fade.advance(0.5f);
        EXPECT_TRUE(fade.isDone());
    }
}

TEST_F(TransitionStages, OneLongStepSwitchesOnceAndIsDone) {
    child.stageKind = Tween;
    Transition fade(3);
    fade.start();
    // The step of 4 passes both the midpoint at 1.5 and the end at 3; Teen rather than Finale
    // shows a single switch.
    fade.advance(4);
    EXPECT_EQ(child.stageKind, Teen);
    EXPECT_TRUE(fade.isDone());
}

TEST_F(TransitionStages, FinaleMidpointHoldsAtFullWhiteAndReportsTheEnd) {
    child.stageKind = Finale;
    Transition fade(10);
    fade.start();
    fade.advance(4.9f);
    EXPECT_FALSE(fade.finaleOver);
    // 4.9 + 0.2 would be 5.1, but elapsed is held at 5.0, half of 10.
    fade.advance(0.2f); // past the midpoint: held there, at full white
    EXPECT_TRUE(fade.finaleOver);
    EXPECT_EQ(fade.elapsed, 5.0f);
    EXPECT_EQ(fade.opacity(), 1.0f);
    EXPECT_EQ(child.stageKind, Finale);
    EXPECT_TRUE(fade.advance(6)); // no second half: it never clears or ends by itself
    EXPECT_EQ(fade.elapsed, 5.0f);
    EXPECT_FALSE(fade.isDone());
    EXPECT_EQ(child.stageKind, Finale);
}

TEST_F(TransitionStages, StartingAFadeReplacesTheRunningOne) {
    startTransition(3);
    Transition* first = currentTransition;
    first->advance(1);
    startTransition(10);
    // The new fade may get the freed one's address, so comparing with first would prove nothing;
    // elapsed 0 and duration 10 tell them apart.
    EXPECT_NE(currentTransition, nullptr);
    EXPECT_EQ(currentTransition->elapsed, 0);
    EXPECT_FLOAT_EQ(currentTransition->duration, 10);
    EXPECT_TRUE(currentTransition->active);
    // The first one is freed; the leak checker of the sanitizer build would report it.
}

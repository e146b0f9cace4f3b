// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage/RuleBook.h"
#include "anim/AnimLibrary.h"
#include "child/Child.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Meters as the child holds them, mood[0..3].
struct Meters {
    // Indexed like the child's mood, which is not the rule order: a rule's position 0 watches m[1]
    // and position 1 watches m[0], while positions 2 and 3 match in both.
    float m[4];
};

// A new game, then a child record fresh from its constructor (every meter 0) and an empty rule
// book: each case's rules alone, not the baby stage's.
bool startBlank() {
    // Without a game there is nothing to blank, so the failure goes back to SetUp, which skips the
    // test.
    if (!resetGame()) return false;
    child = Child(false);
    ruleBook.clear();
    return true;
}

// ruleIndex is a position in the rule order, not an index into mood: risesAbove(0, 0.6f) waits for
// mood[1] to go from 0.6 or less to more than 0.6.
MoodRule risesAbove(int ruleIndex, float threshold) {
    MoodRule rule;
    rule.conditions[ruleIndex] = '+';
    rule.threshold = threshold;
    return rule;
}

// The mirror case: fallsBelow(1, 0.5f) waits for mood[0] to drop strictly under 0.5, so landing on
// 0.5 does not count.
MoodRule fallsBelow(int ruleIndex, float threshold) {
    MoodRule rule;
    rule.conditions[ruleIndex] = '-';
    rule.threshold = threshold;
    return rule;
}

// Runs one pass from `before` to `after` and says whether a rule that sets mood[2] to 0.77
// (a mark no meter takes otherwise) fired.
bool fires(MoodRule rule, Meters before, Meters after) {
    // Starts over on each call, so no meter or rule leaks from one table row into the next. The
    // result can be dropped, as SetUp has already skipped the test when there is no display.
    startBlank();
    rule.moodSet[2] = 0.77f; // mood[2] sits at position 2 of the rule order too
    ruleBook.rules.push_back(rule);
    // A crossing takes two passes. With previous still all 0, the first only remembers `before`;
    // the second compares `after` with it. So `before` needs at least one meter that is not 0, or
    // the second pass would examine nothing either.
    for (int k = 0; k < 4; ++k) child.mood[k] = before.m[k];
    ruleBook.evaluate();
    for (int k = 0; k < 4; ++k) child.mood[k] = after.m[k];
    ruleBook.evaluate();
    // An exact comparison works because the mark reaches the meter unclamped, from the same
    // literal.
    return child.mood[2] == 0.77f;
}

MoodRule withRange(MoodRule rule, int ruleIndex, float low, float high) {
    // The upper bound is stored first: low 0.5 and high 1 at index 1 give ranges[1] = {1, 0.5},
    // which holds mood[0] within 0.5 and 1.
    rule.ranges[ruleIndex][0] = high;
    rule.ranges[ruleIndex][1] = low;
    return rule;
}

MoodRule withConditions(const char* conditions, float threshold) {
    MoodRule rule;
    // Reads four characters, one per rule position, so the string must not be shorter.
    for (int j = 0; j < 4; ++j) rule.conditions[j] = conditions[j];
    rule.threshold = threshold;
    return rule;
}

} // namespace

class RuleBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!startBlank()) GTEST_SKIP() << "no display";
    }
};

// The rows pin the edges of a crossing. For a rise over 0.6, going from 0.5 to 0.6 does not fire,
// 0.6 to 0.61 does, and 0.65 to 0.7 does not: the old value may sit on the threshold, the new one
// must be past it.
TEST_F(RuleBookTest, CrossingsAndRanges) {
    // Rule order: position 0 watches mood[1], position 1 mood[0].
    struct Case {
        const char* what;
        // With "0-+0" the '-' at position 1 comes first, so mood[0] alone decides. From 0.6 to 0.4
        // it crosses 0.5 and fires; from 0.4 to 0.45 it does not, even though mood[2] rises from
        // 0.1 to 0.9.
        MoodRule rule;
        // Written in mood order, so the second number is the one risesAbove(0, ...) watches.
        Meters before, after;
        bool fires;
    } cases[] = {
        {"rises above", risesAbove(0, 0.6f), {{0, 0.5f, 0.1f, 0}}, {{0, 0.7f, 0.1f, 0}}, true},
        {"onto the threshold is no crossing",
         risesAbove(0, 0.6f),
         {{0, 0.5f, 0.1f, 0}},
         {{0, 0.6f, 0.1f, 0}},
         false},
        {"from the threshold past it",
         risesAbove(0, 0.6f),
         {{0, 0.6f, 0.1f, 0}},
         {{0, 0.61f, 0.1f, 0}},
         true},
        {"already above", risesAbove(0, 0.6f), {{0, 0.65f, 0.1f, 0}}, {{0, 0.7f, 0.1f, 0}}, false},
        {"falls below",
         fallsBelow(1, 0.5f),
         {{0.6f, 0.1f, 0.1f, 0}},
         {{0.4f, 0.1f, 0.1f, 0}},
         true},
        {"falls onto",
         fallsBelow(1, 0.5f),
         {{0.6f, 0.1f, 0.1f, 0}},
         {{0.5f, 0.1f, 0.1f, 0}},
         false},
        {"wrong way", fallsBelow(1, 0.5f), {{0.4f, 0.1f, 0.1f, 0}}, {{0.6f, 0.1f, 0.1f, 0}}, false},
        {"all zero never fires",
         withConditions("0000", 0.5f),
         {{0.4f, 0.4f, 0.4f, 0.4f}},
         {{0.6f, 0.6f, 0.1f, 0.6f}},
         false},
        {"first sign decides",
         withConditions("0-+0", 0.5f),
         {{0.6f, 0.1f, 0.4f, 0}},
         {{0.4f, 0.1f, 0.1f, 0}},
         true},
        {"later signs ignored",
         withConditions("0-+0", 0.5f),
         {{0.4f, 0.1f, 0.1f, 0}},
         {{0.45f, 0.1f, 0.9f, 0}},
         false},
        {"other characters set nothing",
         withConditions("x?+0", 0.5f),
         {{0, 0, 0.4f, 0.1f}},
         {{0, 0, 0.6f, 0.1f}},
         true},
        {"in range, bounds included",
         withRange(risesAbove(0, 0.6f), 1, 0.5f, 1),
         {{0.5f, 0.5f, 0.1f, 0}},
         {{0.5f, 0.7f, 0.1f, 0}},
         true},
        {"out of range",
         withRange(risesAbove(0, 0.6f), 1, 0.5f, 1),
         {{0.49f, 0.5f, 0.1f, 0}},
         {{0.49f, 0.7f, 0.1f, 0}},
         false},
        {"range on the monster meter",
         withRange(risesAbove(0, 0.6f), 3, 0, 0.5f),
         {{0, 0.5f, 0.1f, 0.6f}},
         {{0, 0.7f, 0.1f, 0.6f}},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(fires(c.rule, c.before, c.after), c.fires) << c.what;
}

// Going from 0 to 0.5 would be a rise over the threshold of 0, so it is the all-zero previous
// alone that keeps the rule from firing.
TEST_F(RuleBookTest, FirstPassAndAllZeroPassesExamineNothing) {
    MoodRule rule = risesAbove(0, 0.0f);
    rule.faceAngleWave = waveSway;
    ruleBook.rules.push_back(rule);
    child.mood[1] = 0.5f;
    ruleBook.evaluate(); // previous all 0: no rule is looked at
    EXPECT_EQ(child.faceAngleWave, waveZero);
    // The pass still remembers the meters, in rule order: previous[0] takes mood[1] and
    // previous[1] takes mood[0].
    EXPECT_FLOAT_EQ(ruleBook.previous[0], 0.5f);
    EXPECT_EQ(ruleBook.previous[1], 0);
}

TEST_F(RuleBookTest, EffectsApplyInOrder) {
    MoodRule rule = risesAbove(0, 0.6f);
    const float drift[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    for (int i = 0; i < 8; ++i) rule.drift[i] = drift[i];
    rule.moodSet[1] = -0.5f; // mood[0]: any value but exactly -1 is written, unclamped
    rule.moodSet[3] = -1;    // mood[3] stays
    rule.faceClip = &animLibrary->babyCryClip;
    rule.bodyClip = &animLibrary->tweenWalkLeftClip;
    rule.faceScaleWave = waveSob;
    rule.faceAngleWave = waveSway;
    ruleBook.rules.push_back(rule);
    child.mood[1] = 0.5f;
    child.mood[3] = 0.3f;
    ruleBook.evaluate();
    child.mood[1] = 0.7f;
    ruleBook.evaluate();
    for (int k = 0; k < 4; ++k) {
        // Drift is copied index for index, without the swap moodSet goes through. The first four
        // values become rates and the last four spreads, so drift[5] = 0.6 lands in moodSpread[1].
        EXPECT_EQ(child.moodRate[k], drift[k]);
        EXPECT_EQ(child.moodSpread[k], drift[4 + k]);
    }
    EXPECT_EQ(child.mood[0], -0.5f);
    EXPECT_EQ(child.mood[3], 0.3f);
    EXPECT_EQ(child.faceClip, &animLibrary->babyCryClip);
    EXPECT_EQ(child.faceClip->frameIndex, 0);
    EXPECT_EQ(child.bodyClip, &animLibrary->tweenWalkLeftClip);
    EXPECT_EQ(child.faceScaleWave, waveSob);
    EXPECT_EQ(child.faceAngleWave, waveSway);
    EXPECT_EQ(ruleBook.previous[1], -0.5f); // remembered after the pass's own changes
}

TEST_F(RuleBookTest, DriftIsCopiedOnlyWhenItsFirstValueIsNotNegative) {
    for (float first : {-0.01f, 0.0f}) {
        startBlank();
        MoodRule rule = risesAbove(0, 0.6f);
        rule.drift[0] = first;
        rule.drift[1] = 0.25f;
        ruleBook.rules.push_back(rule);
        // 9 is a marker: it survives when drift[0] is -0.01 and gives way to 0.25 when drift[0] is
        // 0.
        child.moodRate[1] = 9;
        child.mood[1] = 0.5f;
        ruleBook.evaluate();
        child.mood[1] = 0.7f;
        ruleBook.evaluate();
        EXPECT_EQ(child.moodRate[1], first < 0 ? 9 : 0.25f) << first;
    }
}

TEST_F(RuleBookTest, EveryFiringSetsBothWaves) {
    child.faceScaleWave = waveSob;
    child.faceAngleWave = waveSway;
    // This rule names no wave, yet firing replaces both with the rule's defaults, so a wave lasts
    // only until another rule fires.
    ruleBook.rules.push_back(risesAbove(0, 0.6f));
    child.mood[1] = 0.5f;
    ruleBook.evaluate();
    child.mood[1] = 0.7f;
    ruleBook.evaluate();
    EXPECT_EQ(child.faceScaleWave, waveOne);
    EXPECT_EQ(child.faceAngleWave, waveZero);
}

TEST_F(RuleBookTest, LaterRulesSeeEarlierChanges) {
    MoodRule pushes = risesAbove(0, 0.6f);
    pushes.moodSet[1] = 0.9f; // mood[0] jumps over 0.8 in this very pass
    // The first pass remembered mood[0] as 0.1, so after the first rule's write this one sees it
    // go from 0.1 to 0.9, over 0.8. In the opposite order it would still have found 0.1.
    MoodRule follows = risesAbove(1, 0.8f);
    follows.moodSet[2] = 0.77f;
    ruleBook.rules = {pushes, follows};
    child.mood[1] = 0.5f;
    child.mood[0] = 0.1f;
    ruleBook.evaluate();
    child.mood[1] = 0.7f;
    ruleBook.evaluate();
    EXPECT_EQ(child.mood[2], 0.77f);
}

TEST_F(RuleBookTest, OneShotRulesLeaveInPlace) {
    MoodRule a = risesAbove(0, 0.6f), b = risesAbove(0, 0.6f), c = risesAbove(0, 0.6f);
    a.oneShot = true;
    a.moodSet[2] = 0.1f;
    b.moodSet[3] = 0.2f; // runs right after a is removed, in the same pass
    c.oneShot = true;
    c.moodSet[1] = 0.3f; // the last rule: removed, and the pass ends
    // Removing a moves b into its place, so the pass must look at the same index again or it would
    // skip b. Removing c leaves nothing at that index, and the pass has to end there.
    ruleBook.rules = {a, b, c};
    child.mood[1] = 0.5f;
    ruleBook.evaluate();
    child.mood[1] = 0.7f;
    ruleBook.evaluate();
    EXPECT_EQ(child.mood[2], 0.1f);
    EXPECT_EQ(child.mood[3], 0.2f);
    EXPECT_EQ(child.mood[0], 0.3f);
    ASSERT_EQ(ruleBook.rules.size(), 1u);
    EXPECT_EQ(ruleBook.rules[0].moodSet[3], 0.2f);
}

TEST_F(RuleBookTest, EndingRuleStopsThePassAndForgetsIt) {
    MoodRule ends = risesAbove(0, 0.6f);
    ends.endsStage = true;
    ends.moodSet[2] = 0.5f;
    ends.faceClip = &animLibrary->babyCryClip;
    // Watches the same crossing as the ending rule, so it would fire too if the pass went on.
    MoodRule behind = risesAbove(0, 0.6f);
    behind.moodSet[3] = 0.9f;
    ruleBook.rules = {ends, behind};
    child.mood[1] = 0.5f;
    ruleBook.evaluate();
    child.mood[1] = 0.7f;
    ruleBook.evaluate();
    ASSERT_NE(currentTransition, nullptr);
    EXPECT_FLOAT_EQ(currentTransition->duration, 3);
    EXPECT_TRUE(currentTransition->active);
    EXPECT_EQ(child.mood[2], 0); // nothing else of the ending rule
    EXPECT_EQ(child.mood[3], 0); // and no rule behind it
    EXPECT_EQ(child.faceClip, nullptr);
    // A pass that ran to its end would have left 0.7 here.
    EXPECT_FLOAT_EQ(ruleBook.previous[0], 0.5f); // as before the pass
}

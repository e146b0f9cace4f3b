// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimLibrary.h"
#include "assets/Backdrop.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "support/GameState.h"

#include <gtest/gtest.h>

namespace {

// What one call of loadStage(n) must leave behind in the child, the backdrop, the rule book and
// the item bar. The meters and rates are in the child's own order, not the rule order.
struct ExpectedStage {
    int n;
    int kind;
    // A pointer to a member, so the test compares which room of the backdrop was chosen, not the
    // picture in it.
    int Backdrop::*room;
    float size, x, y, walkSpeed;
    float mood[4], rate[4];
    SpriteSlot face, body;
    WaveFunction angleWave;
    // Stands for two things at once: a walking child has a target (targetX other than -1) and a
    // body clip, a child that stays put has neither.
    bool walks;
    std::size_t rules;
    SpriteSlot items[4];
    // How many entries of items count. The baby's row fills two of the four, and the rest are only
    // padding that must not be compared.
    std::size_t itemCount;
};

// Spreads have no column because loadStage leaves moodSpread as it was; the tests further down
// check that.
const ExpectedStage expected[] = {
    {1,
     Baby,
     &Backdrop::babyRoom,
     30,
     -10,
     25.5f,
     5,
     {1, 0.5f, 1, 0},
     {0.05f, -0.01f, 0, 0},
     SlotBabySleepyNeutral,
     SlotBabyBody,
     waveSway,
     false,
     7,
     {SlotHand, SlotHandStrike},
     2},
    {2,
     Tween,
     &Backdrop::tweenRoom,
     20,
     -10,
     25.5f,
     5,
     {0.2f, 0.6f, 1, 0.3f},
     {0, -0.02f, 0, 0},
     SlotTweenHappyOpen,
     SlotTweenBodyStandLeft,
     waveSway,
     true,
     5,
     {SlotHand, SlotHandStrike, SlotCD},
     3},
    {3,
     Teen,
     &Backdrop::teenRoom,
     20,
     -10,
     25.5f,
     5,
     {0.2f, 0.4f, 1, 0.5f},
     {0, -0.02f, 0, 0.02f},
     SlotTeenNeutralClosed,
     SlotTeenBodyStandLeft,
     waveZero,
     true,
     5,
     {SlotHand, SlotHandStrike, SlotKeys, SlotMoney},
     4},
    {4,
     Finale,
     &Backdrop::teenRoom, // the finale happens in the teen's bedroom
     20,
     -10,
     30,
     2,
     {0.2f, 0, 0, 1},
     {0, -0.02f, 0.1f, 0.02f},
     SlotTeenNeutralClosed,
     SlotTeenBodyStandLeft,
     waveZero,
     true,
     0,
     {SlotGun},
     1},
};

} // namespace

class StageContent : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_GAME(); }
};

TEST_F(StageContent, EachStageSetsUpItsChildRulesAndItems) {
    for (const ExpectedStage& e : expected) {
        // Each stage is loaded into a new game, so nothing kept from the stage before can make a
        // check pass or fail.
        resetGame();
        child.loadStage(e.n);
        SCOPED_TRACE(e.n);
        EXPECT_EQ(child.stageKind, e.kind);
        EXPECT_EQ(Backdrop::instance().room, e.room);
        EXPECT_EQ(child.size, e.size);
        EXPECT_EQ(child.x, e.x);
        EXPECT_EQ(child.y, e.y);
        EXPECT_EQ(child.walkSpeed, e.walkSpeed);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(child.mood[k], e.mood[k]);
            EXPECT_EQ(child.moodRate[k], e.rate[k]);
        }
        EXPECT_EQ(child.faceSprite, fakeSpriteId(e.face));
        EXPECT_EQ(child.bodySprite, fakeSpriteId(e.body));
        EXPECT_EQ(child.faceClip, nullptr);
        EXPECT_EQ(child.faceScaleWave, waveOne);
        EXPECT_EQ(child.faceAngleWave, e.angleWave);
        // Only whether there is a target and a clip is compared, not which ones were picked.
        EXPECT_EQ(child.targetX != -1, e.walks);
        EXPECT_EQ(child.bodyClip != nullptr, e.walks);
        EXPECT_EQ(ruleBook.rules.size(), e.rules);
        // Has to stop the test on a mismatch, since the loop below indexes the bar up to the
        // expected count.
        ASSERT_EQ(itemBar.items.size(), e.itemCount);
        for (std::size_t i = 0; i < e.itemCount; ++i) {
            EXPECT_EQ(itemBar.items[i]->spriteId(), fakeSpriteId(e.items[i]));
            EXPECT_EQ(itemBar.items[i]->gestures.size(), 1u);
        }
        EXPECT_EQ(itemBar.selected, -1);
    }
}

TEST_F(StageContent, ItemsActAsTheirTablesSay) {
    // A row finds its item by its place on the stage's bar: stage 2, index 2 is the third item,
    // SlotCD in the table above.
    struct Case {
        int stage, index;
        GestureKind gesture;
        float amount[4], spread[4];
        int sound;
        bool gun;
    } cases[] = {
        {1, 0, RubHead, {-0.01f, 0.8f, 0, 0}, {0.1f, 0.1f, 0, 0}, 0, false},
        {1, 1, SwipeIn, {-1, -0.6f, -0.05f, 0}, {0, 0, 0, 0}, 1, false},
        {2, 0, RubHead, {-0.01f, 0.05f, 0, 0}, {0.1f, 0.1f, 0, 0}, 0, false},
        {2, 2, TouchOnce, {0, 0.3f, 0, 0}, {0, 0.5f, 0, 0}, 0, false},
        {3, 2, TouchOnce, {0, 0.05f, 0, 0}, {0, 0.5f, 0, 0}, 0, false},
        {3, 3, TouchOnce, {0, 0.1f, 0, 0}, {0, 0.5f, 0, 0}, 0, false},
        {4, 0, TouchOnce, {0, 0.1f, 0, 0}, {0, 0.5f, 0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        resetGame();
        child.loadStage(c.stage);
        // Taken only after loadStage has filled the bar, and used for this round alone, because
        // the next round sets the bar up again.
        const Item& item = *itemBar.items[std::size_t(c.index)];
        // Packs both numbers into one: a failure traced as 32 is stage 3, index 2.
        SCOPED_TRACE(c.stage * 10 + c.index);
        EXPECT_EQ(item.gestures[0], c.gesture);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(item.effect.amount[k], c.amount[k]);
            EXPECT_EQ(item.effect.spread[k], c.spread[k]);
        }
        EXPECT_EQ(item.effect.sound, c.sound);
        EXPECT_EQ(item.isGun, c.gun);
    }
}

TEST_F(StageContent, BabyRulesAsWritten) {
    child.loadStage(1);
    const std::vector<MoodRule>& r = ruleBook.rules;
    ASSERT_EQ(r.size(), 7u);
    // Rule 1: mood[0] (rule position 1) falls below 0.5, mood[1] (position 0) within 0.5..1.
    EXPECT_EQ(r[0].conditions[1], '-');
    // No sign here, so mood[1] cannot set the rule off; it only has to lie within its range.
    EXPECT_EQ(r[0].conditions[0], '0');
    EXPECT_FLOAT_EQ(r[0].threshold, 0.5f);
    EXPECT_FLOAT_EQ(r[0].ranges[0][1], 0.5f);
    EXPECT_FLOAT_EQ(r[0].ranges[0][0], 1);
    EXPECT_EQ(r[0].faceClip, &animLibrary->babyLaughClip);
    // Rule 2: sets mood[0] to 0.49, cries, sobs, drift (0, -0.02, 0, 0).
    EXPECT_FLOAT_EQ(r[1].moodSet[1], 0.49f);
    // -1 leaves the meter alone, so this rule writes mood[0] but not mood[1].
    EXPECT_EQ(r[1].moodSet[0], -1);
    EXPECT_FLOAT_EQ(r[1].drift[1], -0.02f);
    // 0 is not negative, so the drift is copied and the -0.02 reaches moodRate[1]. A negative
    // first value would hold it back.
    EXPECT_EQ(r[1].drift[0], 0);
    EXPECT_EQ(r[1].faceClip, &animLibrary->babyCryClip);
    EXPECT_EQ(r[1].faceScaleWave, waveSob);
    // Rule 3: mood[0] within 0..0.5.
    EXPECT_FLOAT_EQ(r[2].ranges[1][0], 0.5f);
    EXPECT_FLOAT_EQ(r[2].drift[0], 0.01f);
    EXPECT_EQ(r[3].faceClip, &animLibrary->babySleepyLaughClip);
    EXPECT_EQ(r[4].faceClip, &animLibrary->babyBlinkSmileClip);
    EXPECT_FLOAT_EQ(r[4].ranges[0][1], 0.45f);
    EXPECT_EQ(r[5].faceClip, nullptr);
    EXPECT_FLOAT_EQ(r[5].drift[0], 0.01f);
    EXPECT_TRUE(r[6].endsStage);
    EXPECT_FLOAT_EQ(r[6].threshold, 0.54f);
    // A rise of mood[0]. The stage starts that meter at 1, so it must first come down to 0.54 or
    // lower before it can cross upwards and end the stage.
    EXPECT_EQ(r[6].conditions[1], '+');
    EXPECT_FLOAT_EQ(r[6].ranges[0][1], 0.7f);
    // Rules that are not one-shot stay in the book and can fire again at a later crossing.
    for (const MoodRule& rule : r) EXPECT_FALSE(rule.oneShot);
}

TEST_F(StageContent, TeenRulesGiveTheMonsterItsSpreadAndTheFinaleKeepsIt) {
    child.loadStage(3);
    const std::vector<MoodRule>& r = ruleBook.rules;
    ASSERT_EQ(r.size(), 5u);
    // drift[7] is the spread of mood[3]: the last four values are spreads, and 4 + 3 = 7.
    EXPECT_FLOAT_EQ(r[1].drift[7], 0.01f);
    EXPECT_FLOAT_EQ(r[3].drift[7], 0.01f);
    EXPECT_EQ(r[4].conditions[3], '+'); // the monster meter ends the teen stage
    EXPECT_FLOAT_EQ(r[4].threshold, 0.6f);
    EXPECT_TRUE(r[4].endsStage);
    // Set by hand in place of a fired rule. The finale has no rules that could set the spread
    // again, so it must survive the load.
    child.moodSpread[3] = 0.01f;
    child.loadStage(4);
    EXPECT_EQ(child.moodSpread[3], 0.01f);
    EXPECT_TRUE(ruleBook.rules.empty());
}

TEST_F(StageContent, TweenRules) {
    child.loadStage(2);
    const std::vector<MoodRule>& r = ruleBook.rules;
    ASSERT_EQ(r.size(), 5u);
    // All five rules have their sign at position 0 and so watch mood[1], which starts at 0.6. A
    // fall meets 0.4 before the 0.35 that ends the stage, and a step up from 0.6 already crosses
    // the second rule's threshold.
    const float thresholds[5] = {0.4f, 0.6f, 0.41f, 0.7f, 0.35f};
    const char signs[5] = {'-', '+', '+', '+', '-'};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[std::size_t(i)].conditions[0], signs[i]);
        EXPECT_FLOAT_EQ(r[std::size_t(i)].threshold, thresholds[i]);
    }
    EXPECT_EQ(r[0].faceClip, &animLibrary->tweenCryClip);
    EXPECT_FLOAT_EQ(r[0].drift[1], -0.03f);
    EXPECT_EQ(r[2].faceClip, &animLibrary->tweenNeutralOpenClip);
    EXPECT_EQ(r[2].drift[0], -1); // leaves the drift alone
    EXPECT_TRUE(r[4].endsStage);
}

TEST_F(StageContent, ArgumentsOutsideTheFourStagesChangeNothing) {
    child.loadStage(2);
    const Child before = child;
    // The copy of the child does not cover the rule book and the bar, which are globals of their
    // own, so their sizes are kept separately.
    const std::size_t rules = ruleBook.rules.size(), items = itemBar.items.size();
    // 0 and 5 are the nearest values on either side of the valid 1 to 4.
    for (int n : {0, 5, -1}) {
        child.loadStage(n);
        EXPECT_EQ(child.stageKind, before.stageKind);
        EXPECT_EQ(child.x, before.x);
        EXPECT_EQ(child.targetX, before.targetX);
        EXPECT_EQ(ruleBook.rules.size(), rules);
        EXPECT_EQ(itemBar.items.size(), items);
    }
}

TEST_F(StageContent, LeavesUntouchedWhatItMustNot) {
    child.loadStage(1);
    child.clock = 12;
    child.lastTouch = {3, 4};
    child.moodSpread[1] = 0.3f;
    // previous[0] belongs to mood[1], which stage 2 sets to 0.6. As the load keeps 0.25, the next
    // pass sees a jump from 0.25 to 0.6, past that stage's 0.41 threshold.
    ruleBook.previous[0] = 0.25f;
    itemBar.selected = 1;
    gunSelected = true;
    child.loadStage(2);
    EXPECT_EQ(child.clock, 12);
    EXPECT_EQ(child.lastTouch.x, 3);
    EXPECT_EQ(child.moodSpread[1], 0.3f);
    EXPECT_EQ(child.walkSpeed, 5);
    EXPECT_EQ(ruleBook.previous[0], 0.25f);
    // The one value set above that the load does change. The bar gets new items, and an old index
    // could point past a shorter bar: the finale has a single item, so 1 would be out of range.
    EXPECT_EQ(itemBar.selected, -1);
    // A flag separate from the bar's selection, so clearing the selection does not clear it.
    EXPECT_TRUE(gunSelected);
    EXPECT_EQ(innerChild.stageKind, Baby);
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <gtest/gtest.h>

namespace {

// The baby at (-10, 25.5), size 30: head centre (-10, 40.5), body centre (-10, 25.5), radius 15.
const float headX = -10, headY = 40.5f;

// ASSERT_EQ returns only from this helper, so a failed pick fails the test but the rest of its
// body still runs.
void select(int index) { ASSERT_EQ(itemBar.click(40, ItemBar::itemCentreY(index)), index); }

// A press, motions with the button held, and the release, as the input routing sends them.
void stroke(std::initializer_list<std::pair<float, float>> points) {
    // Needs at least one point. With a single point the loop sends nothing and the release makes
    // the only applyItemAt call; with more, the last point is applied twice, as a motion and as
    // the release.
    auto p = points.begin();
    child.lastTouch = {p->first, p->second};
    for (++p; p != points.end(); ++p) child.applyItemAt(p->first, p->second);
    const auto last = *(points.end() - 1);
    child.applyItemAt(last.first, last.second);
    child.lastTouch = {-1, -1};
}

} // namespace

class ItemUse : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        child.loadStage(1);
        // Meter 1 starts low so that the largest push, 0.8, ends at 0.9 and is not cut off at 1.
        child.mood[0] = 0.5f;
        child.mood[1] = 0.1f;
        child.mood[2] = 0.5f;
    }
};

TEST_F(ItemUse, RubActsOnEveryMoveOfMoreThanFourUnitsOnTheHead) {
    select(0);
    child.lastTouch = {headX, headY};
    child.applyItemAt(headX + 5, headY);
    // The push is 0.8 less up to a tenth, so at least 0.72. Meter 0 loses 0.009 to 0.01 in the
    // same way, and 1e-6 absorbs float rounding.
    EXPECT_GE(child.mood[1], 0.1f + 0.72f - 1e-6f);
    EXPECT_LT(child.mood[1], 0.1f + 0.8f);
    EXPECT_GT(child.mood[0], 0.5f - 0.01f - 1e-6f);
    EXPECT_LE(child.mood[0], 0.5f - 0.009f + 1e-6f);
    // lastTouch moves on only with a push. If the 3-unit move below also moved it, the next
    // distance would be 2 and the slow rub would never push again.
    EXPECT_EQ(child.lastTouch.x, headX + 5);
    const float afterOne = child.mood[0];
    child.applyItemAt(headX + 8, headY); // 3 from the last push
    EXPECT_EQ(child.mood[0], afterOne);
    child.applyItemAt(headX + 10, headY); // 5 from it
    EXPECT_LT(child.mood[0], afterOne);
    EXPECT_EQ(child.lastTouch.x, headX + 10);
}

TEST_F(ItemUse, RubNeedsMoreThanExactlyFourUnitsAndAStartOnTheHead) {
    select(0);
    child.lastTouch = {headX, headY};
    child.applyItemAt(headX + 4, headY);
    EXPECT_EQ(child.mood[1], 0.1f);
    // The start is 20 from the head's centre, outside its radius of 15. The later points are on
    // the head and 10 apart, so only the start can hold the rub back.
    stroke({{headX - 20, headY}, {headX - 10, headY}, {headX, headY}, {headX + 10, headY}});
    EXPECT_EQ(child.mood[1], 0.1f); // started beside the head
}

TEST_F(ItemUse, SwipeFromBesideTheChildSlapsOnceAndDeselects) {
    select(1);
    // Each meter starts with less than the slap takes from it (1, 0.6 and 0.05), so all three must
    // stop at 0.
    child.mood[0] = 0.9f;
    child.mood[1] = 0.5f;
    child.mood[2] = 0.02f;
    // The body's left edge is at -25. The stroke starts at -35, is still 5 outside at -30 and 5
    // inside at -20.
    const float startX = -10 - 15 - 10;
    child.lastTouch = {startX, 25.5f};
    child.applyItemAt(-30, 25.5f); // still beside
    EXPECT_EQ(child.mood[0], 0.9f);
    child.applyItemAt(-20, 25.5f); // onto the body
    EXPECT_EQ(child.mood[0], 0);
    EXPECT_FLOAT_EQ(child.mood[1], 0.5f - 0.6f < 0 ? 0 : 0.5f - 0.6f);
    EXPECT_EQ(child.mood[2], 0);
    EXPECT_EQ(itemBar.selectedItem(), nullptr);
    // Refilled, because a second slap would not show on an empty meter.
    child.mood[0] = 0.9f;
    child.applyItemAt(-12, 25.5f);
    EXPECT_EQ(child.mood[0], 0.9f); // the rest of the drag does nothing
}

TEST_F(ItemUse, SwipeStartedOnTheChildNeverSlaps) {
    select(1);
    // The way back does cross onto the body from outside, but the press was on the child, and that
    // decides.
    stroke({{-10, 25.5f}, {-40, 25.5f}, {-10, 25.5f}});
    EXPECT_EQ(child.mood[0], 0.5f);
    EXPECT_NE(itemBar.selectedItem(), nullptr);
}

TEST_F(ItemUse, SwipeFromTheBarWithTheButtonHeldSlaps) {
    // The press selected the item on the bar, so the stroke starts from (-1, -1).
    select(1);
    // (-1, -1) is about 28 from the body's centre and further from the head's, so it counts as
    // beside the child.
    child.applyItemAt(-10, 25.5f);
    EXPECT_EQ(child.mood[0], 0);
}

TEST_F(ItemUse, TouchOnceActsOnceAtTheReleaseAndDeselects) {
    child.loadStage(2);
    child.x = -10;
    child.y = 10;
    child.mood[1] = 0.1f;
    select(2); // the CD
    stroke({{-10, 10}});
    // The CD gives 0.3 less up to half, so 0.15 to 0.3.
    EXPECT_GE(child.mood[1], 0.1f + 0.15f - 1e-6f);
    EXPECT_LT(child.mood[1], 0.1f + 0.3f);
    EXPECT_EQ(itemBar.selectedItem(), nullptr);
    const float after = child.mood[1];
    stroke({{-10, 10}}); // nothing selected now
    EXPECT_EQ(child.mood[1], after);
}

TEST_F(ItemUse, GestureKindsOnHeadAndBody) {
    // At y 20 a point is 5.5 from the body's centre and 20.5 from the head's, so on the body
    // alone. At headY + 5 it is 5 from the head's centre and 20 from the body's, so on the head
    // alone.
    struct Case {
        GestureKind gesture;
        float x, y;
        bool acts;
    } cases[] = {
        {TouchHead, headX, headY, true},    {TouchHead, headX, 20, false},
        {TouchBody, headX, 20, true},       {TouchBody, headX, headY + 5, false},
        {RubBody, headX, 20, true},         {RubHead, headX, 20, false},
        {GestureKind(5), headX, 20, false},
    };
    for (const Case& c : cases) {
        // Each case starts afresh, as the one before changed the item's gestures and perhaps the
        // meters.
        resetGame();
        child.loadStage(1);
        child.mood[1] = 0.1f;
        itemBar.items[0]->gestures = {c.gesture};
        select(0);
        child.lastTouch = {c.x - 5, c.y}; // a start on the same circle, 5 away
        child.applyItemAt(c.x, c.y);
        EXPECT_EQ(child.mood[1] > 0.1f, c.acts) << c.gesture << " at " << c.y;
        EXPECT_EQ(itemBar.selected, 0) << "only swipes and single touches deselect";
    }
}

TEST_F(ItemUse, GunOnTheHeadStartsTheLastFade) {
    child.loadStage(4);
    child.x = -10;
    child.y = 20;
    // Size 28 gives a radius of 14 and puts the head's centre at y 20 + 14 = 34, where the stroke
    // below touches.
    child.size = 28;
    select(0);
    ASSERT_TRUE(gunSelected);
    startTransition(3); // one still running is replaced
    stroke({{-10, 34}});
    ASSERT_NE(currentTransition, nullptr);
    EXPECT_FLOAT_EQ(currentTransition->duration, 10);
    EXPECT_EQ(currentTransition->elapsed, 0);
    // These bounds are the push alone, 0.1 less up to half, so they hold only if loadStage(4) has
    // put meter 1 back to 0 from the 0.1 of SetUp.
    EXPECT_GE(child.mood[1], 0.05f);
    EXPECT_LT(child.mood[1], 0.1f);
    EXPECT_EQ(itemBar.selectedItem(), nullptr); // used up, after being picked again
    EXPECT_TRUE(gunSelected);                   // so the scope stays on
}

TEST_F(ItemUse, GunOnTheBodyOnlyUsesItUp) {
    child.loadStage(4);
    child.x = -10;
    child.y = 20;
    child.size = 28;
    select(0);
    // 5 below the body's centre and 19 from the head's, so off the head.
    stroke({{-10, 15}});
    EXPECT_EQ(currentTransition, nullptr);
    EXPECT_EQ(itemBar.selectedItem(), nullptr);
    select(0); // and can be picked again
    EXPECT_TRUE(gunSelected);
}

TEST_F(ItemUse, PushesAreClamped) {
    child.mood[1] = 0.95f;
    // 0.95 + 0.3 would be 1.25 and 0.5 - 2 would be -1.5; both must stop exactly at the ends of
    // the range.
    ItemEffect effect = {{0, 0.3f, -2, 0}, {0, 0, 0, 0}, 0};
    child.applyEffect(effect);
    EXPECT_EQ(child.mood[1], 1);
    EXPECT_EQ(child.mood[2], 0);
}

TEST_F(ItemUse, NothingSelectedDoesNothing) {
    // Six units across the head would be a push with the hand selected.
    stroke({{headX, headY}, {headX + 6, headY}});
    EXPECT_EQ(child.mood[1], 0.1f);
}

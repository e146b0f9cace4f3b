// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A new game starts from the same place whatever the last one left behind.
#include "app/NewGame.h"

#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/Input.h"
#include "app/PointerState.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <gtest/gtest.h>

TEST(NewGame, StartsTheBabyStageOnTheTitleWhateverTheLastGameLeft) {
    REQUIRE_GAME();
    // A game played to its end: the finale, the gun picked, the shot's fade held at white.
    child.loadStage(4);
    screenState = Playing;
    ASSERT_EQ(itemBar.click(40, ItemBar::itemCentreY(0)), 0);
    ASSERT_TRUE(gunSelected);
    for (int i = 0; i < 30; ++i) updateWorld(0.1f);
    child.lastTouch = {3, 4};
    innerChild.mood[1] = 0.3f;
    ruleBook.previous[1] = 0.8f;
    startTransition(10);
    currentTransition->advance(5);
    ASSERT_TRUE(currentTransition->finaleOver);
    screenState = Ended;
    pointerMoved(12, 34, false);
    PointerState::instance().worldX = 12;

    newGame();

    EXPECT_EQ(screenState, Title);
    EXPECT_EQ(currentTransition, nullptr);
    EXPECT_FALSE(gunSelected);
    EXPECT_EQ(itemBar.items.size(), 2u); // the baby's hands
    EXPECT_EQ(itemBar.selected, -1);
    EXPECT_EQ(ruleBook.rules.size(), 7u);
    for (float p : ruleBook.previous) EXPECT_EQ(p, 0);
    EXPECT_EQ(child.stageKind, Baby);
    EXPECT_EQ(child.clock, 0);
    EXPECT_EQ(child.walkSpeed, 5) << "the finale's slow walk stayed";
    EXPECT_EQ(child.lastTouch.x, -1);
    EXPECT_EQ(child.faceClip, nullptr);
    EXPECT_EQ(child.mood[3], 0);
    EXPECT_TRUE(innerChild.isInner);
    EXPECT_EQ(innerChild.clock, 0);
    EXPECT_EQ(innerChild.mood[1], 0);
    // The mouse has not moved: the cursor and the pointer stay where it is.
    EXPECT_EQ(cursor.x, 12);
    EXPECT_EQ(pointerY, 34);
    EXPECT_EQ(PointerState::instance().worldX, 12);
}

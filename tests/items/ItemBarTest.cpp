// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "items/ItemBar.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "support/GameState.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

class ItemBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        child.loadStage(2); // three items: hand, striking hand, CD
    }
};

TEST_F(ItemBarTest, ClicksSelectByStrictCircles) {
    struct Case {
        const char* what;
        int selectedBefore;
        float x, y;
        int result, selectedAfter;
    } cases[] = {
        {"left of the bar changes nothing", 1, 29.9f, 63, -1, 1},
        {"in the bar, off every item, deselects", 1, 30, 60, -1, -1},
        {"9 from the first item's centre", -1, 31, 63, 0, 0},
        {"exactly 10 away is outside", 2, 40, 73, -1, -1},
        {"the overlap goes to the upper item", -1, 40, 53.75f, 0, 0},
        {"the lower item", -1, 40, 44.25f, 1, 1},
        {"below the third item", 2, 45, 5, -1, -1},
        {"a click on the selected item keeps it", 2, 40, 25.5f, 2, 2},
    };
    for (const Case& c : cases) {
        itemBar.selected = c.selectedBefore;
        EXPECT_EQ(itemBar.click(c.x, c.y), c.result) << c.what;
        EXPECT_EQ(itemBar.selected, c.selectedAfter) << c.what;
    }
}

TEST_F(ItemBarTest, OnlySelectingSetsTheGunFlag) {
    child.loadStage(4);
    itemBar.click(40, 63);
    EXPECT_TRUE(gunSelected);
    itemBar.click(45, 20); // beside the gun: deselects, the scope stays
    EXPECT_EQ(itemBar.selectedItem(), nullptr);
    EXPECT_TRUE(gunSelected);
    child.loadStage(3);
    EXPECT_TRUE(gunSelected); // a new stage leaves it too
    itemBar.click(40, 63);
    EXPECT_FALSE(gunSelected);
}

TEST_F(ItemBarTest, ClearDropsItemsAndSelection) {
    itemBar.click(40, 63);
    ASSERT_NE(itemBar.selectedItem(), nullptr);
    itemBar.clear();
    EXPECT_EQ(itemBar.selectedItem(), nullptr);
    EXPECT_TRUE(itemBar.items.empty());
    EXPECT_EQ(itemBar.click(40, 63), -1);
}

TEST_F(ItemBarTest, DrawsTheBackgroundAndTheItemsTheirSlotsHoldNow) {
    paintSlot(SlotPalette, 0x804000);
    paintSlot(SlotHand, 0x00ff00);
    paintSlot(SlotHandStrike, 0xff0000);
    paintSlot(SlotCD, 0x0000ff);
    clearFrame();
    itemBar.draw();
    // z = 1 is nearer the camera: world x at the window is scaled by 37.5 / 36.5.
    auto at = [](float x, float y) {
        const float scale = 37.5f / 36.5f;
        return pixelAt(worldToWindowX(x * scale), worldToWindowY(37.5f + (y - 37.5f) * scale));
    };
    EXPECT_EQ(at(40, 63), 0x00ff00u);
    EXPECT_EQ(at(40, 44.25f), 0xff0000u);
    EXPECT_EQ(at(40, 25.5f), 0x0000ffu);
    EXPECT_EQ(at(40, 6.75f), 0x804000u); // no fourth item: the background
    EXPECT_EQ(at(30.3f, 63), 0x804000u); // the item starts at 30.75
    EXPECT_EQ(pixelAt(worldToWindowX(20), worldToWindowY(37.5f)), 0xffffffu);

    // The items read their slot when drawn, so a changed slot shows at once.
    paintSlot(SlotHand, 0xffff00);
    clearFrame();
    itemBar.draw();
    EXPECT_EQ(at(40, 63), 0xffff00u);
}

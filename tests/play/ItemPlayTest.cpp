// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every item of every stage, used and misused with the mouse as a player would.
#include "child/Child.h"
#include "items/ItemBar.h"
#include "play/Player.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// How a player gets an item to act: rubbing it over the head, sweeping it onto the child
// from beside, or just touching the child with it.
enum Use { Rub, Swipe, Touch };

struct ItemCase {
    const char* name;
    int stage, index;
    Use use;
    float amount[4], spread[4]; // the push of one use on each meter, and how far short it may fall
    int sound;                  // heard at each use; 0: none
    bool returnsToBar;          // one use puts it back; otherwise it stays in the hand
    bool shootsHead;            // touched to the head it fires the shot that ends the game
};

// clang-format off
const ItemCase itemCases[] = {
    {"baby's hand",           1, 0, Rub,   {-0.01f, 0.8f, 0, 0},   {0.1f, 0.1f, 0, 0}, 0, false, false},
    {"baby's striking hand",  1, 1, Swipe, {-1, -0.6f, -0.05f, 0}, {0, 0, 0, 0},       1, true,  false},
    {"tween's hand",          2, 0, Rub,   {-0.01f, 0.05f, 0, 0},  {0.1f, 0.1f, 0, 0}, 0, false, false},
    {"tween's striking hand", 2, 1, Swipe, {-1, -0.6f, -0.05f, 0}, {0, 0, 0, 0},       1, true,  false},
    {"tween's CD",            2, 2, Touch, {0, 0.3f, 0, 0},        {0, 0.5f, 0, 0},    0, true,  false},
    {"teen's hand",           3, 0, Rub,   {-0.01f, 0.05f, 0, 0},  {0.1f, 0.1f, 0, 0}, 0, false, false},
    {"teen's striking hand",  3, 1, Swipe, {-1, -0.6f, -0.05f, 0}, {0, 0, 0, 0},       1, true,  false},
    {"teen's keys",           3, 2, Touch, {0, 0.05f, 0, 0},       {0, 0.5f, 0, 0},    0, true,  false},
    {"teen's money",          3, 3, Touch, {0, 0.1f, 0, 0},        {0, 0.5f, 0, 0},    0, true,  false},
    {"finale's gun",          4, 0, Touch, {0, 0.1f, 0, 0},        {0, 0.5f, 0, 0},    0, true,  true},
};
// clang-format on

struct GestureCase {
    const char* name;
    void (*perform)(int button, int index); // index: the item in hand, or to be picked by the press
    bool picksItself;                       // the press on the bar picks the item
    bool uses[3];                           // an item used by Rub, Swipe, Touch
    bool touchesHeadFirst;                  // the first point on the child is on its head
};

// clang-format off
const GestureCase gestureCases[] = {
    {"rub across the head",                 [](int b, int) { player::rubHead(b); },        false, {true, false, true},   true},
    {"rub across the body",                 [](int b, int) { player::rubBody(b); },        false, {false, false, true},  false},
    {"sweep in from beside onto the body",  [](int b, int) { player::sweepOntoBody(b); },  false, {false, true, true},   false},
    {"sweep in from beside onto the head",  [](int b, int) { player::sweepOntoHead(b); },  false, {false, true, true},   true},
    {"click on the head",                   [](int b, int) { player::clickHead(b); },      false, {false, false, true},  true},
    {"click on the body",                   [](int b, int) { player::clickBody(b); },      false, {false, false, true},  false},
    {"press on the body, release beside",   [](int b, int) { player::dragOffBody(b); },    false, {false, false, true},  false},
    {"click beside the child",              [](int b, int) { player::clickBeside(b); },    false, {false, false, false}, false},
    {"press on the bar's item, drag it onto the body",
                                            [](int b, int i) { player::fromBarOntoBody(b, i); }, true, {false, true, true}, false},
    {"pass over the child, no button held", [](int, int) { player::passOver(); },          false, {false, false, false}, false},
};
// clang-format on

float clamped(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// A fresh stage with meters that leave room to move both ways.
void startStage(int stage) {
    player::begin();
    child.loadStage(stage);
    const float meters[4] = {1, 0.15f, 0.5f, 0.5f};
    std::copy(meters, meters + 4, child.mood);
}

bool metersAre(const float expected[4]) { return std::equal(expected, expected + 4, child.mood); }

} // namespace

class ItemPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        ASSERT_TRUE(openQuietSoundBank());
    }
};

TEST_F(ItemPlay, EachItemActsOnlyWithTheGestureThatUsesIt) {
    for (const ItemCase& item : itemCases) {
        for (const GestureCase& gesture : gestureCases) {
            SCOPED_TRACE(std::string(item.name) + ": " + gesture.name);
            startStage(item.stage);
            if (!gesture.picksItself) player::pick(item.index);
            ASSERT_EQ(itemBar.selected, gesture.picksItself ? -1 : item.index);
            float before[4];
            std::copy(child.mood, child.mood + 4, before);
            forgetSounds();

            gesture.perform(GLUT_LEFT_BUTTON, item.index);

            const bool acts = gesture.uses[item.use];
            for (int k = 0; k < 4; ++k) {
                if (!acts) {
                    EXPECT_EQ(child.mood[k], before[k]) << "meter " << k;
                    continue;
                }
                const float full = item.amount[k], least = (1 - item.spread[k]) * full;
                const float lo = clamped(before[k] + std::min(full, least));
                const float hi = clamped(before[k] + std::max(full, least));
                EXPECT_GE(child.mood[k], lo - 1e-6f) << "meter " << k;
                EXPECT_LE(child.mood[k], hi + 1e-6f) << "meter " << k;
            }
            const std::vector<int> expectedSound =
                acts && item.sound ? std::vector<int>{item.sound} : std::vector<int>{};
            EXPECT_EQ(soundsHeard(), expectedSound);

            const bool shot = acts && item.shootsHead && gesture.touchesHeadFirst;
            EXPECT_EQ(currentTransition != nullptr, shot);
            if (shot && currentTransition) {
                EXPECT_EQ(currentTransition->duration, 10);
                EXPECT_TRUE(gunSelected); // the scope stays on under the fade
            }

            if (!acts) {
                // Still in the hand, or, picked by the press, still there.
                EXPECT_EQ(itemBar.selected, item.index);
            } else if (item.returnsToBar) {
                EXPECT_EQ(itemBar.selectedItem(), nullptr);
                player::pick(item.index); // back on the bar, where it can be picked again
                EXPECT_EQ(itemBar.selected, item.index);
            } else {
                EXPECT_EQ(itemBar.selected, item.index);
            }
        }
    }
}

TEST_F(ItemPlay, ARubPushesAgainEachTimeItHasMovedOnMoreThanFourUnits) {
    for (const ItemCase& item : itemCases) {
        if (item.use != Rub) continue;
        SCOPED_TRACE(item.name);
        startStage(item.stage);
        player::pick(item.index);
        // Six units to and fro across the head: one push on each way, three in all. The
        // first meter, full at the start, shows each small pull.
        const Spot h = player::head(), a = {h.x - 3, h.y}, b = {h.x + 3, h.y};
        player::press(GLUT_LEFT_BUTTON, a);
        int pushes = 0;
        float last = child.mood[0];
        for (Spot p : {b, a, b}) {
            player::dragTo(p);
            pushes += child.mood[0] < last;
            last = child.mood[0];
        }
        player::release(GLUT_LEFT_BUTTON, b);
        EXPECT_EQ(pushes, 3);
        EXPECT_GE(child.mood[0], 1 + 3 * item.amount[0] - 1e-6f);
        EXPECT_LE(child.mood[0], 1 + 3 * 0.9f * item.amount[0] + 1e-6f);
    }
}

TEST_F(ItemPlay, RightAndMiddleButtonsNeverUseAnItem) {
    // One item of every gesture kind, and the gun. No stage has an item that rubs the body
    // or touches the head or the body alone, so the baby's hand is given those kinds.
    struct Held {
        const char* name;
        int stage, index;
        std::vector<GestureKind> kinds; // empty: as the stage gives it
    } held[] = {
        {"hand", 1, 0, {}},
        {"striking hand", 2, 1, {}},
        {"money", 3, 3, {}},
        {"gun", 4, 0, {}},
        {"hand that rubs the body", 1, 0, {RubBody}},
        {"hand that touches the head", 1, 0, {TouchHead}},
        {"hand that touches the body", 1, 0, {TouchBody}},
    };
    for (const Held& h : held) {
        bool usedWithLeft = false;
        for (const GestureCase& gesture : gestureCases) {
            for (int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_LEFT_BUTTON}) {
                SCOPED_TRACE(std::string(h.name) + ", " + gesture.name + ", button " +
                             std::to_string(button));
                startStage(h.stage);
                if (!h.kinds.empty()) itemBar.items[std::size_t(h.index)]->gestures = h.kinds;
                player::pick(h.index);
                forgetSounds();
                float before[4];
                std::copy(child.mood, child.mood + 4, before);

                gesture.perform(button, h.index);

                if (button == GLUT_LEFT_BUTTON) {
                    // Only to be sure the strokes include some that use the item.
                    usedWithLeft = usedWithLeft || !metersAre(before);
                    continue;
                }
                EXPECT_TRUE(metersAre(before));
                EXPECT_EQ(soundsHeard(), std::vector<int>{});
                EXPECT_EQ(itemBar.selected, h.index);
                EXPECT_EQ(currentTransition, nullptr);
            }
        }
        EXPECT_TRUE(usedWithLeft) << h.name << ": no stroke uses it even with the left button";
    }
}

TEST_F(ItemPlay, ShootingTheGrownChildThroughTheHeadEndsTheGameFiveSecondsLater) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    startStage(4);
    player::pick(0);
    player::clickHead(GLUT_LEFT_BUTTON);
    ASSERT_NE(currentTransition, nullptr);
    player::wait(4.9f);
    EXPECT_EQ(child.stageKind, Finale);
    EXPECT_EXIT(player::wait(0.2f), ::testing::ExitedWithCode(0), "");
}

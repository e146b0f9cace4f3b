// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Controls.h"
#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/Input.h"
#include "app/KeyTable.h"
#include "app/PointerState.h"
#include "app/Screen.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "support/GameState.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

int row(const char* code) {
    for (int r = 0; r < keyTableSize; ++r)
        if (std::string(keyTable[r].code) == code) return r;
    ADD_FAILURE() << code;
    return -1;
}

void key(const char* code, bool down, std::int32_t ms) {
    const int r = row(code);
    reportControl(down ? keyTable[r].command : 0, r, down, ms);
}

} // namespace

class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        child.loadStage(2); // the tween: the hand, the striking hand and the CD
        child.x = -10;
        child.y = 10;
        child.mood[1] = 0.1f;
        child.lastTouch = {-1, -1};
        screenState = Playing;
        PointerState::instance() = PointerState{};
        resetControls();
        applyControls(0);
    }
    // The pointer put at (x, y) by the mouse, then left alone.
    void pointAt(float x, float y) {
        PointerState& p = PointerState::instance();
        p.worldX = x;
        p.worldY = y;
        p.placed = true;
        pointerMoved(x, y, false);
    }
};

// Whatever takes the keys away while they are held, the hold ends where it is, and acts on
// nothing: the CD held to the child is not played, a held arrow glides no further.
TEST_F(Controls, WhatIsHeldIsLetGoWithoutActing) {
    struct Case {
        const char* what;
        void (*hold)(std::int32_t ms);
        void (*takeAway)(std::int32_t ms);
    };
    const auto space = [](std::int32_t ms) { key("Space", true, ms); };
    const auto padA = [](std::int32_t ms) { readPadState(true, PadA, 0, 0, ms); };
    const auto focusLost = [](std::int32_t ms) { cancelControls(ms); };
    const auto unplugged = [](std::int32_t ms) { readPadState(false, 0, 0, 0, ms); };
    const auto minimised = [](std::int32_t) {
        onWindowStatus(GLUT_HIDDEN);
        onWindowStatus(GLUT_VISIBLE);
    };
    const Case cases[] = {
        {"Space, then the focus goes", space, focusLost},
        {"Space, then the window is minimised", space, minimised},
        {"the pad's A, then the focus goes", padA, focusLost},
        {"the pad's A, then the pad is unplugged", padA, unplugged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        readPadState(true, 0, 0, 0, 0);
        pointAt(-10, 10);
        itemBar.pick(2); // the CD, which acts as it is let go on the child
        c.hold(100);
        applyControls(100);
        EXPECT_NEAR(child.lastTouch.x, -10, 0.01f);
        c.takeAway(150);
        applyControls(200);
        key("Space", false, 300); // its release, if it comes, finds nothing held
        readPadState(true, 0, 0, 0, 300);
        applyControls(300);
        EXPECT_EQ(child.mood[1], 0.1f);
        EXPECT_EQ(itemBar.selected, 2);
        EXPECT_EQ(child.lastTouch.x, -1);
        EXPECT_FALSE(PointerState::instance().keyButton);
    }
    // Held arrows, the d-pad and the stick stop where they were when the keys went.
    struct Glide {
        const char* what;
        void (*hold)(std::int32_t ms);
        void (*takeAway)(std::int32_t ms);
    };
    const Glide glides[] = {
        {"an arrow, then the focus goes", [](std::int32_t ms) { key("ArrowRight", true, ms); },
         focusLost},
        {"the d-pad, then the pad is unplugged",
         [](std::int32_t ms) { readPadState(true, PadRight, 0, 0, ms); }, unplugged},
        {"the stick, then the pad is unplugged",
         [](std::int32_t ms) { readPadState(true, 0, 1, 0, ms); }, unplugged},
    };
    for (const Glide& g : glides) {
        SCOPED_TRACE(g.what);
        SetUp();
        readPadState(true, 0, 0, 0, 0);
        pointAt(-40, 40);
        g.hold(1000);
        applyControls(1500);
        g.takeAway(1500);
        applyControls(1500);
        const float at = pointerX;
        EXPECT_GT(at, -40);
        for (std::int32_t ms = 1600; ms <= 3000; ms += 100) applyControls(ms);
        EXPECT_EQ(pointerX, at);
    }
}

// A command is held while any of its keys is: letting one of two go keeps it.
TEST_F(Controls, TwoSourcesOnOneCommandEndTheHoldWithTheLast) {
    struct Case {
        const char* what;
        const char *first, *second;
        bool padToo; // the pad's d-pad right with them
    };
    const Case cases[] = {
        {"Space and Enter", "Space", "Enter", false},
        {"an arrow and its letter", "ArrowRight", "KeyD", false},
        {"an arrow and the d-pad", "ArrowRight", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        readPadState(true, 0, 0, 0, 0);
        pointAt(-10, 10);
        const bool button = std::string(c.first) == "Space";
        key(c.first, true, 10);
        if (c.second) key(c.second, true, 20);
        if (c.padToo) readPadState(true, PadRight, 0, 0, 20);
        if (c.second) key(c.second, false, 30);
        if (c.padToo) readPadState(true, 0, 0, 0, 30);
        applyControls(40);
        if (button) {
            EXPECT_TRUE(PointerState::instance().keyButton);
        }
        // Still gliding: held past the glide's delay, it moves on.
        applyControls(1000);
        if (!button) {
            EXPECT_GT(pointerX, -10 + 1 + 5);
        }
        key(c.first, false, 1000);
        applyControls(1000);
        const float at = pointerX;
        applyControls(2000);
        EXPECT_EQ(pointerX, at);
        EXPECT_FALSE(PointerState::instance().keyButton);
    }
}

// What freeglut hands over with Ctrl down is still the key's release; a repeat is no press.
TEST_F(Controls, EveryReleaseComesThroughAndRepeatsAreNoPresses) {
    pointAt(0, 20);
    struct Case {
        const char* what;
        unsigned char press, release;
    };
    const Case cases[] = {
        {"W let go with Ctrl down", 'w', 'w' - 'a' + 1},
        {"D let go with Ctrl and Shift down", 'd', 'd' - 'a' + 1},
        {"Space let go with Ctrl down", ' ', 0},
        {"A let go with Caps Lock on", 'a', 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onTableKey(keyRowOfCharacter(c.press), true, 0);
        onTableKey(keyRowOfCharacter(c.press), true, 0); // the key's repeats
        onTableKey(keyRowOfCharacter(c.press), true, 0);
        onOtherKeyUp(c.release, 0, 0);
        applyControls(glutGet(GLUT_ELAPSED_TIME));
        EXPECT_FALSE(controlsHeld());
        EXPECT_FALSE(PointerState::instance().keyButton);
    }
    // A press with Ctrl or Alt is the desktop's: it does nothing.
    onTableKey(keyRowOfCharacter('d'), true, GLUT_ACTIVE_CTRL);
    onTableKey(keyRowOfCharacter('3'), true, GLUT_ACTIVE_ALT);
    const int selected = itemBar.selected;
    applyControls(glutGet(GLUT_ELAPSED_TIME));
    EXPECT_FALSE(controlsHeld());
    EXPECT_EQ(itemBar.selected, selected);
}

// Tab steps on from the item last held, after a use put it down, not from the top.
TEST_F(Controls, TabStepsOnFromTheItemPutDown) {
    struct Case {
        const char* what;
        int picked;
        bool back; // Shift+Tab
        int expected;
    };
    const Case cases[] = {
        {"Tab after the striking hand", 1, false, 2},
        {"Shift+Tab after the CD", 2, true, 1},
        {"Tab after the hand", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        itemBar.pick(c.picked);
        applyControls(10);
        itemBar.selected = -1; // a swipe or a touch used it, and put it down
        reportControl(c.back ? CommandPreviousItem : CommandNextItem, row("Tab"), true, 20);
        applyControls(30);
        EXPECT_EQ(itemBar.selected, c.expected);
    }
}

// The distance a key covers depends on how long it was held alone: the same at any frame
// rate, wherever in a frame it goes down and comes up; a quick tap never glides.
TEST_F(Controls, AHoldLandsOnTheSamePointAtAnyFrameRate) {
    struct Case {
        const char* what;
        std::int32_t press, release; // ms
        float expected;              // x, from -40
    };
    // A tap is one unit; the glide starts at 0.3 s at 15 units/s, rising by 30 each second.
    const Case cases[] = {
        {"a quick tap", 1003, 1080, -39},
        {"a tap just short of the glide", 1010, 1300, -39},
        {"held 0.9 s", 1003, 1903, -40 + 1 + 14.4f},
        {"held 2 s", 1050, 3050, -40 + 1 + 68.25f},
    };
    const int rates[] = {144, 60, 8};
    for (const Case& c : cases) {
        for (const int fps : rates) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(fps) + " fps");
            SetUp();
            pointAt(-40, 40);
            applyControls(1000);
            // Each report comes in before the first frame after it; frames are whole ms.
            bool pressed = false;
            for (int frame = 1;; ++frame) {
                const std::int32_t ms = 1000 + frame * 1000 / fps;
                if (!pressed && ms >= c.press) key("ArrowRight", true, c.press);
                pressed = pressed || ms >= c.press;
                const bool released = ms >= c.release;
                if (released) key("ArrowRight", false, c.release);
                applyControls(ms);
                if (released) break;
            }
            EXPECT_NEAR(pointerX, std::fmin(c.expected, 50), 0.01f);
        }
    }
}

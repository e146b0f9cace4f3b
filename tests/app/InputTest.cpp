// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Input.h"
#include "app/Camera.h"
#include "app/Controls.h"
#include "app/Cursor.h"
#include "app/Frame.h"
#include "app/KeyTable.h"
#include "app/PointerState.h"
#include "assets/SoundBank.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "support/GameState.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

// Window pixel of a world point, for feeding the callbacks.
int px(float x) { return int(512 + x * 10.24f); }
int py(float y) { return int(768 - y * 10.24f); }

} // namespace

class InputRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GAME();
        child.loadStage(1);
        screenState = Playing;
        PointerState::instance() = PointerState{};
        resetControls();
    }
};

namespace {
// The keys reported so far, applied as the next frame would.
void settle() { applyControls(glutGet(GLUT_ELAPSED_TIME)); }
} // namespace

TEST_F(InputRouting, FirstPressOnTheTitleOnlyStartsPlay) {
    screenState = Title;
    itemBar.selected = -1;
    onPassiveMotion(px(40), py(63)); // over the hand on the bar
    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, px(40), py(63));
    EXPECT_EQ(screenState, Playing);
    EXPECT_EQ(itemBar.selected, -1);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, px(40), py(63));
    EXPECT_EQ(itemBar.selected, 0);
}

TEST_F(InputRouting, ClickOnTheBarSelectsAndNeverTouchesTheChild) {
    child.lastTouch = {-1, -1};
    onPassiveMotion(px(40), py(44.25f));
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, px(40), py(44.25f));
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, px(40), py(44.25f));
    EXPECT_EQ(itemBar.selected, 1);
    EXPECT_EQ(child.lastTouch.x, -1);
}

TEST_F(InputRouting, PressRecordsTheStrokeAndReleaseActsThenForgetsIt) {
    child.loadStage(2);
    child.x = -10;
    child.y = 10;
    itemBar.click(40, 25.5f); // the CD, which acts on a touch
    child.mood[1] = 0.1f;
    onPassiveMotion(px(-10), py(10));
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, px(-10), py(10));
    EXPECT_NEAR(child.lastTouch.x, -10, 0.1f);
    EXPECT_EQ(child.mood[1], 0.1f); // the press alone does not act
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, px(-10), py(10));
    EXPECT_GT(child.mood[1], 0.1f);
    EXPECT_EQ(child.lastTouch.x, -1);
    EXPECT_EQ(child.lastTouch.y, -1);
}

TEST_F(InputRouting, DragWithTheLeftButtonRubs) {
    itemBar.click(40, 63); // the hand
    child.mood[1] = 0.1f;
    onPassiveMotion(px(-10), py(40.5f));
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, px(-10), py(40.5f));
    onMotion(px(-4), py(40.5f));
    EXPECT_GT(child.mood[1], 0.8f);
    EXPECT_NEAR(cursor.x, -4, 0.1f);
    EXPECT_NEAR(pointerX, -4, 0.1f);
}

TEST_F(InputRouting, RightAndMiddleButtonsNeverAct) {
    itemBar.click(40, 63);
    child.mood[1] = 0.1f;
    onPassiveMotion(px(-10), py(40.5f));
    for (int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON}) {
        onMouseButton(button, GLUT_DOWN, px(-10), py(40.5f));
        onMotion(px(-2), py(40.5f)); // moves the cursor only
        EXPECT_NEAR(cursor.x, -2, 0.1f);
        onMouseButton(button, GLUT_UP, px(-2), py(40.5f));
        onPassiveMotion(px(40), py(44.25f));
        onMouseButton(button, GLUT_DOWN, px(40), py(44.25f));
        onMouseButton(button, GLUT_UP, px(40), py(44.25f));
        onPassiveMotion(px(-10), py(40.5f));
    }
    EXPECT_EQ(child.mood[1], 0.1f);
    EXPECT_EQ(itemBar.selected, 0);
}

TEST_F(InputRouting, WheelButtonsAreNotStoredOutsideTheThree) {
    PointerState& pointer = PointerState::instance();
    const PointerState before = pointer;
    for (int button : {3, 4, 7, -1}) onMouseButton(button, GLUT_DOWN, 0, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pointer.buttonState[i], before.buttonState[i]);
    EXPECT_EQ(pointer.worldX, before.worldX);
    EXPECT_EQ(pointer.worldY, before.worldY);
}

// A press and a release act where they happen, whatever motion came before them: a tap
// brings no motion, and the picture may move under a still pointer. None: no motion at all.
TEST_F(InputRouting, PressAndReleaseActWhereTheyHappen) {
    constexpr float none = -99;
    struct Case {
        const char* what;
        WorldPoint seen; // where the last motion left the pointer
        WorldPoint press, release;
        int picked;      // selected before the press: 2 is the CD, which acts on a touch
        int pickedAfter; // the CD is put down once it has acted
        bool acts;
    };
    const Case cases[] = {
        {"a tap on an item, no motion ever",
         {none, none},
         {40, 44.25f},
         {40, 44.25f},
         -1,
         1,
         false},
        {"a tap on an item, last seen on the child", {-10, 10}, {40, 63}, {40, 63}, 2, 0, false},
        {"a tap on the child, last seen on the bar", {40, 63}, {-10, 10}, {-10, 10}, 2, -1, true},
        {"a tap on the child, no motion ever", {none, none}, {-10, 10}, {-10, 10}, 2, -1, true},
        {"a tap beside the child, last seen on it", {-10, 10}, {-40, 60}, {-40, 60}, 2, 2, false},
        {"pressed on the child, released beside it", {-10, 10}, {-10, 10}, {-40, 60}, 2, 2, false},
        {"pressed beside the child, released on it", {-40, 60}, {-40, 60}, {-10, 10}, 2, -1, true},
        {"a click after the mouse moved there", {-10, 10}, {-10, 10}, {-10, 10}, 2, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        child.loadStage(2);
        child.x = -10;
        child.y = 10;
        child.mood[1] = 0.1f;
        PointerState::instance() = PointerState{};
        if (c.seen.x != none) onPassiveMotion(px(c.seen.x), py(c.seen.y));
        itemBar.selected = c.picked;
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, px(c.press.x), py(c.press.y));
        // The held item comes down under the finger.
        EXPECT_NEAR(cursor.x, c.press.x, 0.1f);
        EXPECT_NEAR(cursor.y, c.press.y, 0.1f);
        EXPECT_NEAR(pointerX, c.press.x, 0.1f);
        EXPECT_NEAR(pointerY, c.press.y, 0.1f);
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, px(c.release.x), py(c.release.y));
        EXPECT_NEAR(cursor.x, c.release.x, 0.1f);
        EXPECT_NEAR(PointerState::instance().worldY, c.release.y, 0.1f);
        EXPECT_EQ(itemBar.selected, c.pickedAfter);
        EXPECT_EQ(child.mood[1] > 0.1f, c.acts);
    }
}

TEST_F(InputRouting, KeysThatAreNotTheGamesAreIgnored) {
    const PointerState before = PointerState::instance();
    itemBar.selected = 1;
    for (unsigned char key : {'q', 'x', '0', '!'}) onKeyboard(key, 0, 0);
    onSpecialKey(GLUT_KEY_F1, 0, 0);
    onOtherKey(GLUT_KEY_F1, 0, 0);
    settle();
    EXPECT_EQ(screenState, Playing);
    EXPECT_FALSE(windowClosed);
    EXPECT_EQ(itemBar.selected, 1);
    EXPECT_EQ(PointerState::instance().placed, before.placed);
    EXPECT_EQ(PointerState::instance().keys.held, 0);
}

// Keys as freeglut hands them: a letter or digit, or a special key.
struct Key {
    unsigned char ascii;
    int special;
};
void keyDown(Key k) {
    k.special ? onSpecialKey(k.special, 0, 0) : onKeyboard(k.ascii, 0, 0);
    settle();
}
void keyUp(Key k) {
    k.special ? onOtherKey(k.special, 0, 0) : onOtherKeyUp(k.ascii, 0, 0);
    settle();
}
// Down and up before the frame sees either, as a quick tap comes.
void tap(Key k) {
    k.special ? onSpecialKey(k.special, 0, 0) : onKeyboard(k.ascii, 0, 0);
    k.special ? onOtherKey(k.special, 0, 0) : onOtherKeyUp(k.ascii, 0, 0);
    settle();
}
const Key space{' ', 0}, enter{'\r', 0}, tab{'\t', 0}, right{0, GLUT_KEY_RIGHT};

TEST_F(InputRouting, SpaceOrEnterOnTheTitleOnlyStartsPlay) {
    for (Key begin : {space, enter}) {
        screenState = Title;
        itemBar.selected = -1;
        child.lastTouch = {-1, -1};
        keyDown(begin);
        EXPECT_EQ(screenState, Playing);
        keyUp(begin); // the release that follows neither picks nor acts
        EXPECT_EQ(itemBar.selected, -1);
        EXPECT_EQ(child.lastTouch.x, -1);
        EXPECT_FALSE(PointerState::instance().keyButton);
    }
}

TEST_F(InputRouting, NumberKeysAndTabPickItemsAsAClickWould) {
    struct Case {
        const char* what;
        int selectedBefore;
        Key key;
        bool shift;
        int selectedAfter;
    };
    const Case cases[] = {
        {"1 is the top item", -1, {'1', 0}, false, 0},
        {"3 is the third", 0, {'3', 0}, false, 2},
        {"a number beyond the bar does nothing", 1, {'9', 0}, false, 1},
        {"Tab with none picked is the first", -1, tab, false, 0},
        {"Tab steps down", 1, tab, false, 2},
        {"Tab from the last is the first again", 2, tab, false, 0},
        {"Shift+Tab with none picked is the last", -1, tab, true, 2},
        {"Shift+Tab steps up round the bar", 0, tab, true, 2},
        {"Page Down steps down", 0, {0, GLUT_KEY_PAGE_DOWN}, false, 1},
        {"Page Up steps up", 0, {0, GLUT_KEY_PAGE_UP}, false, 2},
    };
    child.loadStage(2);
    ASSERT_EQ(itemBar.items.size(), 3u); // the tween's hand, striking hand and CD
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetControls(); // no item held before in this game
        itemBar.selected = c.selectedBefore;
        child.lastTouch = {-1, -1};
        if (c.shift) {
            // Shift down first, then Tab, as people type it; Shift may come up first or last.
            const int shift = keyRowOfSpecial(GLUT_KEY_SHIFT_L), row = keyRowOfCharacter('\t');
            onTableKey(shift, true, GLUT_ACTIVE_SHIFT);
            onTableKey(row, true, GLUT_ACTIVE_SHIFT);
            onTableKey(shift, false, 0);
            onTableKey(row, false, 0);
            settle();
        } else {
            tap(c.key);
        }
        EXPECT_EQ(itemBar.selected, c.selectedAfter);
        EXPECT_EQ(child.lastTouch.x, -1); // no press on the child
    }
    // The picked item shows at once, in the picture's middle before any pointer.
    EXPECT_NEAR(cursor.x, 0, 0.01f);
    EXPECT_NEAR(cursor.y, 37.5f, 0.01f);
}

TEST_F(InputRouting, SpaceHeldWhileArrowsMoveRubsAsADragWould) {
    tap({'1', 0}); // the hand
    onPassiveMotion(px(-14), py(40.5f));
    child.mood[1] = 0.1f;
    keyDown(space);
    EXPECT_NEAR(child.lastTouch.x, -14, 0.1f); // pressed where the pointer is
    for (int i = 0; i < 6; ++i) tap(right);
    EXPECT_NEAR(cursor.x, -8, 0.1f);
    EXPECT_GT(child.mood[1], 0.8f);
    keyUp(space);
    EXPECT_EQ(child.lastTouch.x, -1); // released: the stroke is over
    EXPECT_FALSE(PointerState::instance().keyButton);
}

TEST_F(InputRouting, HeldKeysGlideInThePlayersFramesAndMixWithTheMouse) {
    tap({'1', 0});
    onPassiveMotion(px(-30), py(40.5f));
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    const int pressed = glutGet(GLUT_ELAPSED_TIME);
    applyControls(pressed + 500); // past the glide's delay: it moves
    const float glided = pointerX;
    EXPECT_GT(glided, -29);
    // The mouse moves meanwhile: the pointer is there, and the keys carry on from it.
    onPassiveMotion(px(-10), py(20));
    EXPECT_NEAR(pointerX, -10, 0.1f);
    applyControls(pressed + 600);
    EXPECT_GT(pointerX, -10 + 1);
    EXPECT_NEAR(pointerY, 20, 0.1f);
    EXPECT_NEAR(cursor.x, pointerX, 0.01f);
    // Space held while only the mouse moves is the button held: the hand rubs the head.
    child.mood[1] = 0.1f;
    onPassiveMotion(px(-14), py(40.5f));
    keyDown(space);
    onPassiveMotion(px(-8), py(40.5f));
    EXPECT_GT(child.mood[1], 0.8f);
    onOtherKeyUp(' ', 0, 0);
    onOtherKey(GLUT_KEY_RIGHT, 0, 0);
    applyControls(pressed + 700);
    // Not in play, held keys move nothing.
    screenState = Title;
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    const float still = pointerX;
    applyControls(pressed + 1700);
    EXPECT_EQ(pointerX, still);
    onOtherKey(GLUT_KEY_RIGHT, 0, 0);
    applyControls(pressed + 1800);
}

TEST_F(InputRouting, TheMKeyMutesAndUnmutesForTheSessionAndTouchesNothingElse) {
    SoundBank& bank = SoundBank::instance();
    bank.setMuted(false);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, px(-35), py(55));
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, px(-35), py(55));
    const int selected = itemBar.selected;
    for (const auto& [key, muted] :
         {std::pair{'m', true}, {'m', false}, {'M', true}, {'M', false}}) {
        onKeyboard(static_cast<unsigned char>(key), 0, 0);
        EXPECT_EQ(bank.muted, muted) << key;
        EXPECT_EQ(screenState, Playing);
        EXPECT_EQ(itemBar.selected, selected);
        EXPECT_FALSE(windowClosed);
    }
}

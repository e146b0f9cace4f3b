// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Frame.h"
#include "app/PointerState.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "support/GameState.h"
#include "support/GlContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// Draws the child with each sprite slot painted one flat colour, then reads single pixels back to
// learn which part covers a world point. The tests fill in the shared child and innerChild, call a
// draw function and sample just inside and just outside the expected edges. The fixture paints the
// slots and clears the frame before each test, so white means that nothing was drawn there. A test
// that draws repeatedly has to clear the frame itself.
const std::uint32_t white = 0xffffff, red = 0xff0000, green = 0x00ff00, blue = 0x0000ff,
                    yellow = 0xffff00, magenta = 0xff00ff, cyan = 0x00ffff, grey = 0x808080,
                    orange = 0xff8000;

std::uint32_t at(float x, float y) { return pixelAt(worldToWindowX(x), worldToWindowY(y)); }

class ChildRendering : public ::testing::Test {
  protected:
    // The colours differ from one another and from the white background, so a sampled colour
    // identifies exactly one slot.
    void SetUp() override {
        REQUIRE_GAME();
        paintSlot(SlotBabyBody, blue);
        paintSlot(SlotBabySleepyNeutral, yellow);
        paintSlot(SlotTweenBodyStandLeft, red);
        paintSlot(SlotTweenHappyOpen, green);
        paintSlot(SlotMonsterTailLeft, magenta);
        paintSlot(SlotMonsterTailRight, cyan);
        paintSlot(SlotMonsterTentRight, grey);
        paintSlot(SlotMonsterTentLeft, orange);
        paintSlot(SlotMonsterHead, 0x400040);
        clearFrame();
    }

    // The body is centred on (x, y) and size across, here x from -10 to 10 and y from 0 to 20. The
    // sprites are set directly, so the picture doesn't depend on a clip; the argument goes into
    // mood[3], the meter that brings out the monster parts.
    void placeTeen(float monster) {
        child.stageKind = Teen;
        child.size = 20;
        child.x = 0;
        child.y = 10;
        child.targetX = -30; // walking left
        child.mood[3] = monster;
        child.bodySprite = (*spriteRegistry)[SlotTweenBodyStandLeft];
        child.faceSprite = (*spriteRegistry)[SlotTweenHappyOpen];
    }
};

} // namespace

// The face centre is y plus half the size: 25.5 + 30 / 2 = 40.5. Horizontal edges fall at -10 ±
// 15, so -24.7 and -25.3 lie 0.3 either side of the left one. The face's top is at 55.5 and the
// body's bottom at 10.5.
TEST_F(ChildRendering, BabyFaceSitsHalfAUnitAboveTheBody) {
    child.stageKind = Baby;
    child.size = 30;
    child.x = -10;
    child.y = 25.5f;
    child.bodySprite = (*spriteRegistry)[SlotBabyBody];
    child.faceSprite = (*spriteRegistry)[SlotBabySleepyNeutral];
    child.draw();
    // Face: centre (-10, 40.5), 30 across; body: centre (-10, 25.5), 30 across, under it.
    EXPECT_EQ(at(-10, 40.5f), yellow);
    EXPECT_EQ(at(-24.7f, 40.5f), yellow);
    EXPECT_EQ(at(4.7f, 40.5f), yellow);
    EXPECT_EQ(at(-25.3f, 40.5f), white);
    EXPECT_EQ(at(5.3f, 40.5f), white);
    EXPECT_EQ(at(-10, 55.2f), yellow);
    EXPECT_EQ(at(-10, 55.8f), white);
    EXPECT_EQ(at(-10, 11), blue);
    EXPECT_EQ(at(-10, 10.2f), white);
}

TEST_F(ChildRendering, TeenFaceIsSmallerAndOffCentre) {
    placeTeen(0);
    child.draw();
    // Centre (0.51, 21.9), 17 across: x from -7.99 to 9.01, y from 13.4 to 30.4.
    EXPECT_EQ(at(0.51f, 21.9f), green);
    // The side samples use y = 18 because the body reaches up to 20: just past the face's edge
    // they find red rather than background.
    EXPECT_EQ(at(-7.7f, 18), green);
    EXPECT_EQ(at(-8.3f, 18), red); // the body, behind
    EXPECT_EQ(at(8.7f, 18), green);
    EXPECT_EQ(at(9.3f, 18), red);
    EXPECT_EQ(at(0.51f, 30.1f), green);
    EXPECT_EQ(at(0.51f, 30.7f), white);
}

// The meters bracket the level at which each part appears without fixing it exactly: the left
// tentacle is absent at 0.5 and present at 0.7, for example.
TEST_F(ChildRendering, MonsterPartsGrowWithTheMonsterMeter) {
    struct Case {
        float meter;
        bool tail, rightTentacle, leftTentacle, head;
    } cases[] = {
        {0.25f, false, false, false, false}, {0.3f, true, false, false, false},
        {0.4f, true, true, false, false},    {0.5f, true, true, false, false},
        {0.7f, true, true, true, false},     {0.95f, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Without this, the 0.95 case would still find the previous frame's green face at y =
        // 28.5, where it expects white.
        clearFrame();
        placeTeen(c.meter);
        child.draw();
        // Walking left, the tail hangs on the right: centre (10, 10).
        EXPECT_EQ(at(15, 3), c.tail ? cyan : white) << c.meter;
        EXPECT_EQ(at(-15, 3), white) << c.meter;
        EXPECT_EQ(at(15, 25), c.rightTentacle ? grey : white) << c.meter;
        EXPECT_EQ(at(-15, 20), c.leftTentacle ? orange : white) << c.meter;
        // The monster head is 0.6 of the face: 10.2 across around the face centre.
        EXPECT_EQ(at(0.51f, 21.9f), c.head ? 0x400040u : green) << c.meter;
        // This point is 6.6 above the face centre: inside the face's half width of 8.5, but
        // outside the monster head's 5.1.
        EXPECT_EQ(at(0.51f, 28.5f), c.head ? white : green) << c.meter; // in place of the face
    }
}

// Only targetX changes: the body keeps its left-facing picture, so the side of the tail must come
// from comparing the target with x.
TEST_F(ChildRendering, TailSwapsSidesWithTheWalkDirection) {
    placeTeen(0.3f);
    child.targetX = 5; // to the right
    child.draw();
    EXPECT_EQ(at(-15, 3), magenta);
    EXPECT_EQ(at(15, 3), white);
}

// After a quarter turn the two halves lie side by side, so one sample on each side of the centre
// tells the directions apart; a clockwise turn would swap the colours.
TEST_F(ChildRendering, PositiveFaceAngleTurnsCounterClockwise) {
    // A face picture red on top and blue below.
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    const int list = makeTestSprite(pixels, 1, 2);

    child.stageKind = Tween;
    child.size = 20;
    child.x = 0;
    child.y = 10;
    child.faceSprite = list;
    child.faceAngle = 90;
    child.draw();
    // Face centre (0, 22): its top has turned to the left.
    EXPECT_EQ(at(-5, 22), red);
    EXPECT_EQ(at(5, 22), blue);
}

TEST_F(ChildRendering, LeavesTheGlStateAsItFoundIt) {
    // A meter of 0.95 brings out the tail, both tentacles and the head, so their drawing is
    // covered by the state checks too.
    placeTeen(0.95f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    // An unusual colour is set first so that the checks below can tell a reset to 1 from a colour
    // merely left alone.
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    child.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1);
    EXPECT_EQ(colour[3], 1);
}

TEST_F(ChildRendering, InnerChildIsTheBabyWhateverItHolds) {
    child.stageKind = Tween;
    child.size = 20;
    child.x = 0;
    child.y = 10;
    innerChild.bodySprite = (*spriteRegistry)[SlotTweenBodyStandLeft];
    innerChild.faceSprite = (*spriteRegistry)[SlotTweenHappyOpen];
    // A step of zero still copies the child's place: y becomes 10 + 8 = 18 and size 20 * 0.8 = 16.
    // The face angle is cleared afterwards because update() writes it.
    innerChild.update(0);
    innerChild.faceAngle = 0;
    innerChild.draw();
    // Size 16, centre (0, 18); face half a unit up at (0, 26).
    EXPECT_EQ(at(0, 12), blue);
    EXPECT_EQ(at(0, 26), yellow);
}

// The scope's edge lies between 10 and 13 units from the pointer. Both figures come from the one
// drawScopeView() call, and the samples sit where child and baby would show different colours.
TEST_F(ChildRendering, ScopeShowsTheBabyOnlyNearThePointer) {
    child.stageKind = Tween;
    child.size = 30;
    child.x = -10;
    child.y = 20;
    child.bodySprite = (*spriteRegistry)[SlotTweenBodyStandLeft];
    child.faceSprite = (*spriteRegistry)[SlotTweenHappyOpen];
    innerChild.update(0);
    innerChild.faceAngle = 0;
    pointerX = -10;
    pointerY = 20;
    drawScopeView();
    EXPECT_EQ(at(-10, 20), blue); // inner body: centre (-10, 28), 24 across
    EXPECT_EQ(at(-20, 20), blue);
    EXPECT_EQ(at(-10, 7), red);     // 13 from the pointer: the child
    EXPECT_EQ(at(-24, 20), red);    // 14 from the pointer
    EXPECT_EQ(at(-10, 30), yellow); // the inner face, 10 from the pointer
    EXPECT_EQ(at(-10, 33), green);  // 13 from the pointer: the child's face
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

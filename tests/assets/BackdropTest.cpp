// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The room behind the child is the one the stage names; the title covers the window, alpha
// ignored.
#include "assets/Backdrop.h"

#include "assets/ScratchDir.h"
#include "support/GlContext.h"
#include "support/Loading.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// 64 x 48 texels, so the clamped edge darkens only the outermost 8 window pixels.
const int pictureW = 64, pictureH = 48;

std::uint32_t babyRoom(int, int, int, int) { return 0xd02020ff; }
std::uint32_t tweenRoom(int, int, int, int) { return 0x20d020ff; }
// The teen room is fully transparent on its left half.
std::uint32_t teenRoom(int x, int, int w, int) { return x < w / 2 ? 0x2020d000 : 0x2020d0ff; }
// The title: top half fully transparent, bottom half nearly so; drawn opaque all the same.
std::uint32_t title(int, int y, int, int h) { return y < h / 2 ? 0xe0a00000 : 0x40c0c010; }
std::uint32_t opaqueTitle(int, int, int, int) { return 0x40c0c0ff; }

struct Spot {
    const char* where;
    int wx, wy;
};
const Spot leftSpots[] = {
    {"top left", 12, 12}, {"bottom left", 12, 755}, {"left middle", 300, 384}};
const Spot rightSpots[] = {
    {"top right", 1011, 12}, {"bottom right", 1011, 755}, {"right middle", 700, 384}};

void loadBackdrop(std::uint32_t (*titlePixels)(int, int, int, int) = title) {
    Backdrop& backdrop = Backdrop::instance();
    // Another test of this program may have filled the singleton's sprites already.
    backdrop.babyRoom = backdrop.tweenRoom = backdrop.teenRoom = backdrop.titleScreen = -1;
    writeFile("images/background.png", encodePng(pictureW, pictureH, babyRoom));
    writeFile("images/tween-bedroom.png", encodePng(pictureW, pictureH, tweenRoom));
    writeFile("images/teen-bedroom.png", encodePng(pictureW, pictureH, teenRoom));
    writeFile("images/titlescreen.png", encodePng(pictureW, pictureH, titlePixels));
    ASSERT_TRUE(loadPicturesOnly(0));
    backdrop.setRect(75, 50, 0, -50);
}

void expectDrawingStateRestored() {
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 1.0f);
}

struct RoomCase {
    const char* name;
    int Backdrop::*room;
    std::uint32_t left, right; // what the room's halves show
};

} // namespace

TEST(Backdrop, DrawsTheRoomItIsToldAndLetsTheClearShowThroughTransparency) {
    REQUIRE_GL();
    ScratchDir dir;
    loadBackdrop();
    Backdrop& backdrop = Backdrop::instance();
    int Backdrop::*const savedRoom = backdrop.room;
    const RoomCase cases[] = {
        {"baby's room", &Backdrop::babyRoom, 0xd02020, 0xd02020},
        {"tween's bedroom", &Backdrop::tweenRoom, 0x20d020, 0x20d020},
        {"teen's bedroom", &Backdrop::teenRoom, 0xffffff, 0x2020d0},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        backdrop.room = c.room;
        clearFrame();
        // Something else may have left a tint behind; the room sets its own colour.
        glColor4f(0.2f, 0.2f, 0.2f, 1);
        backdrop.drawRoom();
        expectDrawingStateRestored();
        for (const Spot& s : leftSpots)
            EXPECT_EQ(pixelAt(s.wx, s.wy), c.left)
                << s.where << ": 0x" << std::hex << pixelAt(s.wx, s.wy);
        for (const Spot& s : rightSpots)
            EXPECT_EQ(pixelAt(s.wx, s.wy), c.right)
                << s.where << ": 0x" << std::hex << pixelAt(s.wx, s.wy);
    }
    backdrop.room = savedRoom;
}

TEST(Backdrop, TitleFillsTheWindowOpaqueWhateverItsAlpha) {
    REQUIRE_GL();
    ScratchDir dir;
    loadBackdrop();
    clearFrame();
    glColor4f(0.2f, 0.2f, 0.2f, 1);
    Backdrop::instance().drawTitle();
    expectDrawingStateRestored();
    const Spot top[] = {{"top left", 12, 12}, {"top right", 1011, 12}, {"upper middle", 512, 200}};
    const Spot bottom[] = {
        {"bottom left", 12, 755}, {"bottom right", 1011, 755}, {"lower middle", 512, 560}};
    for (const Spot& s : top)
        EXPECT_EQ(pixelAt(s.wx, s.wy), 0xe0a000u)
            << s.where << ": 0x" << std::hex << pixelAt(s.wx, s.wy);
    for (const Spot& s : bottom)
        EXPECT_EQ(pixelAt(s.wx, s.wy), 0x40c0c0u)
            << s.where << ": 0x" << std::hex << pixelAt(s.wx, s.wy);
}

// The title frame readies the sprites' drawing state with a speck drawn fully transparent: over
// a cleared frame, not one pixel's colour or depth may change, though its title is opaque.
TEST(Backdrop, PrimingTheSpritesLeavesNoColourAndNoDepth) {
    REQUIRE_GL();
    ScratchDir dir;
    loadBackdrop(opaqueTitle);
    const int w = 1024, h = 768;
    std::vector<std::uint8_t> colourBefore(w * h * 4), colourAfter(w * h * 4);
    std::vector<GLfloat> depthBefore(w * h), depthAfter(w * h);
    clearFrame();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, colourBefore.data());
    glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depthBefore.data());
    glColor4f(0.2f, 0.2f, 0.2f, 1);
    Backdrop::instance().primeSprites();
    expectDrawingStateRestored();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, colourAfter.data());
    glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depthAfter.data());
    EXPECT_TRUE(colourBefore == colourAfter);
    EXPECT_TRUE(depthBefore == depthAfter);
}

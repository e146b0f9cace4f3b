// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where play begins before every picture is in, a face still on its way keeps the face shown
// before it; the loader says which sprites are in as it fills them.
#include "assets/SpriteArrival.h"

#include "assets/AssetLoader.h"
#include "assets/Backdrop.h"
#include "assets/ScratchDir.h"
#include "assets/SpriteRegistry.h"
#include "stage/StageFiles.h"
#include "support/GlContext.h"
#include "support/Loading.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(StandInFace, KeepsTheFaceBeforeUntilTheWantedOneIsIn) {
    const struct {
        int wanted, shown;
        bool wantedIn, shownIn;
        int drawn;
        const char* why;
    } cases[] = {
        {7, 5, true, true, 7, "the wanted face is in"},
        {7, 5, false, true, 5, "on its way: the face before stays"},
        {7, -1, false, false, 7, "nothing shown before: no stand-in"},
        {7, 5, false, false, 7, "the face before is not in either"},
        {-1, 5, false, true, 5, "no face wanted yet is no face to wait for"},
    };
    for (const auto& c : cases) {
        int shown = c.shown;
        EXPECT_EQ(standInFace(c.wanted, shown, c.wantedIn, c.shownIn), c.drawn) << c.why;
        EXPECT_EQ(shown, c.drawn) << c.why;
    }
}

TEST(FaceOnScreen, FollowsTheSpritesAsTheyComeIn) {
    forgetSpritesIn();
    const int a = 11, b = 12, c = 13;
    EXPECT_EQ(faceOnScreen(a), a) << "nothing in yet: drawn as asked";
    markSpriteIn(a);
    EXPECT_EQ(faceOnScreen(a), a);
    EXPECT_EQ(faceOnScreen(b), a) << "b on its way";
    EXPECT_EQ(faceOnScreen(c), a) << "c on its way too";
    markSpriteIn(c);
    EXPECT_EQ(faceOnScreen(c), c);
    EXPECT_EQ(faceOnScreen(b), c) << "the face before is the last one shown";
    markSpriteIn(b);
    EXPECT_EQ(faceOnScreen(b), b);
    forgetSpritesIn();
    EXPECT_FALSE(spriteIn(a));
    EXPECT_EQ(faceOnScreen(c), c) << "a new set of sprites keeps nothing from the last";
}

TEST(FaceOnScreen, TheLoaderMarksEachSpriteAsItFillsIt) {
    REQUIRE_GL();
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    ScratchDir dir; // no picture: each is filled as a missing one, and is in all the same
    Backdrop& backdrop = Backdrop::instance();
    for (int Backdrop::*sprite : backdropSprites) backdrop.*sprite = -1;
    loadTitle(loadPlan());
    const int face = (*spriteRegistry)[SlotBabyCryingWah];
    EXPECT_TRUE(spriteIn(backdrop.titleScreen)) << "the title is loaded before the first frame";
    EXPECT_FALSE(spriteIn(face)) << "queued, not yet loaded";
    ASSERT_TRUE(runLoader(0));
    EXPECT_TRUE(spriteIn(face));
    for (int slot = 0; slot < SpriteCount; ++slot)
        EXPECT_TRUE(spriteIn((*spriteRegistry)[SpriteSlot(slot)])) << spritePaths[slot];
    stopLoading();
}

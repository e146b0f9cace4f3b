// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimLibrary.h"
#include "assets/SpriteRegistry.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

namespace {

// Gives each registry slot a recognisable id so that the library's frames can be checked.
struct LibraryFixture : ::testing::Test {
    void SetUp() override {
        REQUIRE_GL();
        if (!spriteRegistry) spriteRegistry = new SpriteRegistry;
        // The ids must be in place before the library is built, since its frames take them over
        // then; the 1000 keeps an id from passing for a bare slot number.
        for (int slot = 0; slot < SpriteCount; ++slot) spriteRegistry->slots[slot] = 1000 + slot;
        library = new AnimLibrary;
    }
    // Google Test calls this even if SetUp stopped early; library is then still null and delete
    // does nothing.
    void TearDown() override { delete library; }
    AnimLibrary* library = nullptr;
};

int id(SpriteSlot slot) { return 1000 + slot; }

} // namespace

TEST_F(LibraryFixture, FramesCarryTheRegistrysIds) {
    const AnimClip& cry = library->babyCryClip;
    // Asserted, since the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(cry.frames.size(), 4u);
    EXPECT_TRUE(cry.loops);
    EXPECT_EQ(cry.frames[0].sprite, id(SlotBabyCryingNeutral));
    EXPECT_FLOAT_EQ(cry.frames[0].duration, 0.3f);
    // A sound cue has no picture of its own, so the neutral one stays up while sound 5 starts.
    EXPECT_EQ(cry.frames[1].sprite, -1);
    EXPECT_EQ(cry.frames[1].sound, 5);
    EXPECT_EQ(cry.frames[3].sprite, id(SlotBabyCryingWah));
    EXPECT_FLOAT_EQ(cry.frames[3].duration, 0.7f);

    const AnimClip& walk = library->teenWalkLeftClip;
    ASSERT_EQ(walk.frames.size(), 4u);
    EXPECT_EQ(walk.frames[0].sprite, id(SlotTeenBodyWalkLeft1));
    EXPECT_EQ(walk.frames[2].sprite, id(SlotTeenBodyWalkLeft2));
    EXPECT_EQ(walk.frames[3].sprite, id(SlotTeenBodyStandLeft));

    // A count of 5 means seven passes, as the AnimClip tests show.
    EXPECT_EQ(library->babyLaughClip.repeatCount, 5);
    EXPECT_EQ(library->babyBlinkSmileClip.repeatCount, 5);
    EXPECT_EQ(library->babySleepyLaughClip.frames[1].sound, 3);
    EXPECT_EQ(library->babyLaughClip.frames[1].sound, 4);
}

// Only the first picture is compared; the A and B clips may differ in the rest.
TEST_F(LibraryFixture, StandClipsShareTheirPicture) {
    EXPECT_EQ(library->tweenStandAClip.frames[0].sprite, id(SlotTweenBodyStandLeft));
    EXPECT_EQ(library->tweenStandBClip.frames[0].sprite, id(SlotTweenBodyStandLeft));
    EXPECT_EQ(library->teenStandAClip.frames[0].sprite, id(SlotTeenBodyStandLeft));
    EXPECT_EQ(library->teenStandBClip.frames[0].sprite, id(SlotTeenBodyStandLeft));
}

TEST_F(LibraryFixture, EveryClipStartsStopped) {
    // In the order of clip(i), so a clip added or moved needs its entry here; if clipCount grows,
    // entries left out become false without an error.
    const bool loops[AnimLibrary::clipCount] = {true,  false, false, false, false, true,  true,
                                                false, false, false, true,  false, false, true,
                                                true,  false, false, false, true,  false, false};
    for (int i = 0; i < AnimLibrary::clipCount; ++i) {
        AnimClip& clip = library->clip(i);
        EXPECT_EQ(clip.getCurrentSprite(), -1) << "clip " << i;
        EXPECT_FALSE(clip.finished) << "clip " << i;
        EXPECT_EQ(clip.loops, loops[i]) << "clip " << i;
        EXPECT_FALSE(clip.frames.empty()) << "clip " << i;
        clip.advance(1);
        EXPECT_EQ(clip.frameIndex, -1) << "clip " << i;
    }
}

// Both pointers name the same clip, so its position is shared: the 0.15 step made through first
// shows the standing picture through second, and a restart through second takes first back to the
// opening picture.
TEST_F(LibraryFixture, HoldersShareOnePlayback) {
    AnimClip* first = &library->tweenWalkRightClip;
    AnimClip* second = &library->tweenWalkRightClip;
    first->restart();
    first->advance(0.15f);
    EXPECT_EQ(second->getCurrentSprite(), id(SlotTweenBodyStandRight));
    second->restart();
    EXPECT_EQ(first->getCurrentSprite(), id(SlotTweenBodyWalkRight1));
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps clips by hand with chosen times and reads back their state. A picture frame has a duration
// and no sound; a sound cue has no duration and sprite -1. makeClip joins them into a stopped
// clip, which needs restart before advance has any effect.
AnimFrame picture(float duration, int sprite) { return {duration, sprite, 0}; }
AnimFrame soundCue(int id) { return {0, -1, id}; }

// With repeatCount 0 a clip ends after one pass, yet 5 gives seven, so the value is not the number
// of passes.
AnimClip makeClip(std::vector<AnimFrame> frames, int repeatCount = 0, bool loops = false) {
    AnimClip clip(loops);
    clip.repeatCount = repeatCount;
    for (const AnimFrame& f : frames) clip.addFrame(f);
    return clip;
}

} // namespace

TEST(AnimClip, StoppedClipIgnoresAdvance) {
    AnimClip fresh = makeClip({picture(0.1f, 7)});
    fresh.advance(1.0f);
    EXPECT_EQ(fresh.frameIndex, -1);
    EXPECT_EQ(fresh.elapsed, 0);
    EXPECT_EQ(fresh.getCurrentSprite(), -1);
    EXPECT_FALSE(fresh.finished);

    AnimClip done = makeClip({picture(0.1f, 7)});
    done.restart();
    done.advance(0.25f);
    ASSERT_TRUE(done.finished);
    const float overshoot = done.elapsed;
    done.advance(1.0f);
    EXPECT_EQ(done.elapsed, overshoot);
    EXPECT_EQ(done.getCurrentSprite(), 7); // the last picture stays up for the owner
}

TEST(AnimClip, FrameEndsWhenElapsedReachesItsDuration) {
    // 0.05f is exactly half of 0.1f, so two steps land on the duration itself and show that
    // reaching it is enough.
    AnimClip clip = makeClip({picture(0.1f, 7)});
    clip.restart();
    clip.advance(0.05f);
    EXPECT_EQ(clip.frameIndex, 0);
    clip.advance(0.05f);
    EXPECT_EQ(clip.frameIndex, -1);
    EXPECT_TRUE(clip.finished);
    EXPECT_EQ(clip.getCurrentSprite(), 7);
}

TEST(AnimClip, SoundFrameKeepsThePictureAndLastsOneCall) {
    AnimClip clip = makeClip({picture(0.3f, 1), soundCue(5), picture(0.3f, 2), picture(0.7f, 3)});
    clip.restart();
    // 0.35 less the picture's 0.3 leaves 0.05, which the cue of length 0 passes on whole to the
    // next picture.
    clip.advance(0.35f);
    EXPECT_EQ(clip.frameIndex, 1);
    EXPECT_EQ(clip.getCurrentSprite(), 1);
    EXPECT_TRUE(clip.soundPlayed);
    EXPECT_NEAR(clip.elapsed, 0.05f, 1e-6);
    clip.advance(0);
    EXPECT_EQ(clip.frameIndex, 2);
    EXPECT_EQ(clip.getCurrentSprite(), 2);
    EXPECT_NEAR(clip.elapsed, 0.05f, 1e-6);
}

TEST(AnimClip, LongStepMovesOneFrameAndCarriesTheRest) {
    AnimClip clip =
        makeClip({picture(0.15f, 1), picture(0.15f, 2), picture(0.15f, 3), picture(0.15f, 4)});
    clip.restart();
    // Each call takes off at most one frame's 0.15: 1.0 falls to 0.85, 0.70 and 0.55, and the last
    // frame's end takes nothing off.
    clip.advance(1.0f);
    EXPECT_EQ(clip.getCurrentSprite(), 2);
    EXPECT_NEAR(clip.elapsed, 0.85f, 1e-6);
    clip.advance(0);
    EXPECT_EQ(clip.getCurrentSprite(), 3);
    clip.advance(0);
    EXPECT_EQ(clip.getCurrentSprite(), 4);
    EXPECT_FALSE(clip.finished);
    clip.advance(0);
    EXPECT_TRUE(clip.finished);
    EXPECT_NEAR(clip.elapsed, 0.55f, 1e-5); // the overshoot stays until the next restart
    clip.restart();
    EXPECT_EQ(clip.elapsed, 0);
}

TEST(AnimClip, RepeatCountGivesTwoMorePassesAndOneSound) {
    AnimClip clip = makeClip({picture(0.1f, 1), soundCue(4), picture(0.1f, 2)}, 5);
    clip.restart();
    int passes = 1, sounds = 0;
    bool wasSoundPlayed = false;
    for (int call = 0; call < 1000 && !clip.finished; ++call) {
        const int before = clip.frameIndex;
        clip.advance(0.1f);
        // A wrap from the last frame to the first; restart began the first pass.
        if (clip.frameIndex == 0 && before == 2) ++passes;
        // Counts only changes from false to true, so a flag that stays up through later passes
        // counts once.
        if (clip.soundPlayed && !wasSoundPlayed) ++sounds;
        wasSoundPlayed = clip.soundPlayed;
    }
    EXPECT_TRUE(clip.finished);
    EXPECT_EQ(passes, 7);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clip.getCurrentSprite(), 2);
}

TEST(AnimClip, FirstSoundFrameShowsNothingAndStaysSilent) {
    AnimClip clip = makeClip({soundCue(3), picture(0.1f, 9)});
    // Restart lands on the cue without playing it; a cue sounds when advance steps onto it.
    clip.restart();
    EXPECT_EQ(clip.getCurrentSprite(), -1);
    EXPECT_FALSE(clip.soundPlayed);
    clip.advance(0);
    EXPECT_EQ(clip.getCurrentSprite(), 9);
    EXPECT_FALSE(clip.soundPlayed);
}

TEST(AnimClip, RestartOfAnEmptyClipLeavesItStopped) {
    AnimClip clip;
    // There is no frame to start on, so frameIndex stays -1 and advance does nothing.
    clip.restart();
    clip.advance(1);
    EXPECT_EQ(clip.frameIndex, -1);
    EXPECT_EQ(clip.getCurrentSprite(), -1);
}

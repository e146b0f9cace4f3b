// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimLibrary.h"

#include "assets/SpriteRegistry.h"

namespace {

// Builds the clips from one constant table, whose rows name a clip member, its playback settings
// and its frames. The constructor turns picture slots into the registry's sprite ids and copies
// them into the clips. markClipFiles walks the same rows but needs only the table, so it can tell
// which pictures and sounds a clip uses before any library or registry exists. Each row opens with
// a picture, because restart shows frame 0's sprite and plays no sound.
const int soundFrame = -1;

// A picture frame names its sprite slot; a sound frame has slot soundFrame and a sound id.
struct FrameRow {
    // Seconds for a picture; sound frames use 0, so the next advance leaves them.
    float duration;
    int slot;
    int sound;
};

// The row order is also the index order of AnimLibrary::clip, so a moved row changes which clip an
// index returns. The assertion below the table checks the number of rows, not their order or that
// each member appears once.
struct ClipRow {
    // A pointer to member, so the table can be constant and name a clip without a library object.
    AnimClip AnimLibrary::*clip;
    bool loops;
    // babyLaughClip's 5 gives seven passes: advance stops when repeatsDone was already 6 at the
    // end of a pass, which is the seventh.
    int repeatCount;
    // Must match the frames listed. Unlisted entries are zero-filled, and their slot 0 would be
    // taken for a picture, not for a sound frame.
    int frameCount;
    FrameRow frames[4];
};

constexpr FrameRow sound(int id) { return {0, soundFrame, id}; }

// clang-format off
const ClipRow clipTable[] = {
    // clip                               loops  repeat frames  frames, in order
    {&AnimLibrary::babyCryClip,           true,  0,     4,      {{0.3f, SlotBabyCryingNeutral, 0}, sound(5), {0.3f, SlotBabyCryingOh, 0}, {0.7f, SlotBabyCryingWah, 0}}},
    {&AnimLibrary::babyLaughClip,         false, 5,     3,      {{0.1f, SlotBabySleepySmile, 0}, sound(4), {0.1f, SlotBabyWakeySmile, 0}}},
    {&AnimLibrary::babySmileClip,         false, 0,     1,      {{0.1f, SlotBabyWakeySmile, 0}}},
    {&AnimLibrary::babySleepyLaughClip,   false, 0,     3,      {{0.1f, SlotBabySleepySmile, 0}, sound(3), {0.1f, SlotBabySleepySmile, 0}}},
    {&AnimLibrary::babyBlinkSmileClip,    false, 5,     2,      {{0.1f, SlotBabyWakeySmile, 0}, {0.1f, SlotBabySleepySmile, 0}}},
    {&AnimLibrary::tweenWalkRightClip,    true,  0,     4,      {{0.15f, SlotTweenBodyWalkRight1, 0}, {0.15f, SlotTweenBodyStandRight, 0}, {0.15f, SlotTweenBodyWalkRight2, 0}, {0.15f, SlotTweenBodyStandRight, 0}}},
    {&AnimLibrary::tweenWalkLeftClip,     true,  0,     4,      {{0.15f, SlotTweenBodyWalkLeft1, 0}, {0.15f, SlotTweenBodyStandLeft, 0}, {0.15f, SlotTweenBodyWalkLeft2, 0}, {0.15f, SlotTweenBodyStandLeft, 0}}},
    {&AnimLibrary::tweenStandAClip,       false, 0,     1,      {{0.1f, SlotTweenBodyStandLeft, 0}}},
    {&AnimLibrary::tweenStandBClip,       false, 0,     1,      {{0.1f, SlotTweenBodyStandLeft, 0}}},
    {&AnimLibrary::tweenHappyOpenClip,    false, 0,     1,      {{0.1f, SlotTweenHappyOpen, 0}}},
    {&AnimLibrary::tweenCryClip,          true,  0,     2,      {{0.3f, SlotTweenCry, 0}, {0.3f, SlotTweenCry, 0}}},
    {&AnimLibrary::tweenFrustratedClip,   false, 0,     1,      {{0.1f, SlotTweenFrustrated, 0}}},
    {&AnimLibrary::tweenNeutralOpenClip,  false, 0,     1,      {{0.1f, SlotTweenNeutralOpen, 0}}},
    {&AnimLibrary::teenWalkRightClip,     true,  0,     4,      {{0.15f, SlotTeenBodyWalkRight1, 0}, {0.15f, SlotTeenBodyStandRight, 0}, {0.15f, SlotTeenBodyWalkRight2, 0}, {0.15f, SlotTeenBodyStandRight, 0}}},
    {&AnimLibrary::teenWalkLeftClip,      true,  0,     4,      {{0.15f, SlotTeenBodyWalkLeft1, 0}, {0.15f, SlotTeenBodyStandLeft, 0}, {0.15f, SlotTeenBodyWalkLeft2, 0}, {0.15f, SlotTeenBodyStandLeft, 0}}},
    {&AnimLibrary::teenStandAClip,        false, 0,     1,      {{0.1f, SlotTeenBodyStandLeft, 0}}},
    {&AnimLibrary::teenStandBClip,        false, 0,     1,      {{0.1f, SlotTeenBodyStandLeft, 0}}},
    {&AnimLibrary::teenHappyClip,         false, 0,     1,      {{0.1f, SlotTeenHappy, 0}}},
    {&AnimLibrary::teenCryClip,           true,  0,     2,      {{0.3f, SlotTeenCry, 0}, {0.3f, SlotTeenCry, 0}}},
    {&AnimLibrary::teenShockedClip,       false, 0,     1,      {{0.1f, SlotTeenShocked, 0}}},
    {&AnimLibrary::teenNeutralOpenClip,   false, 0,     1,      {{0.1f, SlotTeenNeutralOpen, 0}}},
};
// clang-format on
static_assert(sizeof(clipTable) / sizeof(clipTable[0]) == AnimLibrary::clipCount,
              "one row per clip");

} // namespace

AnimLibrary::AnimLibrary() {
    for (const ClipRow& row : clipTable) {
        AnimClip& clip = this->*row.clip;
        // Replaces the whole clip, leaving it stopped and without frames. repeatCount has to be
        // set after this, since the assignment puts it back to 0.
        clip = AnimClip(row.loops);
        clip.repeatCount = row.repeatCount;
        for (int i = 0; i < row.frameCount; ++i) {
            const FrameRow& frame = row.frames[i];
            // Sound frames carry sprite -1, the value advance tests to play a sound instead of
            // changing the picture.
            if (frame.slot == soundFrame)
                clip.addFrame({0, -1, frame.sound});
            else
                clip.addFrame({frame.duration, (*spriteRegistry)[SpriteSlot(frame.slot)], 0});
        }
    }
}

// The index is not checked and must be from 0 to clipCount - 1.
AnimClip& AnimLibrary::clip(int index) { return this->*clipTable[index].clip; }

// Only sets flags and clears none, so calls for several clips add up in the same arrays, which the
// caller must clear first and size for the highest slot and sound id. babyCryClip marks its three
// picture slots and sound 5.
void markClipFiles(AnimClip AnimLibrary::*clip, bool* sprites, bool* sounds) {
    for (const ClipRow& row : clipTable) {
        if (row.clip != clip) continue;
        for (int i = 0; i < row.frameCount; ++i) {
            if (row.frames[i].slot == soundFrame)
                sounds[row.frames[i].sound] = true;
            else
                sprites[row.frames[i].slot] = true;
        }
    }
}

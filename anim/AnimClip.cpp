// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimClip.h"

#include "assets/SoundBank.h"

// Plays a clip frame by frame. restart rewinds to frame 0, then each advance adds dt to elapsed
// and steps once that frame's duration is used up. Past the last frame the clip wraps or stops at
// frameIndex -1, where advance does nothing until another restart and currentSprite keeps its last
// picture.
void AnimClip::restart() {
    if (frames.empty()) return; // nothing to show; stays stopped
    frameIndex = 0;
    finished = false;
    elapsed = 0;
    repeatsDone = 0;
    soundPlayed = false;
    currentSprite = frames[0].sprite;
}

void AnimClip::advance(float dt) {
    if (frameIndex == -1) return;
    elapsed += dt;
    if (elapsed < frames[std::size_t(frameIndex)].duration) return;
    ++frameIndex;
    if (frameIndex == int(frames.size())) {
        if (repeatCount == 0) {
            finished = true;
            frameIndex = -1;
            return;
        }
        const int before = repeatsDone++;
        if (before > repeatCount) {
            finished = true;
            frameIndex = -1;
            return;
        }
        // Wrap without carrying the overshoot; the sound cue stays spent until a restart.
        frameIndex = 0;
        currentSprite = frames[0].sprite;
        finished = false;
        elapsed = 0;
        return;
    }
    const AnimFrame& frame = frames[std::size_t(frameIndex)];
    if (frame.sprite != -1) {
        currentSprite = frame.sprite;
    } else if (!soundPlayed) {
        SoundBank::instance().play(frame.sound);
        soundPlayed = true;
    }
    // Keeps the overshoot: 0.32 s in a 0.3 s frame leaves about 0.02 s. A sound frame subtracts 0,
    // so its time passes to the next picture.
    elapsed -= frames[std::size_t(frameIndex - 1)].duration;
}

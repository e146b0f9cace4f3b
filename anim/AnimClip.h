// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "anim/AnimFrame.h"

#include <vector>

// A timed sequence of pictures for the child's face or body, with at most one sound cue
// per restart. Every holder of a clip shares its playback state.
struct AnimClip {
    std::vector<AnimFrame> frames;
    int frameIndex = -1;    // -1: stopped, before the first restart or after the end
    float elapsed = 0;      // time in the current frame, with the previous frame's overshoot
    int currentSprite = -1; // what the layer shows now
    int repeatCount = 0;    // 0: one pass; N > 0: N + 2 passes
    int repeatsDone = 0;
    bool soundPlayed = false;
    bool finished = false;
    bool loops = false; // tells the owner to restart the clip whenever it finishes

    explicit AnimClip(bool loops = false) : loops(loops) {}

    void addFrame(AnimFrame frame) { frames.push_back(frame); }
    void restart();
    // Moves on by dt seconds, at most one frame step per call.
    void advance(float dt);
    int getCurrentSprite() const { return currentSprite; }
};

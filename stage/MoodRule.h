// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "child/Wave.h"

struct AnimClip;

// A reaction to the meters. Fields that address the meters one by one follow moodOrder,
// mood[1], mood[0], mood[2], mood[3]; drift uses the child's own order, mood[0] to mood[3].
struct MoodRule {
    char conditions[4] = {'0', '0', '0', '0'}; // '+' upward crossing, '-' downward, else none
    float ranges[4][2] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}}; // upper, lower; bounds included
    WaveFunction faceScaleWave = waveOne;
    WaveFunction faceAngleWave = waveZero;
    float threshold = 1.0f;
    float moodSet[4] = {-1, -1, -1, -1}; // exactly -1 leaves a meter alone
    bool endsStage = false;
    float drift[8] = {-1, 0, 0, 0, 0, 0, 0, 0}; // rates then spreads; negative first: none
    AnimClip* faceClip = nullptr;
    AnimClip* bodyClip = nullptr;
    bool oneShot = false;
};

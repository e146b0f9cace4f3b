// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "anim/AnimClip.h"

// The game's 21 clips, built once from the sprite registry. Holders refer to these members
// and share their playback.
struct AnimLibrary {
    AnimClip babyCryClip;          // 0
    AnimClip babyLaughClip;        // 1
    AnimClip babySmileClip;        // 2
    AnimClip babySleepyLaughClip;  // 3
    AnimClip babyBlinkSmileClip;   // 4
    AnimClip tweenWalkRightClip;   // 5
    AnimClip tweenWalkLeftClip;    // 6
    AnimClip tweenStandAClip;      // 7
    AnimClip tweenStandBClip;      // 8
    AnimClip tweenHappyOpenClip;   // 9
    AnimClip tweenCryClip;         // 10
    AnimClip tweenFrustratedClip;  // 11
    AnimClip tweenNeutralOpenClip; // 12
    AnimClip teenWalkRightClip;    // 13
    AnimClip teenWalkLeftClip;     // 14
    AnimClip teenStandAClip;       // 15
    AnimClip teenStandBClip;       // 16
    AnimClip teenHappyClip;        // 17
    AnimClip teenCryClip;          // 18
    AnimClip teenShockedClip;      // 19
    AnimClip teenNeutralOpenClip;  // 20

    // Reads the sprite ids from the registry, which must be complete.
    AnimLibrary();

    static const int clipCount = 21;
    AnimClip& clip(int index);
};

// Marks, by sprite slot and by sound id, the pictures a clip shows and the effects it plays.
void markClipFiles(AnimClip AnimLibrary::*clip, bool* sprites, bool* sounds);

extern AnimLibrary*
    animLibrary; // made at start-up after the sprites, released when the window closes

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One step of a clip: a picture shown for a while, or (sprite -1, duration 0) a sound cue.
struct AnimFrame {
    float duration; // seconds; 0 for sound frames
    int sprite;     // display list, or -1 for a sound frame
    int sound;      // sound id played when a sound frame is entered
};

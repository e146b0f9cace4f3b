// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/SoundBank.h"

// Maps a sound id to its file by position, so inserting or reordering a line changes which sound
// every later id plays. The null at 0 keeps real ids starting at 1; the browser's SoundBank::play
// turns away ids below 1 before indexing here.
const char* const soundPaths[] = {
    nullptr,                      // 0: no sound
    "./audio/slap.wav",           // 1
    "./audio/baby_hit.mp3",       // 2
    "./audio/baby_laugh1.mp3",    // 3
    "./audio/baby_laugh2.mp3",    // 4
    "./audio/wah1.mp3",           // 5
    "./audio/wah2.mp3",           // 6
    "./audio/wah3.mp3",           // 7
    "./audio/monster1.mp3",       // 8
    "./audio/monster2.mp3",       // 9
    "./audio/teen_hit.mp3",       // 10
    "./audio/teen_hurt1.mp3",     // 11
    "./audio/teen_satisfied.mp3", // 12
    "./audio/teen_surprised.mp3", // 13
    "./audio/tween_happy.mp3",    // 14
    "./audio/tween_happy2.mp3",   // 15
    "./audio/tween_hit1.mp3",     // 16
    "./audio/tween_hit2.mp3",     // 17
    "./audio/tween_hit3.mp3",     // 18
    "./audio/tween_hurt.mp3",     // 19
    "./audio/tween_hurt2.mp3",    // 20
};
// The count includes the null entry: 20 files make 21, so 20 is the last id play accepts. This
// catches a missing or extra line, not two swapped ones.
static_assert(sizeof(soundPaths) / sizeof(soundPaths[0]) == soundIdCount, "one file per sound id");

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound in the browser, through Web Audio (web/library_cradlewick.js). The page fetched and
// decoded every sound before the game started; a file it could not is silence.
#include "assets/SoundBank.h"

extern "C" {
int cradlewick_audio_open();
void cradlewick_audio_play(const char* path);
void cradlewick_audio_music(const char* path);
}

SoundBank& SoundBank::instance() {
    static SoundBank bank;
    return bank;
}

void SoundBank::init() { open = cradlewick_audio_open() != 0; }

// Four voices of one effect at most; the page's player stops the oldest for a fifth.
void SoundBank::play(int id) {
    if (!open || id < 1 || id >= soundIdCount) return;
    cradlewick_audio_play(soundPaths[id]);
}

void SoundBank::playMusic(const char* path) {
    if (open) cradlewick_audio_music(path);
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound in the browser, through Web Audio (web/game/library_cradlewick.js). The page's loader
// decodes each sound as it arrives; a file it could not is silence.
#include "assets/SoundBank.h"

extern "C" {
int cradlewick_audio_open();
void cradlewick_audio_play(const char* path);
void cradlewick_audio_music(const char* path);
void cradlewick_audio_pause(int paused);
}

void SoundBank::openOutput() {
    if (!open) open = cradlewick_audio_open() != 0;
    if (open && pendingMusic) cradlewick_audio_music(pendingMusic);
    pendingMusic = nullptr;
}

// The page decodes the effects as they arrive; the bank plays them by path.
Mix_Chunk* readSoundEffect(const char*) { return nullptr; }
void releaseSoundEffect(Mix_Chunk*) {}

// Four voices of one effect at most; the page's player stops the oldest for a fifth.
void SoundBank::play(int id) {
    if (!open || id < 1 || id >= soundIdCount) return;
    cradlewick_audio_play(soundPaths[id]);
}

void SoundBank::playMusic(const char* path) {
    if (!open) {
        pendingMusic = path; // it starts once the output is open
        return;
    }
    cradlewick_audio_music(path);
}

void SoundBank::pause() {
    if (open) cradlewick_audio_pause(1);
}

void SoundBank::resume() {
    if (open) cradlewick_audio_pause(0);
}

// The page's button and M key hold the browser's mute (kept across visits); the game takes
// no keys there.
void SoundBank::setMuted(bool silent) { muted = silent; }

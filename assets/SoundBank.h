// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Number of sound effect ids; id 0 is "no sound" and is never loaded.
const int soundIdCount = 21;

// The game's only way to make sound: twenty effects by id and one looping music.
struct SoundBank {
    Mix_Music* music = nullptr;            // the music now playing, or none
    Mix_Chunk* samples[soundIdCount] = {}; // by sound id; none where loading failed
    bool open = false;                     // the audio output is open
    const char* pendingMusic = nullptr;    // asked for before the output was open
    bool muted = false;                    // every sound silent, for this session only

    static SoundBank& instance();

    // Opens the output; without one the bank stays silent. The effects come later
    // (AssetLoader); the music asked for meanwhile starts now.
    void openOutput();
    // Plays effect id from its beginning; up to four of one id sound at once.
    void play(int id);
    // Replaces the music with the file at path, looping for ever from its beginning.
    void playMusic(const char* path);
    // Holds every sound where it is while the window is hidden, and lets it go on.
    void pause();
    void resume();
    // Silences music and effects alike, or lets them be heard again; they play on meanwhile.
    void setMuted(bool silent);
};

// Reads and decodes one effect file; null for a missing, damaged or foreign one. Safe on a
// worker thread once the output is open.
Mix_Chunk* readSoundEffect(const char* path);
// Lets go of an effect that readSoundEffect gave and the bank never took.
void releaseSoundEffect(Mix_Chunk* chunk);

// Effect files by sound id; entry 0 is empty.
extern const char* const soundPaths[soundIdCount];

// Whether the first bytes of a sound file may go to SDL2_mixer. Only WAVE and MP3 are the
// game's: anything else (MIDI, Ogg...) is refused before SDL2_mixer tries its slow loaders on
// it. A WAVE whose format has no channels, or a sample rate beyond any real audio, breaks
// SDL's conversion, and is refused too.
bool soundHeaderUsable(const unsigned char* bytes, std::size_t size);

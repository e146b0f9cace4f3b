// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/SoundBank.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Each effect owns a group of this many mixer channels, so it can overlap itself that often.
const int voicesPerSound = 4;
// Small enough that an effect starts within about 25 ms of the stroke that plays it.
const int bufferFrames = 1024;

// No effect of the game comes near this; anything larger is not ours.
const Sint64 maxEffectBytes = 16L * 1024 * 1024;

Uint32 le32(const Uint8* at) {
    return Uint32(at[0]) | Uint32(at[1]) << 8 | Uint32(at[2]) << 16 | Uint32(at[3]) << 24;
}

// Walks the chunks of a RIFF file (WAVE) in bytes; `visit(chunk, length, at)` sees each
// chunk's header, at offset `at`, and returns false to stop.
template <typename Visit> void forEachRiffChunk(const Uint8* bytes, std::size_t size, Visit visit) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0) return;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint64_t length = le32(bytes + at + 4);
        if (!visit(bytes + at, length, at)) return;
        at += 8 + std::size_t(length) + (length & 1); // chunks are padded to even lengths
    }
}

// A RIFF file whose chunks claim more bytes than the file holds. SDL allocates a chunk's
// claimed length before reading it, so a few damaged bytes in a header could make it ask
// for gigabytes; such a file is refused instead.
bool riffOverstates(const Uint8* bytes, std::size_t size) {
    bool overstates = false;
    forEachRiffChunk(bytes, size, [&](const Uint8*, std::uint64_t length, std::size_t at) {
        overstates = length > size - (at + 8);
        return !overstates;
    });
    return overstates;
}

// Looks at the start of a music file before SDL2_mixer streams it. A file that cannot be
// opened is refused here too, which leaves the same silence as a failed load.
bool musicFileUsable(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return false;
    Uint8 head[4096];
    const std::size_t got = SDL_RWread(file, head, 1, sizeof head);
    SDL_RWclose(file);
    return soundHeaderUsable(head, got);
}

} // namespace

namespace {

// An MP3 starts with an ID3v2 tag or straight with a frame: 11 sync bits, then a version,
// layer, bit rate and sample rate that are not the reserved values.
bool looksLikeMp3(const unsigned char* b, std::size_t size) {
    if (size >= 3 && std::memcmp(b, "ID3", 3) == 0) return true;
    return size >= 4 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0 && (b[1] & 0x18) != 0x08 &&
           (b[1] & 0x06) != 0 && (b[2] & 0xf0) != 0xf0 && (b[2] & 0x0c) != 0x0c;
}

} // namespace

bool soundHeaderUsable(const unsigned char* bytes, std::size_t size) {
    const bool wave =
        size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
    if (!wave) return looksLikeMp3(bytes, size);
    // Outside the rates real audio uses; SDL's resampler overflows its sizes far above the
    // top one, and far below the bottom one (3 Hz asks it for a negative amount of memory).
    const Uint32 minSampleRate = 4000, maxSampleRate = 768000;
    bool usable = true;
    forEachRiffChunk(bytes, size, [&](const Uint8* chunk, std::uint64_t, std::size_t at) {
        if (std::memcmp(chunk, "fmt ", 4) != 0) return true;
        if (at + 16 <= size) {
            // After the format tag: channels, then samples per second. SDL divides by the
            // channel count when it streams music, kept in a byte (256 channels are 0), and
            // handles at most 8.
            const unsigned channels = chunk[10] | chunk[11] << 8;
            const Uint32 rate = le32(chunk + 12);
            usable = channels >= 1 && channels <= 8 && rate >= minSampleRate && rate <= maxSampleRate;
        }
        return false;
    });
    return usable;
}

// Decodes a sound effect from src and closes src. Never hands src to SDL2_mixer to
// close: version 2.6 loses it when it cannot make out the format (Mix_LoadWAV_RW with
// freesrc set leaks the stream).
Mix_Chunk* loadSoundEffect(SDL_RWops* src) {
    if (!src) return nullptr;
    std::vector<Uint8> bytes;
    Sint64 size = SDL_RWsize(src);
    if (size > 0 && size <= maxEffectBytes) {
        bytes.resize(std::size_t(size));
        if (SDL_RWread(src, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(src);
    if (bytes.empty() || riffOverstates(bytes.data(), bytes.size()) ||
        !soundHeaderUsable(bytes.data(), bytes.size()))
        return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!memory) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(memory, 0);
    SDL_RWclose(memory);
    return chunk;
}

Mix_Chunk* readSoundEffect(const char* path) { return loadSoundEffect(SDL_RWFromFile(path, "rb")); }

void releaseSoundEffect(Mix_Chunk* chunk) {
    if (chunk) Mix_FreeChunk(chunk);
}

void SoundBank::openOutput() {
    if (open) return;
    // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(soundIdCount * voicesPerSound);
    for (int id = 1; id < soundIdCount; ++id)
        Mix_GroupChannels(id * voicesPerSound, id * voicesPerSound + voicesPerSound - 1, id);
    setMuted(muted);
    if (pendingMusic) playMusic(pendingMusic);
}

void SoundBank::play(int id) {
    if (!open || id < 1 || id >= soundIdCount || !samples[id]) return;
    int channel = Mix_GroupAvailable(id);
    // All four voices busy: the oldest gives way, so a new request is always heard.
    if (channel < 0) channel = Mix_GroupOldest(id);
    if (channel < 0) channel = id * voicesPerSound;
    Mix_PlayChannel(channel, samples[id], 0);
}

void SoundBank::playMusic(const char* path) {
    pendingMusic = open ? nullptr : path;
    if (!open) return;
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    music = musicFileUsable(path) ? Mix_LoadMUS(path) : nullptr;
    if (music) Mix_PlayMusic(music, -1);
}

void SoundBank::pause() {
    if (!open) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SoundBank::resume() {
    if (!open) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void SoundBank::setMuted(bool silent) {
    muted = silent;
    if (!open) return;
    Mix_Volume(-1, silent ? 0 : MIX_MAX_VOLUME);
    Mix_VolumeMusic(silent ? 0 : MIX_MAX_VOLUME);
}

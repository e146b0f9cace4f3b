// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: loading a sound effect (the sound bank's own loader) and a music
// (SDL2_mixer, as the sound bank asks for it) from memory.
#include "Feedback.h"
#include "assets/SoundBank.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// From assets/SoundBank.cpp: decodes an effect and closes src.
Mix_Chunk* loadSoundEffect(SDL_RWops* src);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "fuzz_sound: cannot open the dummy audio output: %s\n",
                     SDL_GetError());
        std::abort();
    }
    Mix_Init(MIX_INIT_MP3);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzfeedback;
    SDL_ClearError();
    if (Mix_Chunk* chunk = loadSoundEffect(SDL_RWFromConstMem(data, int(size)))) {
        // Touch every decoded byte so a short buffer would show.
        volatile unsigned sum = 0;
        for (Uint32 i = 0; i < chunk->alen; ++i) sum = sum + chunk->abuf[i];
        mark(mix(1, sizeClass(chunk->alen)));
        Mix_FreeChunk(chunk);
    } else {
        mark(hashText(2, SDL_GetError()));
    }
    SDL_ClearError();
    // As the game plays music: only once the start of the file has been looked at.
    if (!soundHeaderUsable(data, size < 4096 ? size : 4096)) {
        mark(mix(5, 0));
        return 0;
    }
    if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(data, int(size)), 1)) {
        mark(mix(3, Mix_GetMusicType(music)));
        Mix_FreeMusic(music);
    } else {
        mark(hashText(4, SDL_GetError()));
    }
    return 0;
}

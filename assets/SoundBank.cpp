#include "assets/SoundBank.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

const char* const soundPaths[] = {
    nullptr,                          // 0: no sound
    "./audio/slap.wav",               // 1
    "./audio/baby_hit.mp3",           // 2
    "./audio/baby_laugh1.mp3",        // 3
    "./audio/baby_laugh2.mp3",        // 4
    "./audio/wah1.mp3",               // 5
    "./audio/wah2.mp3",               // 6
    "./audio/wah3.mp3",               // 7
    "./audio/monster1.mp3",           // 8
    "./audio/monster2.mp3",           // 9
    "./audio/teen_hit.mp3",           // 10
    "./audio/teen_hurt1.mp3",         // 11
    "./audio/teen_satisfied.mp3",     // 12
    "./audio/teen_surprised.mp3",     // 13
    "./audio/tween_happy.mp3",        // 14
    "./audio/tween_happy2.mp3",       // 15
    "./audio/tween_hit1.mp3",         // 16
    "./audio/tween_hit2.mp3",         // 17
    "./audio/tween_hit3.mp3",         // 18
    "./audio/tween_hurt.mp3",         // 19
    "./audio/tween_hurt2.mp3",        // 20
};
static_assert(sizeof(soundPaths) / sizeof(soundPaths[0]) == soundIdCount, "one file per sound id");

namespace {

// Each effect owns a group of this many mixer channels, so it can overlap itself that often.
const int voicesPerSound = 4;
// Small enough that an effect starts within about 25 ms of the stroke that plays it.
const int bufferFrames = 1024;

} // namespace

SoundBank& SoundBank::instance() {
    static SoundBank bank;
    return bank;
}

void SoundBank::init() {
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
    for (int id = 1; id < soundIdCount; ++id) {
        Mix_GroupChannels(id * voicesPerSound, id * voicesPerSound + voicesPerSound - 1, id);
        samples[id] = Mix_LoadWAV(soundPaths[id]);
    }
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
    if (!open) return;
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    music = Mix_LoadMUS(path);
    if (music) Mix_PlayMusic(music, -1);
}

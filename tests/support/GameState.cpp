// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GameState.h"

#include "anim/AnimLibrary.h"
#include "app/NewGame.h"
#include "assets/AssetLoader.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"
#include "child/Random.h"
#include "support/GlContext.h"
#include "support/Loading.h"

#include <GL/gl.h>
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

bool resetGame() {
    if (!ensureGlContext()) return false;
    if (!spriteRegistry) spriteRegistry = new SpriteRegistry;
    for (int slot = 0; slot < SpriteCount; ++slot) spriteRegistry->slots[slot] = fakeSpriteId(slot);
    delete animLibrary;
    animLibrary = new AnimLibrary;
    newGame();
    seedRandom(12345);
    return true;
}

int makeTestSprite(const unsigned char* rgba, int w, int h) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    const int list = int(glGenLists(1));
    compileSprite(list, int(texture));
    return list;
}

void paintSlot(int slot, std::uint32_t rgb) {
    const unsigned char pixel[4] = {static_cast<unsigned char>(rgb >> 16),
                                    static_cast<unsigned char>(rgb >> 8),
                                    static_cast<unsigned char>(rgb), 255};
    spriteRegistry->slots[slot] = makeTestSprite(pixel, 1, 1);
}

namespace {

// MPEG-1 Layer III silence of 1152 samples a frame: frames at 128 kbit/s, 44100 Hz, whose
// side information is all zero, so they hold no sound data.
std::vector<unsigned char> silentMp3(int frames) {
    const int frameBytes = 144 * 128000 / 44100; // 417, no padding
    std::vector<unsigned char> out;
    for (int frame = 0; frame < frames; ++frame) {
        const unsigned char header[4] = {0xff, 0xfb, 0x90, 0x64};
        out.insert(out.end(), header, header + 4);
        out.resize(out.size() + frameBytes - 4, 0);
    }
    return out;
}

// Never overwrites: run from the source tree, the game's own music stays.
void writeStandIn(const char* path, const std::vector<unsigned char>& bytes) {
    if (access(path, F_OK) == 0) return;
    // Test processes may run side by side: each writes its own file and renames it in place.
    const std::string partial = std::string(path) + "." + std::to_string(getpid());
    if (FILE* f = std::fopen(partial.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::rename(partial.c_str(), path);
    }
}

// The stages' music, told apart by length: the stand-ins differ in it, and so do the
// game's own pieces where they are found instead.
const char* const musicNames[] = {"babyBGm.mp3", "tweenBGm.mp3", "teenBGm.mp3"};
double musicLengths[3] = {-1, -1, -1};

} // namespace

bool openQuietSoundBank() {
    SoundBank& bank = SoundBank::instance();
    if (bank.open) return true;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mkdir("audio", 0755);
    for (int i = 0; i < 3; ++i)
        writeStandIn((std::string("audio/") + musicNames[i]).c_str(), silentMp3(10 * (i + 1)));
    runLoader(0);
    stopLoading();
    if (!bank.open) return false;
    for (int i = 0; i < 3; ++i) {
        if (Mix_Music* music = Mix_LoadMUS((std::string("audio/") + musicNames[i]).c_str())) {
            musicLengths[i] = Mix_MusicDuration(music);
            Mix_FreeMusic(music);
        }
    }
    // A minute of silence in any output format; shared by every id, one chunk each.
    static std::vector<Uint8> minute(std::size_t(44100) * 60 * 8, 0);
    for (int id = 1; id < soundIdCount; ++id) {
        if (bank.samples[id]) Mix_FreeChunk(bank.samples[id]);
        bank.samples[id] = Mix_QuickLoad_RAW(minute.data(), Uint32(minute.size()));
    }
    return true;
}

void forgetSounds() { Mix_HaltChannel(-1); }

std::vector<int> soundsHeard() {
    const SoundBank& bank = SoundBank::instance();
    std::vector<int> ids;
    const int channels = Mix_AllocateChannels(-1);
    for (int id = 1; id < soundIdCount; ++id)
        for (int channel = 0; channel < channels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == bank.samples[id]) {
                ids.push_back(id);
                break;
            }
    return ids;
}

std::string musicPlaying() {
    const SoundBank& bank = SoundBank::instance();
    if (!bank.music || !Mix_PlayingMusic()) return "";
    const double length = Mix_MusicDuration(bank.music);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(musicLengths[i] - length) < 1e-3) return musicNames[i];
    return "";
}

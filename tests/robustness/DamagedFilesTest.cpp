// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The loader's readers, as its workers call them, on damaged copies of every picture and
// sound of the game, and on the inputs the fuzz targets once broke (fuzz/regressions/): no
// crash, and nothing is accepted that cannot be used. The real binary with the same damage
// is test_damaged_files.py.
#include "assets/PngImage.h"
#include "assets/SoundBank.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::string sourceDir() {
    const char* dir = std::getenv("CRADLEWICK_SOURCE_DIR");
    return dir ? dir : ".";
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return names;
}

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum Damage { Empty, Truncated, Corrupted };

std::vector<unsigned char> damaged(std::vector<unsigned char> bytes, Damage kind, unsigned seed) {
    switch (kind) {
    case Empty:
        bytes.clear();
        break;
    case Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Corrupted: {
        std::mt19937 rng(seed);
        const std::size_t span = std::max<std::size_t>(16, bytes.size() / 10);
        const std::size_t start = bytes.size() / 2 > span / 2 ? bytes.size() / 2 - span / 2 : 0;
        for (std::size_t i = start; i < start + span && i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(rng());
        break;
    }
    }
    return bytes;
}

// The bytes as a file of this process's own, for the readers that the loader's workers call.
std::string asFile(const std::vector<unsigned char>& bytes) {
    const std::string path = "damaged-" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

Mix_Chunk* loadEffect(const std::vector<unsigned char>& bytes) {
    const std::string path = asFile(bytes);
    Mix_Chunk* chunk = readSoundEffect(path.c_str());
    std::remove(path.c_str());
    return chunk;
}

bool loadPicture(const std::vector<unsigned char>& bytes, PngImage& image) {
    const std::string path = asFile(bytes);
    const bool read = readPngFile(path.c_str(), 4096, image);
    std::remove(path.c_str());
    return read;
}

// A dummy audio output, opened once for all the sound tests (a failure to open it fails
// each test rather than skipping it).
class SoundOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        static const std::string problem = [] {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
                return std::string(Mix_GetError());
            Mix_Init(MIX_INIT_MP3);
            return std::string();
        }();
        ASSERT_EQ(problem, "") << "cannot open the dummy audio output";
    }
};

} // namespace

TEST(DamagedPictures, EveryPictureDamagedIsRefusedOrDecodesToItsOwnSize) {
    const auto pictures = filesIn(sourceDir() + "/images");
    ASSERT_FALSE(pictures.empty()) << "no pictures under " << sourceDir();
    unsigned seed = 1;
    for (const std::string& path : pictures) {
        const auto bytes = readAll(path);
        PngImage original;
        ASSERT_TRUE(loadPicture(bytes, original)) << path;
        for (Damage kind : {Empty, Truncated, Corrupted}) {
            const auto broken = damaged(bytes, kind, seed++);
            PngImage image;
            const bool decoded = loadPicture(broken, image);
            if (kind != Corrupted) {
                EXPECT_FALSE(decoded) << path << " damage " << kind;
            }
            if (decoded) {
                EXPECT_EQ(image.width, original.width) << path;
                EXPECT_EQ(image.height, original.height) << path;
                EXPECT_EQ(image.pixels.size(), original.pixels.size()) << path;
            } else {
                EXPECT_TRUE(image.pixels.empty()) << path << " damage " << kind;
            }
        }
    }
    PngImage none;
    EXPECT_FALSE(readPngFile((sourceDir() + "/images/no-such-picture.png").c_str(), 4096, none));
}

TEST_F(SoundOutput, EveryEffectDamagedLoadsOrStaysSilentWithoutCrashing) {
    const auto sounds = filesIn(sourceDir() + "/audio");
    ASSERT_FALSE(sounds.empty()) << "no sounds under " << sourceDir();
    unsigned seed = 1;
    for (const std::string& path : sounds) {
        const auto bytes = readAll(path);
        if (bytes.size() > 200000) continue; // the long music is not an effect
        Mix_Chunk* whole = loadEffect(bytes);
        ASSERT_NE(whole, nullptr) << path << ": " << Mix_GetError();
        Mix_FreeChunk(whole);
        for (Damage kind : {Empty, Truncated, Corrupted}) {
            Mix_Chunk* chunk = loadEffect(damaged(bytes, kind, seed++));
            if (kind == Empty) {
                EXPECT_EQ(chunk, nullptr) << path;
            }
            if (chunk) {
                // Whatever was decoded must be readable to its end (ASan would tell).
                volatile unsigned sum = 0;
                for (Uint32 i = 0; i < chunk->alen; ++i) sum = sum + chunk->abuf[i];
                Mix_FreeChunk(chunk);
            }
        }
    }
    EXPECT_EQ(readSoundEffect((sourceDir() + "/audio/none.wav").c_str()), nullptr);
}

// Inputs found by the fuzz targets; each must pass through both loaders unharmed.
TEST_F(SoundOutput, InputsThatOnceBrokeTheLoadersAreHandled) {
    const auto inputs = filesIn(sourceDir() + "/fuzz/regressions");
    ASSERT_FALSE(inputs.empty());
    for (const std::string& path : inputs) {
        const auto bytes = readAll(path);
        PngImage image;
        if (loadPicture(bytes, image)) {
            EXPECT_EQ(image.pixels.size(), std::size_t(image.width) * image.height * 4) << path;
        }
        if (Mix_Chunk* chunk = loadEffect(bytes)) Mix_FreeChunk(chunk);
    }
}

// WAVE files with a header SDL cannot be trusted with: the effect loader refuses them, and
// the music too where streaming would not help, so they stay silent.
TEST_F(SoundOutput, WavesWithUntrustworthyHeadersAreRefused) {
    const struct {
        const char* file;
        const char* fault;
        bool musicRefused;
    } cases[] = {
        // An effect is read whole: SDL would allocate the claimed size first. Music is
        // streamed and simply ends where the file does.
        {"sound-wav-data-length-oom.wav", "a data chunk claims about 3 GB in a 6 KB file", false},
        // SDL's resampler overflows its sizes and asks for a negative amount of memory.
        {"sound-wav-rate-overflow.wav", "a sample rate of 15.8 MHz", true},
        {"sound-wav-rate-too-low.wav", "a sample rate of 3 Hz", true},
        // SDL divides by the channel count: the game would die of a floating point exception.
        {"sound-wav-no-channels.wav", "a format of no channels", true},
    };
    for (const auto& c : cases) {
        const std::string path = sourceDir() + "/fuzz/regressions/" + c.file;
        const auto bytes = readAll(path);
        ASSERT_GT(bytes.size(), 44u) << c.file;
        EXPECT_EQ(loadEffect(bytes), nullptr) << c.fault;
        SoundBank bank;
        bank.open = true; // the fixture's output
        bank.playMusic(path.c_str());
        EXPECT_EQ(bank.music == nullptr, c.musicRefused) << c.fault;
        Mix_HaltMusic();
        if (bank.music) Mix_FreeMusic(bank.music);
    }
    // The game's own WAVE effect, whose header is honest, still loads, and plays as music.
    const std::string slapPath = sourceDir() + "/audio/slap.wav";
    Mix_Chunk* slap = loadEffect(readAll(slapPath));
    EXPECT_NE(slap, nullptr);
    if (slap) Mix_FreeChunk(slap);
    SoundBank bank;
    bank.open = true;
    bank.playMusic(slapPath.c_str());
    EXPECT_NE(bank.music, nullptr);
    Mix_HaltMusic();
    if (bank.music) Mix_FreeMusic(bank.music);
}

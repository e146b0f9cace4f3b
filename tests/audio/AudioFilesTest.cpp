// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks every sound file the game loads, decoded by SDL2_mixer exactly as
// the game decodes it (Mix_OpenAudio at 44100 Hz, signed 16-bit, stereo).
//
// Run from the repository root.  The mixer runs on SDL's disk driver writing
// to /dev/null with no delay (whatever SDL_AUDIODRIVER says): no sound card
// is needed, and the loop test hears the mixer's output at full speed
// instead of in real time as with the dummy driver.
// CRADLEWICK_AUDIO_DIR overrides the folder.
//
//   g++ -std=c++17 AudioFilesTest.cpp -lgtest -lgtest_main -lSDL2 -lSDL2_mixer -pthread

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

enum class Kind { Effect, Music };

struct AudioCase {
    const char* file;
    Kind kind;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.file; }

// Every file the game names, with the length it must have.
const AudioCase kEffects[] = {
    {"slap.wav", Kind::Effect, 0.05, 0.6},          {"baby_hit.mp3", Kind::Effect, 0.2, 1.5},
    {"baby_laugh1.mp3", Kind::Effect, 0.8, 3.0},    {"baby_laugh2.mp3", Kind::Effect, 0.8, 3.0},
    {"wah1.mp3", Kind::Effect, 0.6, 1.3}, // repeats every ~1.3 s
    {"wah2.mp3", Kind::Effect, 0.8, 3.0},           {"wah3.mp3", Kind::Effect, 0.8, 3.0},
    {"monster1.mp3", Kind::Effect, 0.8, 3.0},       {"monster2.mp3", Kind::Effect, 0.8, 3.0},
    {"teen_hit.mp3", Kind::Effect, 0.15, 1.0},      {"teen_hurt1.mp3", Kind::Effect, 0.3, 2.0},
    {"teen_satisfied.mp3", Kind::Effect, 0.3, 2.0}, {"teen_surprised.mp3", Kind::Effect, 0.3, 2.0},
    {"tween_happy.mp3", Kind::Effect, 0.3, 2.0},    {"tween_happy2.mp3", Kind::Effect, 0.3, 2.0},
    {"tween_hit1.mp3", Kind::Effect, 0.15, 1.0},    {"tween_hit2.mp3", Kind::Effect, 0.15, 1.0},
    {"tween_hit3.mp3", Kind::Effect, 0.15, 1.0},    {"tween_hurt.mp3", Kind::Effect, 0.3, 2.0},
    {"tween_hurt2.mp3", Kind::Effect, 0.3, 2.0},
};
const AudioCase kMusic[] = {
    {"babyBGm.mp3", Kind::Music, 30.0, 120.0},
    {"tweenBGm.mp3", Kind::Music, 30.0, 120.0},
    {"teenBGm.mp3", Kind::Music, 30.0, 120.0},
};

std::string audioDir() {
    if (const char* dir = std::getenv("CRADLEWICK_AUDIO_DIR")) return dir;
    const char* root = std::getenv("CRADLEWICK_SOURCE_DIR");
    return std::string(root ? root : ".") + "/audio";
}

std::string pathOf(const AudioCase& c) { return audioDir() + "/" + c.file; }

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// Interleaved stereo samples in -1..1.
struct Pcm {
    std::vector<float> s;
    size_t Frames() const { return s.size() / kChannels; }
    double Seconds() const { return double(Frames()) / kRate; }
    float At(long frame, int ch) const { return s[size_t(frame) * kChannels + size_t(ch)]; }
};

Pcm FromS16(const Uint8* bytes, size_t len) {
    Pcm p;
    const Sint16* v = reinterpret_cast<const Sint16*>(bytes);
    p.s.resize(len / 2);
    for (size_t i = 0; i < p.s.size(); ++i) p.s[i] = float(v[i]) / 32768.0f;
    return p;
}

// Mix_LoadWAV decodes WAV and (through the music decoders) MP3 into a chunk
// in the device format; for music that is the whole file, every sample the
// mixer will ever play.  Cached: several tests look at the same file.
const Pcm* decoded(const AudioCase& c) {
    static std::map<std::string, Pcm> cache;
    auto it = cache.find(c.file);
    if (it != cache.end()) return &it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(pathOf(c).c_str());
    if (!chunk) return nullptr;
    Pcm p = FromS16(chunk->abuf, chunk->alen);
    Mix_FreeChunk(chunk);
    return &cache.emplace(c.file, std::move(p)).first->second;
}

double rms(const Pcm& p, long from, long to) // frames [from, to), wraps around
{
    const long n = long(p.Frames());
    double sum = 0;
    for (long f = from; f < to; ++f)
        for (int ch = 0; ch < kChannels; ++ch) {
            double v = p.At(((f % n) + n) % n, ch);
            sum += v * v;
        }
    return std::sqrt(sum / double((to - from) * kChannels));
}

double peak(const Pcm& p, long from, long to) {
    double pk = 0;
    for (long f = from; f < to; ++f)
        for (int ch = 0; ch < kChannels; ++ch) pk = std::max(pk, double(std::fabs(p.At(f, ch))));
    return pk;
}

// Largest frame-to-frame step in frames [from, to), circularly.
double maxStep(const Pcm& p, long from, long to, long skipAt = -1) {
    const long n = long(p.Frames());
    double m = 0;
    for (long f = from; f < to; ++f) {
        long a = ((f % n) + n) % n, b = (((f + 1) % n) + n) % n;
        if (b == skipAt) continue;
        for (int ch = 0; ch < kChannels; ++ch)
            m = std::max(m, double(std::fabs(p.At(b, ch) - p.At(a, ch))));
    }
    return m;
}

// Loudest short stretch: what a listener hears of a short effect.
double loudestWindowRms(const Pcm& p, double seconds) {
    const long w = long(seconds * kRate), n = long(p.Frames());
    double best = 0;
    for (long f = 0; f + w <= n; f += w / 4) best = std::max(best, rms(p, f, f + w));
    return n < w ? rms(p, 0, n) : best;
}

class MixerEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, kChannels);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

::testing::Environment* const kMixer = ::testing::AddGlobalTestEnvironment(new MixerEnvironment);

std::string caseName(const ::testing::TestParamInfo<AudioCase>& info) {
    std::string s = info.param.file;
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
}

// ---- every file -------------------------------------------------------

class AudioFileTest : public ::testing::TestWithParam<AudioCase> {
  protected:
    const Pcm& Load() {
        const Pcm* p = decoded(GetParam());
        if (!p) ADD_FAILURE() << GetParam().file << ": " << Mix_GetError();
        static const Pcm empty;
        return p ? *p : empty;
    }
};

TEST_P(AudioFileTest, ExistsAndDecodes) {
    std::ifstream f(pathOf(GetParam()), std::ios::binary);
    ASSERT_TRUE(f.good()) << pathOf(GetParam()) << " is missing";
    ASSERT_NE(decoded(GetParam()), nullptr) << Mix_GetError();
    EXPECT_GT(decoded(GetParam())->Frames(), 0u);
    if (GetParam().kind == Kind::Music) {
        Mix_Music* m = Mix_LoadMUS(pathOf(GetParam()).c_str());
        ASSERT_NE(m, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3);
        Mix_FreeMusic(m);
    }
}

TEST_P(AudioFileTest, LengthInRange) {
    const Pcm& p = Load();
    EXPECT_GE(p.Seconds(), GetParam().minSeconds);
    EXPECT_LE(p.Seconds(), GetParam().maxSeconds);
}

TEST_P(AudioFileTest, NotSilent) {
    const Pcm& p = Load();
    ASSERT_GT(p.Frames(), 0u);
    EXPECT_GT(db(peak(p, 0, long(p.Frames()))), -12.0);
    EXPECT_GT(db(rms(p, 0, long(p.Frames()))), -35.0);
}

TEST_P(AudioFileTest, DoesNotClip) {
    const Pcm& p = Load();
    EXPECT_LT(db(peak(p, 0, long(p.Frames()))), -0.5);
}

// ---- effects ----------------------------------------------------------

class EffectTest : public AudioFileTest {};

TEST_P(EffectTest, PeaksNearMinus3Dbfs) {
    const Pcm& p = Load();
    const double pk = db(peak(p, 0, long(p.Frames())));
    EXPECT_GT(pk, -4.5);
    EXPECT_LT(pk, -1.5);
}

TEST_P(EffectTest, StartsAtOnce) {
    // No leading silence: above -40 dBFS within the first 5 ms.
    const Pcm& p = Load();
    const long w = kRate * 5 / 1000;
    ASSERT_GT(long(p.Frames()), w);
    EXPECT_GT(db(peak(p, 0, w)), -40.0);
}

TEST_P(EffectTest, EndsWithoutClick) {
    // Faded out: the last 5 ms are near silence and the last sample is ~0.
    const Pcm& p = Load();
    const long n = long(p.Frames()), w = kRate * 5 / 1000;
    ASSERT_GT(n, w);
    EXPECT_LT(db(peak(p, n - w, n)), -50.0);
    EXPECT_LT(db(peak(p, n - 1, n)), -60.0);
}

TEST_P(EffectTest, SitsAboveTheMusic) {
    // The loudest 50 ms of an effect is well above the average music level.
    static double music = -1;
    if (music < 0) {
        music = 0;
        for (const AudioCase& m : kMusic) {
            const Pcm* q = decoded(m);
            ASSERT_NE(q, nullptr) << m.file;
            music = std::max(music, rms(*q, 0, long(q->Frames())));
        }
    }
    EXPECT_GT(db(loudestWindowRms(Load(), 0.05)), db(music) + 6.0);
}

// ---- music ------------------------------------------------------------

class MusicTest : public AudioFileTest {};

TEST_P(MusicTest, LoudnessMatchesTheOtherTunes) {
    const Pcm& p = Load();
    const double mine = db(rms(p, 0, long(p.Frames())));
    for (const AudioCase& other : kMusic) {
        const Pcm* q = decoded(other);
        ASSERT_NE(q, nullptr) << other.file;
        EXPECT_NEAR(mine, db(rms(*q, 0, long(q->Frames()))), 2.0) << "vs " << other.file;
    }
}

// The decoded file played end-to-start: no click, no gap, no level jump.
TEST_P(MusicTest, LoopSeamIsSeamless) {
    const Pcm& p = Load();
    const long n = long(p.Frames());
    ASSERT_GT(n, kRate);
    const long ms = kRate / 1000;

    // Click: the step from the last sample to the first is no bigger than
    // the steps the music itself makes right around it.
    const double seamStep = maxStep(p, n - 1, n);
    const double around = maxStep(p, n - 10 * ms, n + 10 * ms, 0);
    EXPECT_LE(seamStep, std::max(around, 0.01))
        << "step " << seamStep << " at the seam, nearby steps up to " << around;

    // Gap: no 5 ms window within 100 ms of the seam is much quieter than
    // the quietest 5 ms the tune has anywhere else (encoder padding shows
    // up as near-silence here).
    std::vector<double> windows;
    for (long f = 0; f + 5 * ms <= n; f += 5 * ms) windows.push_back(rms(p, f, f + 5 * ms));
    std::sort(windows.begin(), windows.end());
    const double quiet = windows[windows.size() / 100];
    for (long f = n - 100 * ms; f < n + 100 * ms; f += ms)
        ASSERT_GE(rms(p, f, f + 5 * ms), quiet * 0.5)
            << "near-silent 5 ms at " << (f - n) << " frames from the seam";

    // Level jump: the second before the seam and the one after it are
    // about as loud (a second, so single notes do not decide it).
    EXPECT_NEAR(db(rms(p, n - kRate, n)), db(rms(p, n, n + kRate)), 6.0);
}

// What the player hears: Mix_PlayMusic-style looping (loops = -1) started
// half a second before the end.  The mixer's output must run from the
// file's last samples straight into its first ones.
std::vector<Sint16> gCapture;
std::atomic<size_t> gCaptured{0};
std::atomic<bool> gStarted{false};

void capturePostMix(void*, Uint8* stream, int len) {
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    size_t count = size_t(len) / 2, i = 0;
    if (!gStarted) { // skip any silence before the music starts
        while (i < count && s[i] == 0) ++i;
        i &= ~size_t(1);
        if (i == count) return;
        gStarted = true;
    }
    size_t at = gCaptured;
    size_t take = std::min(count - i, gCapture.size() - at);
    std::copy(s + i, s + i + take, gCapture.begin() + long(at));
    gCaptured = at + take;
}

TEST_P(MusicTest, MixerLoopsStraightThroughTheSeam) {
    const Pcm& p = Load();
    const long n = long(p.Frames());
    ASSERT_GT(n, kRate);
    Mix_Music* m = Mix_LoadMUS(pathOf(GetParam()).c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();

    const double lead = 0.5;
    gCapture.assign(size_t(kRate) * kChannels, 0); // one second
    gCaptured = 0;
    gStarted = false;
    Mix_SetPostMix(capturePostMix, nullptr);
    ASSERT_EQ(Mix_FadeInMusicPos(m, -1, 0, double(n) / kRate - lead), 0) << Mix_GetError();
    const Uint32 t0 = SDL_GetTicks();
    while (gCaptured < gCapture.size() && SDL_GetTicks() - t0 < 30000) SDL_Delay(1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_FreeMusic(m);
    ASSERT_EQ(gCaptured.load(), gCapture.size()) << "the mixer stopped producing music";
    const Pcm got = FromS16(reinterpret_cast<const Uint8*>(gCapture.data()), gCapture.size() * 2);

    // Find where the file's first 2048 frames show up in the output.
    const long probe = 2048, frames = long(got.Frames());
    long seam = -1;
    for (long f = 0; f + probe <= frames && seam < 0; ++f) {
        bool same = true;
        for (long k = 0; k < probe && same; ++k)
            for (int ch = 0; ch < kChannels; ++ch)
                if (std::fabs(got.At(f + k, ch) - p.At(k, ch)) > 2.0f / 32768) {
                    same = false;
                    break;
                }
        if (same) seam = f;
    }
    ASSERT_GT(seam, long(0.1 * kRate)) << "the file's start never came round again";
    EXPECT_NEAR(double(seam) / kRate, lead, 0.05);

    // Just before that point the mixer played the file's last frames.
    double diff = 0;
    for (long k = 1; k <= 1024; ++k)
        for (int ch = 0; ch < kChannels; ++ch)
            diff = std::max(diff, double(std::fabs(got.At(seam - k, ch) - p.At(n - k, ch))));
    EXPECT_LT(diff, 0.01) << "the output before the seam is not the end of the file";

    // And nothing the mixer played jumps harder than the music itself does.
    EXPECT_LE(maxStep(got, 0, frames - 1), maxStep(p, 0, n - 1) + 0.01);
}

INSTANTIATE_TEST_SUITE_P(Effects, AudioFileTest, ::testing::ValuesIn(kEffects), caseName);
INSTANTIATE_TEST_SUITE_P(Music, AudioFileTest, ::testing::ValuesIn(kMusic), caseName);
INSTANTIATE_TEST_SUITE_P(Effects, EffectTest, ::testing::ValuesIn(kEffects), caseName);
INSTANTIATE_TEST_SUITE_P(Music, MusicTest, ::testing::ValuesIn(kMusic), caseName);

} // namespace

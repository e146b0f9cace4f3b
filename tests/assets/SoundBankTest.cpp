// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound bank, heard for real: each case runs the bank in a child process (the bank is a
// process-wide singleton and SDL is set up once per process) with SDL's disk driver, which
// writes the mixed output (S16 stereo at 44100 Hz) to a file. The child loads the effects
// through the game's loader, only drives the bank and notes stream positions of what it did;
// the parent reads the written samples.
#include "assets/SoundBank.h"

#include "assets/AssetLoader.h"
#include "assets/ScratchDir.h"
#include "support/Loading.h"
#include "support/TestPictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// What the bank asked SDL for when it opened the output, and what it got; recorded by the
// wrapper below.
SDL_AudioSpec requestedSpec{};
SDL_AudioSpec obtainedSpec{};

} // namespace

// Stands in for SDL's own function (SDL_mixer calls it by name) to see the buffer size the
// bank asks for, which SDL_mixer does not report.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowedChanges) {
    using Real = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    if (!real) return 0;
    if (desired) requestedSpec = *desired;
    const SDL_AudioDeviceID id = real(device, iscapture, desired, obtained, allowedChanges);
    if (id && obtained) obtainedSpec = *obtained;
    return id;
}

namespace {

using Bytes = std::vector<unsigned char>;

const int rate = 44100;
const long bufferFrames = 1024;
// How far behind the mixer the written file may be when the child notes a position: a
// buffer being mixed, one being written and what stdio still holds.
const long writeLag = 4 * bufferFrames;

// A 16-bit stereo WAV at 44100 Hz, both channels carrying the given frames.
Bytes wav(const std::vector<std::int16_t>& frames) {
    Bytes out;
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(v & 0xff);
        out.push_back(v >> 8);
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    const std::uint32_t dataBytes = std::uint32_t(frames.size() * 4);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(2);
    put32(rate);
    put32(rate * 4);
    put16(4);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (std::int16_t s : frames) {
        put16(std::uint16_t(s));
        put16(std::uint16_t(s));
    }
    return out;
}

// A level held constant after a short lead-in at another level. Voices of such a sound sum
// to a level that tells how many play, and the lead-in marks where each one starts.
std::vector<std::int16_t> steps(long leadFrames, int leadLevel, long frames, int level) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames),
                                  static_cast<std::int16_t>(level));
    for (long i = 0; i < leadFrames; ++i) out[std::size_t(i)] = std::int16_t(leadLevel);
    return out;
}

std::vector<std::int16_t> sine(long frames, double hz, int amplitude) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    for (long i = 0; i < frames; ++i)
        out[std::size_t(i)] = std::int16_t(amplitude * std::sin(2 * M_PI * hz * double(i) / rate));
    return out;
}

// Sound files that must load as nothing.
struct BadSound {
    const char* name;
    bool write; // false: left missing
    Bytes bytes;
};

std::vector<BadSound> badSounds() {
    const Bytes good = wav(steps(0, 0, 4410, 1000));
    Bytes wrongFormat = good;
    wrongFormat[20] = 0x34; // format tag 0x1234: no such encoding
    wrongFormat[21] = 0x12;
    Bytes noChannels = good;
    noChannels[22] = 0; // zero channels
    const std::string text = "not a sound at all\n";
    Bytes cutData = good;
    cutData.resize(cutData.size() / 2); // the data chunk claims twice what is there
    return {
        {"missing", false, {}},
        {"empty", true, {}},
        {"cut in the header", true, Bytes(good.begin(), good.begin() + 20)},
        {"unknown encoding", true, wrongFormat},
        {"zero channels", true, noChannels},
        {"text", true, Bytes(text.begin(), text.end())},
        {"cut in the data", true, cutData},
    };
}

bool haveLame() { return std::system("command -v lame >/dev/null 2>&1") == 0; }

// Encodes frames to MP3 at path with lame; false when that cannot be done here.
bool writeMp3(const std::string& path, const std::vector<std::int16_t>& frames) {
    if (!haveLame()) return false;
    writeFile("mp3-source.wav", wav(frames));
    const std::string command = "lame --quiet -b 128 mp3-source.wav '" + path + "'";
    return std::system(command.c_str()) == 0;
}

// ---- in the child ------------------------------------------------------------------------

std::string outputPath() { return (std::filesystem::current_path() / "out.raw").string(); }

void useDiskAudio() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    const std::string path = outputPath();
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY"); // real-time pacing
}

long framesWritten() {
    struct stat st {};
    if (stat("out.raw", &st) != 0) return 0;
    return long(st.st_size / 4);
}

extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

// Ends the child without the parent's exit handlers (its GL window is not the child's to
// close, and closing it after fork hangs), but with the leak check where the build has one.
[[noreturn]] void finishChild(int code) {
    if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0) code = 23;
    std::_Exit(code);
}

// Waits for the output to reach a length; gives up (exit 3) if it never does.
void waitForFrames(long frames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (framesWritten() < frames) {
        if (std::chrono::steady_clock::now() > deadline) finishChild(3);
        usleep(2000);
    }
}

void waitFrames(long frames) { waitForFrames(framesWritten() + frames); }

void note(const std::string& key, long value) {
    std::ofstream("events.txt", std::ios::app) << key << ' ' << value << '\n';
}

// ---- in the parent -----------------------------------------------------------------------

std::map<std::string, long> events() {
    std::map<std::string, long> out;
    std::ifstream in("events.txt");
    std::string key;
    long value = 0;
    while (in >> key >> value) out[key] = value;
    return out;
}

// The left channel of every written frame; the right must match it.
std::vector<int> writtenLevels() {
    const Bytes raw = readFile("out.raw");
    std::vector<int> levels;
    int mismatches = 0;
    for (std::size_t i = 0; i + 3 < raw.size(); i += 4) {
        const int left = std::int16_t(raw[i] | (raw[i + 1] << 8));
        const int right = std::int16_t(raw[i + 2] | (raw[i + 3] << 8));
        if (left != right) ++mismatches;
        levels.push_back(left);
    }
    EXPECT_EQ(mismatches, 0) << "left and right differ";
    return levels;
}

long firstNonZero(const std::vector<int>& levels, long from = 0) {
    for (long i = std::max(from, 0L); i < long(levels.size()); ++i)
        if (levels[std::size_t(i)] != 0) return i;
    return -1;
}

long lastNonZero(const std::vector<int>& levels) {
    for (long i = long(levels.size()) - 1; i >= 0; --i)
        if (levels[std::size_t(i)] != 0) return i;
    return -1;
}

// Frames in [from, to) whose level is not `level`.
long framesOtherThan(const std::vector<int>& levels, long from, long to, int level) {
    long count = 0;
    for (long i = std::max(from, 0L); i < std::min(to, long(levels.size())); ++i)
        if (levels[std::size_t(i)] != level) ++count;
    return count;
}

long silentFrames(const std::vector<int>& levels, long from, long to) {
    long count = 0;
    for (long i = std::max(from, 0L); i < std::min(to, long(levels.size())); ++i)
        if (levels[std::size_t(i)] == 0) ++count;
    return count;
}

// Starts of the runs of frames at the given level.
std::vector<long> runStarts(const std::vector<int>& levels, int level) {
    std::vector<long> out;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == level && (i == 0 || levels[i - 1] != level)) out.push_back(long(i));
    return out;
}

} // namespace

// ---- effects -----------------------------------------------------------------------------

namespace {

const long effectFrames = rate / 2; // 0.5 s
const long effectLead = 441;        // 10 ms at half level mark each start
const int effectLevel = 1000;

[[noreturn]] void runFivePlaysOfOneId() {
    useDiskAudio();
    SoundBank& bank = SoundBank::instance();
    loadAsTheGameDoes(0);
    note("open", bank.open);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    note("frequency", frequency);
    note("format", format);
    note("channels", channels);
    note("requestedFrames", requestedSpec.samples);
    note("obtainedFrames", obtainedSpec.samples);

    for (int i = 0; i < 4; ++i) bank.play(1);
    // All four are sounding well before a fifth request comes.
    waitFrames(rate / 8);
    note("fifth", framesWritten());
    bank.play(1);
    waitFrames(effectFrames + 2 * writeLag);
    finishChild(0);
}

} // namespace

TEST(SoundBank, OneIdSoundsAtMostFourTimesAtOnceAndAFifthRequestRestartsTheOldest) {
    ScratchDir dir;
    writeFile("audio/slap.wav", wav(steps(effectLead, effectLevel / 2, effectFrames, effectLevel)));
    EXPECT_EXIT(runFivePlaysOfOneId(), ::testing::ExitedWithCode(0), "");
    std::map<std::string, long> e = events();

    EXPECT_EQ(e["open"], 1);
    EXPECT_EQ(e["frequency"], 44100);
    EXPECT_EQ(e["format"], AUDIO_S16SYS);
    EXPECT_EQ(e["channels"], 2);
    EXPECT_GT(e["requestedFrames"], 0);
    EXPECT_LE(e["requestedFrames"], bufferFrames);
    EXPECT_GT(e["obtainedFrames"], 0);
    EXPECT_LE(e["obtainedFrames"], bufferFrames);

    const std::vector<int> levels = writtenLevels();
    const long start = firstNonZero(levels);
    ASSERT_GE(start, 0) << "nothing was heard";
    int loudest = 0;
    for (int level : levels) loudest = std::max(loudest, level);
    EXPECT_EQ(loudest, 4 * effectLevel) << "four voices at once, never five";

    // The fifth request starts a voice from the beginning while three others still play:
    // three full levels and one lead-in.
    const long fifthCalled = e["fifth"];
    long fifth = -1;
    for (long i = std::max(start + 3 * bufferFrames, fifthCalled); i < long(levels.size()); ++i)
        if (levels[std::size_t(i)] == 3 * effectLevel + effectLevel / 2) {
            fifth = i;
            break;
        }
    ASSERT_GE(fifth, 0) << "the fifth request was not heard";
    EXPECT_LE(fifth, fifthCalled + writeLag);
    EXPECT_EQ(framesOtherThan(levels, fifth, fifth + effectLead, 3 * effectLevel + effectLevel / 2),
              0);
    EXPECT_EQ(levels[std::size_t(fifth + effectLead)], 4 * effectLevel);

    // Once the first four have ended the fifth sounds alone, for its whole length.
    const long end = lastNonZero(levels);
    EXPECT_EQ(end + 1 - fifth, effectFrames);
    EXPECT_EQ(framesOtherThan(levels, start + effectFrames + writeLag, end + 1, effectLevel), 0);
}

namespace {

[[noreturn]] void runEffectsAmongBrokenFiles(int brokenCount, int wavId, int mp3Id) {
    useDiskAudio();
    SoundBank& bank = SoundBank::instance();
    loadAsTheGameDoes(0);
    for (int id = 0; id < soundIdCount; ++id)
        note("loaded" + std::to_string(id), bank.samples[id] != nullptr);

    // Nothing of this may sound.
    for (int id = 0; id <= brokenCount; ++id) bank.play(id);
    for (int id : {-1, soundIdCount, 1000, INT_MIN, INT_MAX}) bank.play(id);
    waitFrames(rate / 4);
    note("wav", framesWritten());
    bank.play(wavId);
    waitFrames(effectFrames + writeLag);
    if (mp3Id > 0) {
        note("mp3", framesWritten());
        bank.play(mp3Id);
        waitFrames(effectFrames + writeLag);
    }
    finishChild(0);
}

} // namespace

TEST(SoundBank, BrokenEffectFilesAndIdsOutsideTheTableStaySilentWhileTheRestPlay) {
    ScratchDir dir;
    // Ids 1 to n hold the broken files, the next a WAV and the one after an MP3 when one
    // can be made here; the rest are missing.
    const std::vector<BadSound> bad = badSounds();
    const int brokenCount = int(bad.size());
    const int wavId = brokenCount + 1, mp3Id = brokenCount + 2;
    ASSERT_LT(mp3Id, soundIdCount);
    for (int i = 0; i < brokenCount; ++i)
        if (bad[std::size_t(i)].write) writeFile(soundPaths[i + 1], bad[std::size_t(i)].bytes);
    writeFile(soundPaths[wavId], wav(steps(0, 0, effectFrames, effectLevel)));
    const bool withMp3 = writeMp3(soundPaths[mp3Id], sine(effectFrames, 440, 8000));

    EXPECT_EXIT(runEffectsAmongBrokenFiles(brokenCount, wavId, withMp3 ? mp3Id : 0),
                ::testing::ExitedWithCode(0), "");
    std::map<std::string, long> e = events();
    EXPECT_EQ(e["loaded0"], 0) << "id 0 is never loaded";
    for (int i = 0; i < brokenCount; ++i)
        EXPECT_EQ(e["loaded" + std::to_string(i + 1)], 0) << bad[std::size_t(i)].name;
    EXPECT_EQ(e["loaded" + std::to_string(wavId)], 1) << "WAV";
    if (withMp3) {
        EXPECT_EQ(e["loaded" + std::to_string(mp3Id)], 1) << "MP3";
    }
    for (int id = mp3Id + 1; id < soundIdCount; ++id)
        EXPECT_EQ(e["loaded" + std::to_string(id)], 0) << id;

    const std::vector<int> levels = writtenLevels();
    const long wav = e["wav"];
    EXPECT_EQ(firstNonZero(levels), firstNonZero(levels, wav)) << "something sounded too early";
    const long wavStart = firstNonZero(levels, wav);
    ASSERT_GE(wavStart, 0) << "the good effect was not heard";
    EXPECT_LE(wavStart, wav + writeLag);
    EXPECT_EQ(framesOtherThan(levels, wavStart, wavStart + effectFrames, effectLevel), 0);
    if (withMp3) {
        const long mp3 = e["mp3"];
        const long mp3Start = firstNonZero(levels, mp3);
        ASSERT_GE(mp3Start, 0) << "the MP3 effect was not heard";
        EXPECT_LE(mp3Start, mp3 + writeLag + 2000); // the encoder adds a little silence first
    } else {
        std::printf("lame is not installed: the MP3 effect was not tried\n");
    }
}

TEST(SoundHeader, OnlyWaveAndMp3ReachTheMixer) {
    // The first bytes decide, before SDL2_mixer sees the file: its MIDI, Ogg and other
    // loaders can take seconds over a damaged file.
    const std::string midi = std::string("MThd\0\0\0\x06\0\x01\0\x01\x01\xe0MTrk", 18);
    const Bytes goodWave = wav(steps(0, 0, 441, 1000));
    Bytes riffNotWave = goodWave;
    std::copy_n("AVI ", 4, riffNotWave.begin() + 8); // the form type, after "RIFF" and the size
    // The channel count, after the format tag: 8 is the most SDL plays, and it keeps the count
    // in a byte, where 6912 (0x1b00) becomes 0 and its music streaming divides by it.
    const auto withChannels = [&goodWave](unsigned channels) {
        Bytes b = goodWave;
        b[22] = Uint8(channels & 0xff);
        b[23] = Uint8(channels >> 8);
        return b;
    };
    // The sample rate, after the channels: SDL's resampler overflows its sizes far outside
    // the rates real audio uses.
    const auto withRate = [&goodWave](Uint32 rate) {
        Bytes b = goodWave;
        for (int i = 0; i < 4; ++i) b[24 + i] = Uint8(rate >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        bool usable;
    };
    const Case cases[] = {
        {"WAVE", goodWave, true},
        {"MP3 frame", {0xff, 0xfb, 0x90, 0x64, 0, 0}, true},
        {"MP3 with an ID3 tag", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}, true},
        {"MIDI", Bytes(midi.begin(), midi.end()), false},
        {"Ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, false},
        {"FLAC", {'f', 'L', 'a', 'C', 0, 0, 0, 0x22}, false},
        {"RIFF but not WAVE", riffNotWave, false},
        {"WAVE, 8 channels", withChannels(8), true},
        {"WAVE, 9 channels", withChannels(9), false},
        {"WAVE, 6912 channels", withChannels(0x1b00), false},
        {"WAVE at 3 Hz", withRate(3), false},
        {"WAVE at 8 kHz", withRate(8000), true},
        {"WAVE at 768 kHz", withRate(768000), true},
        {"WAVE at 15.8 MHz", withRate(15800000), false},
        {"MP3 sync with a reserved layer", {0xff, 0xf9, 0x90, 0x64}, false},
        {"MP3 sync with a reserved bit rate", {0xff, 0xfb, 0xf0, 0x64}, false},
        {"MP3 sync with a reserved sample rate", {0xff, 0xfb, 0x9c, 0x64}, false},
        {"text", {'h', 'e', 'l', 'l', 'o'}, false},
        {"two bytes", {0xff, 0xfb}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundHeaderUsable(c.bytes.data(), c.bytes.size()), c.usable) << c.what;
}

// ---- music -------------------------------------------------------------------------------

namespace {

const long musicFrames = rate / 2; // 0.5 s a loop
const long musicLead = 441;        // marks the start of every pass through the file
const int musicLeadLevel = 700;
const int musicLevel = 3000;

[[noreturn]] void runMusic(bool withMp3) {
    useDiskAudio();
    SoundBank& bank = SoundBank::instance();
    loadAsTheGameDoes(0);
    note("first", framesWritten());
    bank.playMusic("./audio/music.wav");
    waitFrames(2 * musicFrames + musicFrames / 2 + writeLag);

    // Play it again half-way through a pass, well away from where a loop would begin anew.
    const std::vector<int> levels = writtenLevels();
    const long start = firstNonZero(levels);
    if (start < 0) finishChild(4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline) finishChild(3);
        const long phase = (framesWritten() - start) % musicFrames;
        if (phase > musicFrames * 3 / 10 && phase < musicFrames * 5 / 10) break;
        usleep(1000);
    }
    note("again", framesWritten());
    bank.playMusic("./audio/music.wav");
    waitFrames(musicFrames + musicFrames / 2);

    // Files that cannot be played: silence until the next call.
    const char* broken[] = {"./audio/none.wav", "./audio/empty.wav", "./audio/text.wav",
                            "./audio/cut.wav", "./audio/wrong.wav"};
    note("broken", framesWritten());
    for (const char* path : broken) {
        bank.playMusic(path);
        note(std::string("loaded:") + path, bank.music != nullptr);
        waitFrames(rate / 20);
    }
    note("good", framesWritten());
    bank.playMusic("./audio/music.wav");
    waitFrames(musicFrames / 2);
    if (withMp3) {
        note("mp3", framesWritten());
        bank.playMusic("./audio/music.mp3");
        waitFrames(musicFrames);
    }
    note("end", framesWritten());
    finishChild(0);
}

} // namespace

TEST(SoundBank, MusicLoopsForEverRestartsOnEveryCallAndBrokenFilesLeaveSilence) {
    ScratchDir dir;
    writeFile("audio/music.wav", wav(steps(musicLead, musicLeadLevel, musicFrames, musicLevel)));
    for (const BadSound& b : badSounds()) {
        const std::string name = b.name;
        if (name == "empty") writeFile("audio/empty.wav", b.bytes);
        if (name == "cut in the header") writeFile("audio/cut.wav", b.bytes);
        if (name == "unknown encoding") writeFile("audio/wrong.wav", b.bytes);
        if (name == "text") writeFile("audio/text.wav", b.bytes);
    }
    const bool withMp3 = writeMp3("audio/music.mp3", sine(musicFrames, 330, 8000));

    EXPECT_EXIT(runMusic(withMp3), ::testing::ExitedWithCode(0), "");
    std::map<std::string, long> e = events();
    const std::vector<int> levels = writtenLevels();

    // Before the second call: pass after pass of the file, back to back.
    const long again = e["again"];
    std::vector<long> passes;
    for (long s : runStarts(levels, musicLeadLevel))
        if (s < again) passes.push_back(s);
    ASSERT_GE(passes.size(), 3u) << "the music did not go on past the end of its file";
    EXPECT_LE(passes[0], e["first"] + writeLag);
    for (std::size_t i = 1; i < passes.size(); ++i)
        EXPECT_EQ(passes[i] - passes[i - 1], musicFrames) << "pass " << i;
    EXPECT_EQ(silentFrames(levels, passes[0], again), 0);

    // The second call starts the file from its beginning at once, off the old rhythm, and it
    // loops from there.
    long restart = -1, next = -1;
    for (long s : runStarts(levels, musicLeadLevel)) {
        if (s < again) continue;
        if (restart < 0)
            restart = s;
        else if (next < 0)
            next = s;
    }
    ASSERT_GE(restart, 0);
    EXPECT_LE(restart, again + writeLag);
    const long phase = (restart - passes[0]) % musicFrames;
    EXPECT_GT(phase, musicFrames / 10);
    EXPECT_LT(phase, musicFrames * 9 / 10);
    EXPECT_EQ(next - restart, musicFrames);
    const long broken = e["broken"];
    EXPECT_EQ(silentFrames(levels, passes[0], broken), 0);

    // Broken files: the old music stops and nothing sounds until a good file is played.
    for (const char* path : {"./audio/none.wav", "./audio/empty.wav", "./audio/text.wav",
                             "./audio/cut.wav", "./audio/wrong.wav"})
        EXPECT_EQ(e[std::string("loaded:") + path], 0) << path;
    const long good = e["good"];
    EXPECT_EQ(firstNonZero(levels, broken + writeLag), firstNonZero(levels, good))
        << "something sounded after a broken music file";
    const long resumed = firstNonZero(levels, good);
    ASSERT_GE(resumed, 0) << "music did not come back";
    EXPECT_LE(resumed, good + writeLag);
    EXPECT_EQ(levels[std::size_t(resumed)], musicLeadLevel) << "not from the beginning";

    if (withMp3) {
        const long mp3 = e["mp3"];
        long heard = 0;
        for (long i = mp3 + writeLag + 2000; i < e["end"] && i < long(levels.size()); ++i)
            if (std::abs(levels[std::size_t(i)]) > 1000) ++heard;
        EXPECT_GT(heard, musicFrames / 4) << "MP3 music was not heard";
    } else {
        std::printf("lame is not installed: MP3 music was not tried\n");
    }
}

// ---- mute --------------------------------------------------------------------------------

namespace {

[[noreturn]] void runMuted() {
    useDiskAudio();
    SoundBank& bank = SoundBank::instance();
    bank.setMuted(true); // before the output opens, as a key pressed during loading
    loadAsTheGameDoes(0);
    bank.playMusic("./audio/music.wav");
    bank.play(1);
    waitFrames(rate / 4);
    note("unmuted", framesWritten());
    bank.setMuted(false);
    bank.play(1);
    waitFrames(rate / 4);
    note("muted", framesWritten());
    bank.setMuted(true);
    bank.play(1);
    waitFrames(rate / 4);
    note("end", framesWritten());
    note("music", bank.music != nullptr);
    finishChild(0);
}

} // namespace

TEST(SoundBank, MutedMusicAndEffectsPlayOnUnheardUntilTheMuteIsLifted) {
    ScratchDir dir;
    const int musicLevel = 500;
    writeFile("audio/music.wav", wav(steps(0, 0, rate / 10, musicLevel)));
    writeFile(soundPaths[1], wav(steps(0, 0, effectFrames, effectLevel)));
    EXPECT_EXIT(runMuted(), ::testing::ExitedWithCode(0), "");
    std::map<std::string, long> e = events();
    ASSERT_EQ(e["music"], 1);
    const std::vector<int> levels = writtenLevels();
    const long unmuted = e["unmuted"], muted = e["muted"], end = e["end"];
    EXPECT_EQ(firstNonZero(levels), firstNonZero(levels, unmuted)) << "heard while muted";
    // Lifted: the music that went on meanwhile and the new effect, with the first effect
    // too while it lasts.
    long unheard = 0;
    for (long i = unmuted + writeLag; i < muted && i < long(levels.size()); ++i) {
        const int level = levels[std::size_t(i)];
        if (level != musicLevel + effectLevel && level != musicLevel + 2 * effectLevel) ++unheard;
    }
    EXPECT_EQ(unheard, 0);
    // Muted again: silence, the effect still sounding unheard.
    EXPECT_EQ(silentFrames(levels, muted + writeLag, end),
              std::min(end, long(levels.size())) - (muted + writeLag));
}

// ---- no output ---------------------------------------------------------------------------

namespace {

[[noreturn]] void runWithoutOutput(const char* driver, const char* diskFile) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (diskFile) setenv("SDL_DISKAUDIOFILE", diskFile, 1);
    SoundBank& bank = SoundBank::instance();
    loadAsTheGameDoes(0);
    stopLoading();
    loadAsTheGameDoes(0); // a second try changes nothing either
    int loaded = 0;
    for (Mix_Chunk* sample : bank.samples) loaded += sample != nullptr;
    for (int id = -1; id <= soundIdCount; ++id) bank.play(id);
    bank.playMusic("./audio/music.wav");
    bank.playMusic("./audio/music.wav");
    note("open", bank.open);
    note("loaded", loaded);
    note("music", bank.music != nullptr);
    finishChild(0);
}

} // namespace

TEST(SoundBank, WithoutAnOutputTheBankIsSilentAndSafeToCall) {
    struct Case {
        const char* name;
        const char* driver;
        const char* diskFile;
    };
    const Case cases[] = {
        {"no such driver", "no-such-audio-driver", nullptr},
        {"the output cannot be opened", "disk", "/nonexistent-directory/out.raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeFile("audio/slap.wav", wav(steps(0, 0, 4410, 1000)));
        writeFile("audio/music.wav", wav(steps(0, 0, 4410, 1000)));
        EXPECT_EXIT(runWithoutOutput(c.driver, c.diskFile), ::testing::ExitedWithCode(0), "");
        std::map<std::string, long> e = events();
        ASSERT_EQ(e.count("open"), 1u) << "the child did not get through";
        EXPECT_EQ(e["open"], 0);
        EXPECT_EQ(e["loaded"], 0);
        EXPECT_EQ(e["music"], 0);
    }
}

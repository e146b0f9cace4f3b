// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Starts a new game as the game does (newGame: the baby stage, on the title), on sprite slots
// that hold recognisable ids (1000 + slot) and draw nothing, with the clip library rebuilt
// from them and the random numbers seeded alike every time. Returns false when there is no
// display.
bool resetGame();

// Gives a sprite slot a picture of one opaque colour (0xRRGGBB), drawable for real.
void paintSlot(int slot, std::uint32_t rgb);

// A drawable sprite of a w x h RGBA picture, top row first, sampled without smoothing.
int makeTestSprite(const unsigned char* rgba, int w, int h);

// Sprite id that resetGame gives a slot.
inline int fakeSpriteId(int slot) { return 1000 + slot; }

#define REQUIRE_GAME()                                                                             \
    do {                                                                                           \
        if (!resetGame()) GTEST_SKIP() << "no display";                                            \
    } while (0)

// The game's own SoundBank, opened on SDL's silent output. Every effect id holds a long
// silence of its own, so an effect the game starts keeps sounding, by id, until
// forgetSounds. Short silences stand in for the stages' music under ./audio/ where the
// working directory has none. False when no audio output can be had.
bool openQuietSoundBank();
// Stops every effect.
void forgetSounds();
// The effect ids sounding now, ascending.
std::vector<int> soundsHeard();
// The file name (without folder) of the music streaming now, or "".
std::string musicPlaying();

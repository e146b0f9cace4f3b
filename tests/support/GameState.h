#pragma once
#include <cstdint>

// Puts every process-wide object of the game back as start-up leaves it before the first
// stage: fresh children, empty bar and rule book, no fade, no gun. Sprite slots hold
// recognisable ids (1000 + slot) that draw nothing, and the clip library is rebuilt from them.
// Returns false when there is no display.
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

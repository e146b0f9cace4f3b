// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child/Random.h"

#include <ctime>

namespace {

bool seeded = false;
unsigned state = 0;

// The classic 15-bit linear congruential generator: values 0 to 32767. Taken modulo 10000
// the low values come slightly more often, which the game's feel was tuned with.
int nextRandom() {
    state = state * 214013u + 2531011u;
    return int((state >> 16) & 0x7fff);
}

} // namespace

void seedRandom(unsigned seed) {
    state = seed;
    seeded = true;
}

float randomBetween(float lo, float hi) {
    if (!seeded) seedRandom(unsigned(std::time(nullptr)));
    const int r = nextRandom() % 10000;
    return float(r * 0.0001 * (hi - lo) + lo);
}

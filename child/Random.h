// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A value from lo (inclusive) towards hi in 10000 steps. The first call seeds the generator
// from the calendar time unless seedRandom came first.
float randomBetween(float lo, float hi);

// Makes the sequence repeatable.
void seedRandom(unsigned seed);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child/Wave.h"

#include <cmath>

// Gives the face its scale and angle curves: two constants and two sine shapes, each depending
// only on t.
float waveZero(float) { return 0; }
float waveOne(float) { return 1; }
float waveSway(float t) { return float(15 * std::sin(0.5 * t)); }
float waveSob(float t) {
    return float(1.25 + 0.25 * std::sin(5.0 * t) + 0.05 * std::sin(17.0 * t));
}

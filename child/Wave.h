// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A face wave: the face's angle (degrees) or scale as a function of the child's clock.
using WaveFunction = float (*)(float t);

float waveZero(float t);
float waveOne(float t);
float waveSway(float t); // swings between -15 and 15 degrees
float waveSob(float t);  // trembles between 0.95 and 1.55

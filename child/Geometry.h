// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

double distanceSquared(double x1, double y1, double x2, double y2);
double distanceBetween(double x1, double y1, double x2, double y2);

// Scales (a, b, c) to unit length; a zero vector stays zero.
void normalise(float& a, float& b, float& c);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child/Geometry.h"

#include <cmath>

double distanceSquared(double x1, double y1, double x2, double y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

double distanceBetween(double x1, double y1, double x2, double y2) {
    return std::sqrt(distanceSquared(x1, y1, x2, y2));
}

void normalise(float& a, float& b, float& c) {
    const float length = std::sqrt(a * a + b * b + c * c);
    if (length == 0) return; // no direction: dividing would give NaN
    const float scale = 1 / length;
    a *= scale;
    b *= scale;
    c *= scale;
}

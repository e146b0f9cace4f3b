// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeyPointer.h"

#include <cmath>

namespace {

float clampTo(float v, float low, float high) { return v < low ? low : v > high ? high : v; }

// -1, 0 or 1 on each axis for a set of held directions; opposite keys cancel.
WorldPoint heading(int held) {
    return {float(bool(held & DirectionRight)) - float(bool(held & DirectionLeft)),
            float(bool(held & DirectionUp)) - float(bool(held & DirectionDown))};
}

// The stick's push, with a round dead zone: past it the reach is rescaled to 0..1 and squared,
// fine near the middle, and the same in every direction, diagonals too.
WorldPoint stickResponse(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    const float reach =
        (std::fmin(length, 1.0f) - KeyPointer::padDeadZone) / (1 - KeyPointer::padDeadZone);
    if (reach <= 0) return {0, 0};
    const float scale = reach * reach / length;
    return {x * scale, y * scale};
}

// How far a glide has gone after a key has been held t seconds: nothing before the delay,
// then a speed rising evenly from the start speed to the top one, then the top one.
float glideDistance(float t) {
    const float gliding = t - KeyPointer::glideDelay;
    if (gliding <= 0) return 0;
    const float rising = std::fmin(gliding, KeyPointer::speedUpTime);
    const float rise = (KeyPointer::topSpeed - KeyPointer::startSpeed) / KeyPointer::speedUpTime;
    return KeyPointer::startSpeed * rising + 0.5f * rise * rising * rising +
           KeyPointer::topSpeed * (gliding - rising);
}

} // namespace

WorldPoint clampToPicture(WorldPoint p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {0, 37.5f};
    return {clampTo(p.x, -50, 50), clampTo(p.y, 0, 75)};
}

WorldPoint pressDirection(KeyPointer& keys, int direction, WorldPoint at) {
    if (keys.held & direction) return at;
    if (!keys.held) keys.heldFor = 0;
    keys.held |= direction;
    const WorldPoint d = heading(direction);
    const float step = KeyPointer::step * (keys.fine ? KeyPointer::fineScale : 1);
    return clampToPicture({at.x + d.x * step, at.y + d.y * step});
}

void releaseDirection(KeyPointer& keys, int direction) {
    keys.held &= ~direction;
    if (!keys.held) keys.heldFor = 0;
}

void setPadStick(KeyPointer& keys, float x, float y) {
    keys.padX = std::isfinite(x) ? clampTo(x, -1, 1) : 0;
    keys.padY = std::isfinite(y) ? clampTo(y, -1, 1) : 0;
}

WorldPoint stepKeyPointer(KeyPointer& keys, WorldPoint at, float dt) {
    if (!(dt > 0)) return at;
    const float scale = keys.fine ? KeyPointer::fineScale : 1;
    const WorldPoint stick = stickResponse(keys.padX, keys.padY);
    float dx = stick.x * KeyPointer::padSpeed * dt;
    float dy = stick.y * KeyPointer::padSpeed * dt;
    if (keys.held) {
        // The path's own length over this frame: the same at any frame rate.
        const float along = glideDistance(keys.heldFor + dt) - glideDistance(keys.heldFor);
        keys.heldFor += dt;
        const WorldPoint d = heading(keys.held);
        if (along > 0 && (d.x != 0 || d.y != 0)) {
            // A diagonal is no faster than a straight line.
            const float norm = along / std::sqrt(d.x * d.x + d.y * d.y);
            dx += d.x * norm;
            dy += d.y * norm;
        }
    }
    if (dx == 0 && dy == 0) return at;
    return clampToPicture({at.x + dx * scale, at.y + dy * scale});
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "app/Camera.h"

// The pointer moved by keys or a pad's stick, as an operating system's mouse keys move it: a
// tap is one step, taken at once; a key held on glides, a little faster the longer it is
// held; Shift makes both fine. The pointer is shared with the mouse: every step starts from
// wherever the pointer is, so the two mix freely.
enum KeyDirection : int {
    DirectionLeft = 1,
    DirectionRight = 2,
    DirectionDown = 4,
    DirectionUp = 8
};

struct KeyPointer {
    int held = 0;             // KeyDirection bits of the keys (or d-pad) down
    bool fine = false;        // Shift is down
    float heldFor = 0;        // seconds since a direction went down with none before it
    float padX = 0, padY = 0; // a pad's stick, -1..1 each, y up

    static constexpr float step = 1;           // world units per tap
    static constexpr float fineScale = 0.25f;  // Shift: steps and speeds this much
    static constexpr float glideDelay = 0.3f;  // a key held this long starts to glide
    static constexpr float startSpeed = 15;    // world units a second, as the glide starts
    static constexpr float topSpeed = 60;      // reached after speedUpTime of gliding
    static constexpr float speedUpTime = 1.5f; // seconds
    static constexpr float padSpeed = 60;      // the stick pushed all the way
    static constexpr float padDeadZone = 0.2f; // a resting stick is seldom at 0
};

// Inside the picture: x from -50 to 50, y from 0 to 75.
WorldPoint clampToPicture(WorldPoint p);
// A direction went down: the pointer takes its one step from `at` (no step for a key already
// down, as a held key's repeats are).
WorldPoint pressDirection(KeyPointer& keys, int direction, WorldPoint at);
void releaseDirection(KeyPointer& keys, int direction);
// The stick's position; out-of-range or broken values count as the stick at rest.
void setPadStick(KeyPointer& keys, float x, float y);
// Held keys and the stick carry the pointer on from `at` by dt seconds.
WorldPoint stepKeyPointer(KeyPointer& keys, WorldPoint at, float dt);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child/Child.h"

#include "anim/AnimLibrary.h"
#include "child/Geometry.h"
#include "child/Random.h"

// Moves and animates the child, lets its meters drift and answers hit tests. An update first
// places a walking child, then evaluates the face waves on the clock, advances both clips and
// finally drifts the meters. Outside the finale, reaching a walk target calls chooseTarget, which
// picks the next one and starts the matching walk clip. The inner child copies its place from the
// global child and stops after its sway, so its clips and meters stay untouched.
const int moodOrder[4] = {1, 0, 2, 3};

Child::Child(bool inner) : isInner(inner) {
    if (!isInner) return;
    size = 30;
    stageKind = Baby;
    faceAngleWave = waveSway;
}

namespace {

// Hands a finished clip's last picture to the still sprite, or restarts a looping one.
void advanceLayer(AnimClip*& clip, int& stillSprite, float dt) {
    if (!clip) return;
    clip->advance(dt);
    if (!clip->finished) return;
    if (clip->loops) {
        clip->restart();
        return;
    }
    // clip refers to the child's own pointer, so clearing it makes draw show this sprite from now
    // on.
    stillSprite = clip->frames.back().sprite;
    clip = nullptr;
}

} // namespace

void Child::update(float dt) {
    if (isInner) {
        x = child.x;
        y = child.y + 8;
        size = child.size * 0.8f;
    } else if (targetX != -1 || targetY != -1) {
        float dx = targetX - x, dy = targetY - y, dz = 0;
        normalise(dx, dy, dz);
        x += dx * walkSpeed * dt;
        y += dy * walkSpeed * dt;
        if (distanceSquared(x, y, targetX, targetY) < 1 && stageKind != Finale) chooseTarget();
        // Higher up the room is further away: 55 units at the front, 15 at the back.
        if (stageKind != Baby) size = ((29.68f - y) * 0.03369272f * 2 + 0.75f) * 20;
    }

    clock += dt;
    if (isInner) {
        faceAngle = waveSway(clock);
        faceScale = 1;
        return;
    }
    faceAngle = faceAngleWave(clock);
    faceScale = faceScaleWave(clock);

    advanceLayer(bodyClip, bodySprite, dt);
    advanceLayer(faceClip, faceSprite, dt);

    for (int k : moodOrder) {
        // A rate of -0.02 with spread 0.1 drifts between -0.018 and -0.02 a second; spread 0 gives
        // the exact rate.
        const float lo = (1 - moodSpread[k]) * moodRate[k];
        mood[k] += dt * randomBetween(lo, moodRate[k]);
    }
    clampMeters(mood);
}

void clampMeters(float mood[4]) {
    for (int k : moodOrder) {
        if (mood[k] > 1) mood[k] = 1;
        if (mood[k] < 0) mood[k] = 0;
    }
}

void Child::chooseTarget() {
    if (stageKind == Finale) {
        targetX = -10;
        targetY = 20;
        bodyClip = &animLibrary->teenWalkLeftClip;
        bodyClip->restart();
        return;
    }
    targetX = randomBetween(-31.64f, 10.84f);
    // The back right corner is furniture.
    targetY = targetX < 0.78f ? randomBetween(0, 29.68f) : randomBetween(0, 10.84f);
    if (stageKind == Tween)
        bodyClip = targetX < x ? &animLibrary->tweenWalkLeftClip : &animLibrary->tweenWalkRightClip;
    if (stageKind == Teen)
        bodyClip = targetX < x ? &animLibrary->teenWalkLeftClip : &animLibrary->teenWalkRightClip;
    // The library's clip keeps its progress between walks, so a new walk has to rewind it.
    if (bodyClip) bodyClip->restart();
}

bool Child::hitsHead(float px, float py) const {
    // Head and body circles overlap: at size 20 a point 5 above (x, y) hits both.
    const double radius = size * 0.5;
    return distanceSquared(px, py, x, y + size * 0.5) < radius * radius;
}

bool Child::hitsBody(float px, float py) const {
    const double radius = size * 0.5;
    return distanceSquared(px, py, x, y) < radius * radius;
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "child/Wave.h"

struct AnimClip;
struct ItemEffect;

// Which stage the child is in; there is no kind 2.
enum StageKind : int { Baby = 1, Tween = 3, Teen = 4, Finale = 5 };

// The child the player looks after, or (isInner) the baby it once was, seen in the scope.
struct Child {
    bool isInner;
    float x = 0, y = 0;                 // body centre, world units
    float targetX = -1, targetY = -1;   // walk target; (-1, -1): standing
    float walkSpeed = 5;                // world units per second
    float mood[4] = {0, 0, 0, 0};       // each within 0..1; mood[3] grows monster parts
    float moodRate[4] = {0, 0, 0, 0};   // drift at full strength, per second
    float moodSpread[4] = {0, 0, 0, 0}; // how far a frame's drift may fall short of the rate
    AnimClip* faceClip = nullptr;
    AnimClip* bodyClip = nullptr;
    int faceSprite = -1; // still pictures shown while no clip runs
    int bodySprite = -1;
    float faceAngle = 0; // degrees
    float faceScale = 1;
    WaveFunction faceScaleWave = waveOne;
    WaveFunction faceAngleWave = waveZero;
    float size = 1;  // edge of the child's unit square, world units
    float clock = 0; // seconds of updates, never reset
    struct {
        float x, y;
    } lastTouch = {-1, -1}; // stroke start or where a rub last acted
    int stageKind = 0;

    explicit Child(bool isInner);

    void update(float dt);
    void chooseTarget();
    bool hitsHead(float px, float py) const;
    bool hitsBody(float px, float py) const;
    void draw() const;

    // The selected item acts at (px, py) if its gesture matches.
    void applyItemAt(float px, float py);
    void applyEffect(ItemEffect effect);

    // Sets up stage n (1 to 4) on this child, the rule book and the item bar.
    void loadStage(int n);
};

extern Child child;      // the child the player treats
extern Child innerChild; // the baby shown inside the gun's scope

// The meters are handled in this order wherever they are drifted, pushed or clamped.
extern const int moodOrder[4];

// Keeps every meter within 0 and 1.
void clampMeters(float mood[4]);

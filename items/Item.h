// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <vector>

// How an item must be moved over the child to act. There is no kind 5.
enum GestureKind : int {
    RubHead = 0,
    RubBody = 1,
    SwipeIn = 2,
    TouchHead = 3,
    TouchBody = 4,
    TouchOnce = 6,
};

// The push one use of an item gives the four meters, mood[0..3], and its sound.
struct ItemEffect {
    float amount[4];
    float spread[4]; // how far a push may fall short of amount, 0 to 1
    int sound;
};

// Something the player picks from the bar and uses on the child.
struct Item {
    const int* spriteSlot; // read at each drawing, so the picture follows its registry slot
    std::vector<GestureKind> gestures;
    ItemEffect effect = {};
    bool isGun = false;

    Item(const int& spriteSlot, GestureKind kind) : spriteSlot(&spriteSlot), gestures{kind} {}

    void setGun() { isGun = true; }
    int spriteId() const { return *spriteSlot; }
};

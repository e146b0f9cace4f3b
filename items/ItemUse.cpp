// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/SoundBank.h"
#include "child/Child.h"
#include "child/Geometry.h"
#include "child/Random.h"
#include "items/ItemBar.h"
#include "stage/Transition.h"

// Turns a stroke over the child into item effects. applyItemAt compares the point with lastTouch,
// tests both against the head and body circles, and calls applyEffect when the item's gesture
// matches. A rub needs more than 4 units of travel within one circle and then moves lastTouch, so
// the next push needs fresh travel. A swipe must start outside both circles; it and TouchOnce put
// the item away after one use.
void Child::applyItemAt(float px, float py) {
    Item* item = itemBar.selectedItem();
    if (!item) return;
    // The gun's shot may move the selection; the item itself lives on until the next stage.
    const ItemEffect& effect = item->effect;
    for (GestureKind gesture : item->gestures) {
        if (gunSelected && hitsHead(px, py)) {
            startTransition(10);
            // Picks the bar's first item again: in the finale, the gun.
            itemBar.click(45, 65);
        }
        const bool moved = distanceSquared(px, py, lastTouch.x, lastTouch.y) > 16;
        const bool onHead = hitsHead(px, py), onBody = hitsBody(px, py);
        const bool fromHead = hitsHead(lastTouch.x, lastTouch.y);
        const bool fromBody = hitsBody(lastTouch.x, lastTouch.y);
        switch (gesture) {
        case RubHead:
            if (moved && onHead && fromHead) {
                lastTouch = {px, py};
                applyEffect(effect);
            }
            break;
        case RubBody:
            if (moved && onBody && fromBody) {
                lastTouch = {px, py};
                applyEffect(effect);
            }
            break;
        case SwipeIn:
            if (moved && (onBody || onHead) && !fromBody && !fromHead) {
                applyEffect(effect);
                itemBar.selected = -1;
            }
            break;
        case TouchHead:
            if (onHead) applyEffect(effect);
            break;
        case TouchBody:
            if (onBody) applyEffect(effect);
            break;
        case TouchOnce:
            if (onBody || onHead) {
                applyEffect(effect);
                // Only the selection is cleared; gunSelected keeps its value, so the scope view
                // outlasts the gun's use.
                itemBar.selected = -1;
            }
            break;
        }
    }
}

void Child::applyEffect(ItemEffect effect) {
    for (int k : moodOrder) {
        // Amount 0.3 with spread 0.5 gives a push between 0.15 and 0.3.
        const float lo = (1 - effect.spread[k]) * effect.amount[k];
        mood[k] += randomBetween(lo, effect.amount[k]);
    }
    // A push may overshoot: -1 on a meter at 0.2 comes back to 0 here.
    clampMeters(mood);
    SoundBank::instance().play(effect.sound);
}

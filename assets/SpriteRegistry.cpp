// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/SpriteRegistry.h"

const char* const spritePaths[] = {
    "./images/whitescreen.png",             // SlotWhitescreen
    "./images/palette.png",                 // SlotPalette
    "./images/hand.png",                    // SlotHand
    "./images/hand_strike.png",             // SlotHandStrike
    "./images/money.png",                   // SlotMoney
    "./images/keys.png",                    // SlotKeys
    "./images/CD.png",                      // SlotCD
    "./images/gun.png",                     // SlotGun
    "./images/crosshairs.png",              // SlotCrosshairs
    "./images/monster_tail_left.png",       // SlotMonsterTailLeft
    "./images/monster_tail_right.png",      // SlotMonsterTailRight
    "./images/monster_tent_left.png",       // SlotMonsterTentLeft
    "./images/monster_tent_right.png",      // SlotMonsterTentRight
    "./images/monster_head.png",            // SlotMonsterHead
    "./images/baby-body.png",               // SlotBabyBody
    "./images/baby-wakey_yawn.png",         // SlotBabyWakeyYawn
    "./images/baby-crying_oh.png",          // SlotBabyCryingOh
    "./images/baby-crying_wah.png",         // SlotBabyCryingWah
    "./images/baby-sleepy_smile.png",       // SlotBabySleepySmile
    "./images/baby-sleepy_yawn.png",        // SlotBabySleepyYawn
    "./images/baby-wakey_smile.png",        // SlotBabyWakeySmile
    "./images/baby-wakey_neutral.png",      // SlotBabyWakeyNeutral
    "./images/baby-sleepy_neutral.png",     // SlotBabySleepyNeutral
    "./images/baby-crying_neutral.png",     // SlotBabyCryingNeutral
    "./images/tween-body_stand_left.png",   // SlotTweenBodyStandLeft
    "./images/tween-body_stand_right.png",  // SlotTweenBodyStandRight
    "./images/tween-body_walk_left_1.png",  // SlotTweenBodyWalkLeft1
    "./images/tween-body_walk_left_2.png",  // SlotTweenBodyWalkLeft2
    "./images/tween-body_walk_right_1.png", // SlotTweenBodyWalkRight1
    "./images/tween-body_walk_right_2.png", // SlotTweenBodyWalkRight2
    "./images/tween-cry.png",               // SlotTweenCry
    "./images/tween-evil.png",              // SlotTweenEvil
    "./images/tween-frustrated.png",        // SlotTweenFrustrated
    "./images/tween-happy.png",             // SlotTweenHappy
    "./images/tween-happy_open.png",        // SlotTweenHappyOpen
    "./images/tween-neutral_closed.png",    // SlotTweenNeutralClosed
    "./images/tween-neutral_open.png",      // SlotTweenNeutralOpen
    "./images/tween-worried.png",           // SlotTweenWorried
    "./images/teen-body_stand_left.png",    // SlotTeenBodyStandLeft
    "./images/teen-body_stand_right.png",   // SlotTeenBodyStandRight
    "./images/teen-body_walk_left_1.png",   // SlotTeenBodyWalkLeft1
    "./images/teen-body_walk_left_2.png",   // SlotTeenBodyWalkLeft2
    "./images/teen-body_walk_right_1.png",  // SlotTeenBodyWalkRight1
    "./images/teen-body_walk_right_2.png",  // SlotTeenBodyWalkRight2
    "./images/teen-cry.png",                // SlotTeenCry
    "./images/teen-evil.png",               // SlotTeenEvil
    "./images/teen-happy.png",              // SlotTeenHappy
    "./images/teen-laugh.png",              // SlotTeenLaugh
    "./images/teen-shocked.png",            // SlotTeenShocked
    "./images/teen-neutral_closed.png",     // SlotTeenNeutralClosed
    "./images/teen-neutral_open.png",       // SlotTeenNeutralOpen
};
static_assert(sizeof(spritePaths) / sizeof(spritePaths[0]) == SpriteCount,
              "one picture per sprite slot");

SpriteRegistry::SpriteRegistry() {
    forEachSlotInLoadOrder([&](SpriteSlot slot) { slots[slot] = int(glGenLists(1)); });
}

void drawSpriteQuad() {
    // Counter-clockwise as seen by the camera, so the quad faces it; t = 0 is the picture's top.
    // No normal: lighting is never on.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <GL/gl.h>

// Slots of the registry, one per picture, named after the picture's file.
enum SpriteSlot : int {
    SlotWhitescreen,
    SlotPalette,
    SlotHand,
    SlotHandStrike,
    SlotMoney,
    SlotKeys,
    SlotCD,
    SlotGun,
    SlotCrosshairs,
    SlotMonsterTailLeft,
    SlotMonsterTailRight,
    SlotMonsterTentLeft,
    SlotMonsterTentRight,
    SlotMonsterHead,
    SlotBabyBody,
    SlotBabyWakeyYawn,
    SlotBabyCryingOh,
    SlotBabyCryingWah,
    SlotBabySleepySmile,
    SlotBabySleepyYawn,
    SlotBabyWakeySmile,
    SlotBabyWakeyNeutral,
    SlotBabySleepyNeutral,
    SlotBabyCryingNeutral,
    SlotTweenBodyStandLeft,
    SlotTweenBodyStandRight,
    SlotTweenBodyWalkLeft1,
    SlotTweenBodyWalkLeft2,
    SlotTweenBodyWalkRight1,
    SlotTweenBodyWalkRight2,
    SlotTweenCry,
    SlotTweenEvil,
    SlotTweenFrustrated,
    SlotTweenHappy,
    SlotTweenHappyOpen,
    SlotTweenNeutralClosed,
    SlotTweenNeutralOpen,
    SlotTweenWorried,
    SlotTeenBodyStandLeft,
    SlotTeenBodyStandRight,
    SlotTeenBodyWalkLeft1,
    SlotTeenBodyWalkLeft2,
    SlotTeenBodyWalkRight1,
    SlotTeenBodyWalkRight2,
    SlotTeenCry,
    SlotTeenEvil,
    SlotTeenHappy,
    SlotTeenLaugh,
    SlotTeenShocked,
    SlotTeenNeutralClosed,
    SlotTeenNeutralOpen,
    SpriteCount
};

// The picture file of each slot, relative to the working directory.
extern const char* const spritePaths[SpriteCount];

// Display lists of every character, item and effect picture, made once at start-up.
struct SpriteRegistry {
    int slots[SpriteCount];

    // Takes every slot's sprite id, in the order loading gives them, with a current GL
    // context; the pictures come later (AssetLoader), and compileSprite fills each slot.
    SpriteRegistry();
    int& operator[](SpriteSlot slot) { return slots[slot]; }
    int operator[](SpriteSlot slot) const { return slots[slot]; }
};

// Makes list draw the unit square with texture (0: none). For a slot whose id was taken first.
// A picture that could not be loaded comes as texture 0.
void compileSprite(int list, int texture);

// Visits the slots in the order the registry loads them, which its sprite ids follow. The
// baby's body follows its first faces and the fade's white comes last; the order is
// historical and harmless.
template <typename Visit> void forEachSlotInLoadOrder(Visit visit) {
    for (int slot = SlotPalette; slot < SlotBabyBody; ++slot) visit(SpriteSlot(slot));
    for (int slot = SlotBabyWakeyYawn; slot <= SlotBabyWakeySmile; ++slot) visit(SpriteSlot(slot));
    visit(SlotBabyBody);
    for (int slot = SlotBabyWakeyNeutral; slot < SpriteCount; ++slot) visit(SpriteSlot(slot));
    visit(SlotWhitescreen);
}

// The unit square every sprite is, textured with whatever is bound.
void drawSpriteQuad();

extern SpriteRegistry* spriteRegistry; // made at start-up, released when the window closes

// Texturing, blending by alpha and the alpha test, as every sprite drawing wants them:
// fully transparent pixels neither cover nor write depth.
inline void beginSprites() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
}

// Switches them off again and leaves the colour opaque white.
inline void endSprites() {
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

// Draws the sprite with the given display list; -1 draws nothing.
inline void drawSprite(int list) {
    if (list >= 0) glCallList(GLuint(list));
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimClip.h"
#include "assets/SpriteArrival.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"

#include <GL/gl.h>

namespace {

// Draws the child as a stack of sprites in a fixed order: monster parts, then the body, then the
// face or the monster head. Offsets are in units of the child's size, because draw first moves to
// (x, y) and scales by size. Running clips supply the pictures, and the still sprites stand in
// when a clip is null.
void drawPart(SpriteSlot slot, float x, float y) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    drawSprite((*spriteRegistry)[slot]);
    glPopMatrix();
}

} // namespace

void Child::draw() const {
    beginSprites();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0);
    glScalef(size, size, 0); // flat on z = 0

    // The monster grows in steps; the first three thresholds compare in double precision.
    const double monster = mood[3];
    if (monster > 0.25) {
        // The tail hangs on the side away from where the child walks.
        if (targetX < x)
            drawPart(SlotMonsterTailRight, 0.5f, 0);
        else
            drawPart(SlotMonsterTailLeft, -0.5f, 0);
    }
    if (monster > 0.4) drawPart(SlotMonsterTentRight, 0.5f, 0.4f);
    if (monster > 0.6) drawPart(SlotMonsterTentLeft, -0.5f, 0.2f);
    const bool monsterHead = mood[3] > 0.9f;

    int body = bodySprite;
    if (isInner)
        body = (*spriteRegistry)[SlotBabyBody];
    else if (bodyClip)
        body = bodyClip->getCurrentSprite();
    drawSprite(body);

    int face = faceSprite;
    if (isInner)
        face = (*spriteRegistry)[SlotBabySleepyNeutral];
    else if (faceClip)
        face = faceClip->getCurrentSprite();

    glPushMatrix();
    if (stageKind == Baby || isInner) {
        glTranslatef(0, 0.5f, 0);
    } else if (stageKind == Tween) {
        glTranslatef(0, 0.6f, 0);
    } else {
        glScalef(0.85f, 0.85f, 1);
        glTranslatef(0.03f, 0.7f, 0);
    }
    glRotatef(faceAngle, 0, 0, 1);
    glScalef(faceScale, faceScale, 1);
    if (monsterHead) {
        glScalef(0.6f, 0.6f, 1);
        drawSprite((*spriteRegistry)[SlotMonsterHead]);
    } else {
        drawSprite(faceOnScreen(face)); // a face still on its way keeps the one before it
    }
    glPopMatrix();

    glPopMatrix();
    endSprites();
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Cursor.h"

#include "app/PointerState.h"
#include "assets/SpriteRegistry.h"
#include "items/ItemBar.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// A band between two radii about the origin, in front of everything (z = 1).
void drawBand(float inner, float outer) {
    constexpr int segments = 16;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * float(i % segments) / segments;
        const float c = std::cos(a), s = std::sin(a);
        glVertex3f(inner * c, inner * s, 1);
        glVertex3f(outer * c, outer * s, 1);
    }
    glEnd();
}

// Dark outside, white inside: seen on the room's light walls and on the dark alike.
void drawRing(float x, float y) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0);
    glColor4f(0.1f, 0.1f, 0.1f, 1);
    drawBand(1.2f, 1.8f);
    glColor4f(1, 1, 1, 1);
    drawBand(0.8f, 1.2f);
    glPopMatrix();
}

} // namespace

void Cursor::draw() const {
    const Item* item = itemBar.selectedItem();
    if (!item && !gunSelected) {
        if (PointerState::instance().keysLast) drawRing(x, y);
        return;
    }
    beginSprites();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 1);
    glScalef(18.5f, 18.5f, 1); // an item's size on the bar
    if (gunSelected) {
        glScalef(1.4f, 1.4f, 1);
        drawSprite((*spriteRegistry)[SlotCrosshairs]);
    } else {
        drawSprite(item->spriteId());
    }
    glPopMatrix();
    endSprites();
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Cursor.h"

#include "assets/SpriteRegistry.h"
#include "items/ItemBar.h"

#include <GL/gl.h>

// Draws what follows the pointer: the crosshairs when the gun is selected, even if an item is too,
// otherwise the item's sprite. The pushed matrix keeps this move and scale out of later drawing.
void Cursor::draw() const {
    const Item* item = itemBar.selectedItem();
    if (!item && !gunSelected) return;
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

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "items/ItemBar.h"

#include "assets/SpriteRegistry.h"
#include "child/Geometry.h"

#include <GL/gl.h>

void ItemBar::clear() {
    items.clear();
    selected = -1;
}

int ItemBar::click(float x, float y) {
    if (x < 30) return -1;
    for (int i = 0; i < int(items.size()); ++i) {
        // Neighbouring circles overlap; the upper item wins.
        if (distanceBetween(x, y, 40, 63 - 18.75 * i) < 10) {
            pick(i);
            return i;
        }
    }
    // Beside every item: drop the selection. The system pointer is never hidden, so it
    // needs no showing again; the scope stays as it was.
    selected = -1;
    return -1;
}

void ItemBar::pick(int index) {
    if (index < 0 || index >= int(items.size())) return;
    selected = index;
    gunSelected = items[std::size_t(index)]->isGun;
}

void ItemBar::stepSelection(bool down) {
    const int count = int(items.size());
    if (count == 0) return;
    if (selected < 0 || selected >= count)
        pick(down ? 0 : count - 1);
    else
        pick((selected + (down ? 1 : count - 1)) % count);
}

Item* ItemBar::selectedItem() const {
    if (selected < 0 || selected >= int(items.size())) return nullptr;
    return items[std::size_t(selected)].get();
}

void ItemBar::draw() const {
    beginSprites();
    glMatrixMode(GL_MODELVIEW);

    glPushMatrix();
    glTranslatef(40, 37.5f, 1);
    glScalef(20, 75, 0);
    drawSprite((*spriteRegistry)[SlotPalette]);
    glPopMatrix();

    for (int i = 0; i < int(items.size()); ++i) {
        glPushMatrix();
        glTranslatef(40, itemCentreY(i), 1);
        glScalef(18.5f, 18.5f, 1);
        drawSprite(items[std::size_t(i)]->spriteId());
        glPopMatrix();
    }

    endSprites();
}

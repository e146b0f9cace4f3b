#include "app/Cursor.h"

#include "assets/SpriteRegistry.h"
#include "items/ItemBar.h"

#include <GL/gl.h>

void Cursor::draw() const {
    const Item* item = itemBar.selectedItem();
    if (!item && !gunSelected) return;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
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
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

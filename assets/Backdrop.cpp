#include "assets/Backdrop.h"

#include "assets/SpriteRegistry.h"
#include "child/Child.h"

#include <GL/gl.h>

#include <cmath>

Backdrop& Backdrop::instance() {
    static Backdrop backdrop;
    return backdrop;
}

void Backdrop::loadPictures() {
    int texture = -1;
    makeSprite(babyRoom, texture, "./images/background.png");
    texture = -1;
    makeSprite(tweenRoom, texture, "./images/tween-bedroom.png");
    texture = -1;
    makeSprite(teenRoom, texture, "./images/teen-bedroom.png");
    texture = -1;
    makeSprite(titleScreen, texture, "./images/titlescreen.png");
}

void Backdrop::setRect(double newTop, double newRight, double newBottom, double newLeft) {
    top = newTop;
    right = newRight;
    bottom = newBottom;
    left = newLeft;
}

void Backdrop::drawOverRect(int sprite) const {
    glPushMatrix();
    glTranslatef(float((left + right) * 0.5), float((bottom + top) * 0.5), 0);
    glScalef(float(std::fabs(left - right)), float(std::fabs(top - bottom)), 1);
    drawSprite(sprite);
    glPopMatrix();
}

void Backdrop::drawRoom() const {
    beginSprites();
    glColor4f(1, 1, 1, 1);
    int room = teenRoom; // the finale happens in the teen's bedroom
    if (child.stageKind == Baby) room = babyRoom;
    if (child.stageKind == Tween) room = tweenRoom;
    drawOverRect(room);
    endSprites();
}

void Backdrop::drawTitle() const {
    // Opaque: the title's alpha channel is ignored.
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    drawOverRect(titleScreen);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

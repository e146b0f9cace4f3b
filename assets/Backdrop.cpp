// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/Backdrop.h"

#include "assets/SpriteRegistry.h"

#include <GL/gl.h>

#include <cmath>

// Draws a room or the title picture stretched over one shared world rectangle. Sprite ids must be
// reserved and the rectangle set before drawing; the room member pointer picks which id is read at
// each draw.
int Backdrop::*const backdropSprites[4] = {&Backdrop::babyRoom, &Backdrop::tweenRoom,
                                           &Backdrop::teenRoom, &Backdrop::titleScreen};

// Entry i is the picture for backdropSprites[i], so reorder both arrays together.
const char* const backdropPaths[4] = {
    "./images/background.png",
    "./images/tween-bedroom.png",
    "./images/teen-bedroom.png",
    "./images/titlescreen.png",
};

void Backdrop::reserveSprites() {
    // An id of 0 or more counts as taken, so calling again keeps it.
    for (int Backdrop::*sprite : backdropSprites)
        if (this->*sprite < 0) this->*sprite = int(glGenLists(1));
}

void Backdrop::setRect(double newTop, double newRight, double newBottom, double newLeft) {
    top = newTop;
    right = newRight;
    bottom = newBottom;
    left = newLeft;
}

// Moves to the rectangle's centre, then scales by its size: left -2 and right 4 give centre 1,
// width 6. Taking absolute sizes keeps swapped edges from mirroring the picture.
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
    drawOverRect(this->*room);
    endSprites();
}

void Backdrop::primeSprites() const {
    beginSprites();
    glColor4f(1, 1, 1, 0); // every pixel fails the alpha test: no colour, no depth
    glPushMatrix();
    glTranslatef(float(left), float(bottom), 0);
    drawSprite(titleScreen); // a few pixels: the state is what counts
    glPopMatrix();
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

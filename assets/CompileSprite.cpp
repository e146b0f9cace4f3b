// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A sprite as a real display list: the desktop's GL keeps it. The browser's GL has none, and
// keeps only the texture (GlCompatWeb.cpp).
#include "assets/SpriteRegistry.h"

void compileSprite(int list, int texture) {
    glNewList(GLuint(list), GL_COMPILE);
    if (texture >= 0) glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    drawSpriteQuad();
    glEndList();
}

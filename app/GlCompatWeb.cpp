// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser's GL emulation lacks and the game uses: display lists, as the sprites make
// them (one texture and the unit quad, compileSprite), and the GLU disk of the gun's scope.
// A sprite's first draw brings its picture into its texture, unless an idle moment did.
#include "assets/SpriteRegistry.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

const GLuint listCapacity = 256; // the game makes one list per picture
GLint listTexture[listCapacity];
bool listMade[listCapacity];
bool listFirstDraw[listCapacity]; // not drawn since it was made: its picture may be waiting
GLuint nextList = 1;

// Texture 0 holds no picture. Desktop GL then draws in the current colour; WebGL would
// sample black, so a missing picture binds one white texel instead.
GLuint whiteTexture() {
    static GLuint texture = 0;
    if (texture) return texture;
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return texture;
}

} // namespace

class GLUquadric {
  public:
    int unused;
};

extern "C" {

void cradlewick_picture_draw(GLuint texture);

GLuint glGenLists(GLsizei range) {
    if (range <= 0 || nextList + GLuint(range) > listCapacity) return 0;
    const GLuint first = nextList;
    nextList += GLuint(range);
    return first;
}

GLboolean glIsList(GLuint list) { return list < listCapacity && listMade[list]; }

} // extern "C"

// The list keeps only the texture: nothing is drawn until it is called.
void compileSprite(int list, int texture) {
    if (list <= 0 || GLuint(list) >= listCapacity) return;
    listTexture[list] = texture > 0 ? texture : 0;
    listMade[list] = true;
    listFirstDraw[list] = listTexture[list] != 0;
}

extern "C" {

void glCallList(GLuint list) {
    if (!glIsList(list)) return;
    const GLint texture = listTexture[list];
    glBindTexture(GL_TEXTURE_2D, texture ? GLuint(texture) : whiteTexture());
    if (listFirstDraw[list]) {
        listFirstDraw[list] = false;
        cradlewick_picture_draw(GLuint(texture));
    }
    drawSpriteQuad();
}

GLUquadric* gluNewQuadric() {
    static GLUquadric quadric;
    return &quadric;
}

void gluQuadricDrawStyle(GLUquadric*, GLenum) {}
void gluQuadricNormals(GLUquadric*, GLenum) {}

// A filled disk of one ring as GLU draws it: a fan from the centre, counter-clockwise seen
// from +z, starting at +y.
void gluDisk(GLUquadric*, GLdouble, GLdouble outer, GLint slices, GLint) {
    const float pi = 3.14159265358979323846f;
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0, 0, 0);
    for (GLint i = slices; i >= 0; --i) {
        const float angle = i == slices ? 0 : 2 * pi * float(i) / float(slices);
        glVertex3f(float(outer) * std::sin(angle), float(outer) * std::cos(angle), 0);
    }
    glEnd();
}

} // extern "C"

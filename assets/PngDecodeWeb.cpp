// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in the browser: the page's loader fetched and decoded the picture before the game
// took it; a file it could not fetch or decode is simply not there. The pixels stay in the
// page and go from its decoded picture straight into the texture, unpremultiplied, as the
// file holds them, when the texture is first drawn or in an idle moment before that.
#include "assets/PngImage.h"

extern "C" {
int cradlewick_picture(const char* path, int* width, int* height);
void cradlewick_picture_texture(int picture, GLuint texture);
void cradlewick_picture_drop(int picture);
}

bool readPngFile(const char* path, int maxSize, PngImage& out) {
    int width = 0, height = 0;
    const int picture = cradlewick_picture(path, &width, &height);
    if (!picture) return false;
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        cradlewick_picture_drop(picture);
        return false;
    }
    out.width = width;
    out.height = height;
    out.pagePicture = picture;
    return true;
}

GLuint uploadPicture(const PngImage& image, GLint wrap, GLint minFilter, GLint magFilter) {
    if (!image.pagePicture) return 0;
    const GLuint texture = newTexture(wrap, minFilter, magFilter);
    cradlewick_picture_texture(image.pagePicture, texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

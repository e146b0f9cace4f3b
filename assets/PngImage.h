// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <vector>

// A decoded picture: RGBA, 8 bits a channel, top row first, exactly as the file holds it.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // empty in the browser, whose page keeps the picture
    int pagePicture = 0;               // the browser's: the page's handle for it
};

// Decodes a PNG of any colour type, bit depth or interlacing into RGBA, with libpng
// (desktop only). Refuses pictures wider or taller than maxSize before allocating for them.
bool decodePng(const unsigned char* data, std::size_t size, int maxSize, PngImage& out);

// Reads and decodes a PNG file; false for a missing, unreadable or broken file. The desktop
// decodes with libpng; the browser hands over the picture its page decoded.
bool readPngFile(const char* path, int maxSize, PngImage& out);

// A new texture with the picture as its only level (only the base level is ever sampled),
// unbound again; 0 for no picture. The browser's picture goes in when the texture is first
// drawn, or in an idle moment before that.
GLuint uploadPicture(const PngImage& image, GLint wrap, GLint minFilter, GLint magFilter);

// A new texture, bound, with these wrap and filter settings and byte-aligned rows to come.
GLuint newTexture(GLint wrap, GLint minFilter, GLint magFilter);

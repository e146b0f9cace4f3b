// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in the browser: the page's loader fetched and decoded the picture before the game
// took it; a file it could not fetch or decode is simply not there.
#include "assets/PngImage.h"

#include <cstdlib>

extern "C" unsigned char* cradlewick_picture(const char* path, int* width, int* height);

bool readPngFile(const char* path, int maxSize, PngImage& out) {
    int width = 0, height = 0;
    unsigned char* rgba = cradlewick_picture(path, &width, &height);
    if (!rgba) return false;
    const bool fits = width > 0 && height > 0 && width <= maxSize && height <= maxSize;
    if (fits) {
        out.width = width;
        out.height = height;
        out.pixels.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    }
    std::free(rgba);
    return fits;
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in the browser: the page fetched and decoded every picture before the game
// started; a file it could not fetch or decode is simply not there.
#include "assets/PngImage.h"

#include <emscripten.h>

#include <cstdlib>

bool readPngFile(const char* path, int maxSize, PngImage& out) {
    int width = 0, height = 0;
    unsigned char* rgba = reinterpret_cast<unsigned char*>(
        emscripten_get_preloaded_image_data(path, &width, &height));
    if (!rgba) return false;
    const bool fits = width > 0 && height > 0 && width <= maxSize && height <= maxSize;
    if (fits) {
        out.width = width;
        out.height = height;
        out.pixels.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    }
    std::free(rgba);
    // The page's copy is no longer needed once the game holds the pixels.
    EM_ASM({ delete Module["preloadedImages"][PATH_FS.resolve(UTF8ToString($0))]; }, path);
    return fits;
}

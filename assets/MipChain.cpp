// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/MipChain.h"

#include <utility>

namespace {

// Halves a level; an odd last row or column is folded into its neighbour's average.
void halve(const PngImage& src, PngImage& dst) {
    dst.width = src.width > 1 ? src.width / 2 : 1;
    dst.height = src.height > 1 ? src.height / 2 : 1;
    dst.pixels.resize(std::size_t(dst.width) * dst.height * 4);
    const int lastX = src.width - 1, lastY = src.height - 1;
    for (int y = 0; y < dst.height; ++y) {
        const unsigned char* row0 = &src.pixels[std::size_t(2 * y) * src.width * 4];
        const unsigned char* row1 =
            &src.pixels[std::size_t(2 * y + 1 > lastY ? lastY : 2 * y + 1) * src.width * 4];
        unsigned char* out = &dst.pixels[std::size_t(y) * dst.width * 4];
        for (int x = 0; x < dst.width; ++x) {
            const int x0 = 2 * x * 4, x1 = (2 * x + 1 > lastX ? lastX : 2 * x + 1) * 4;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = (unsigned char)((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] +
                                                  row1[x1 + c] + 2) >>
                                                 2);
        }
    }
}

} // namespace

void buildMipChain(PngImage&& base, MipChain& out, bool smallerLevels) {
    out.levels.clear();
    if (base.width <= 0 || base.height <= 0) return;
    int count = 1;
    for (int w = base.width, h = base.height; smallerLevels && (w > 1 || h > 1);
         w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
        ++count;
    out.levels.resize(std::size_t(count));
    out.levels[0] = std::move(base);
    for (int i = 1; i < count; ++i)
        halve(out.levels[std::size_t(i) - 1], out.levels[std::size_t(i)]);
}

GLuint uploadMipChain(const MipChain& chain, GLint wrap, GLint minFilter, GLint magFilter) {
    if (chain.levels.empty()) return 0;
    // A mipmap filter while the levels come in makes the driver (Mesa) keep the whole chain
    // in one allocation instead of one per level; the filter asked for is set afterwards.
    const GLuint texture = newTexture(wrap, GL_LINEAR_MIPMAP_NEAREST, magFilter);
    for (std::size_t i = 0; i < chain.levels.size(); ++i) {
        const PngImage& level = chain.levels[i];
        glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

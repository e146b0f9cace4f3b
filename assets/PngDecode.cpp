// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding with libpng, as the desktop reads its pictures.
#include "assets/PngImage.h"

#include <png.h>

#include <cstdio>

namespace {

// No picture of the game comes near this; anything larger is not ours.
const long maxFileBytes = 64L * 1024 * 1024;

} // namespace

bool decodePng(const unsigned char* data, std::size_t size, int maxSize, PngImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    // zlib inflates at most about 1032 times, and a pixel takes at least one bit, so a header
    // that claims more pixels than the file could hold is damaged: refuse it before
    // allocating for it.
    const double mostPixels = double(size) * 1032 * 8;
    if (image.width == 0 || image.height == 0 || image.width > unsigned(maxSize) ||
        image.height > unsigned(maxSize) || double(image.width) * image.height > mostPixels) {
        png_image_free(&image);
        return false;
    }
    // 16-bit samples are read as they are stored, as for 8-bit ones; libpng would
    // otherwise take them as linear light and brighten them on the way to 8 bits.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        out = PngImage{};
        return false;
    }
    return true;
}

bool readPngFile(const char* path, int maxSize, PngImage& out) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::vector<unsigned char> bytes;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length > 0 && length <= maxFileBytes && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes.resize(std::size_t(length));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
    }
    std::fclose(file);
    return !bytes.empty() && decodePng(bytes.data(), bytes.size(), maxSize, out);
}

GLuint uploadPicture(const PngImage& image, GLint wrap, GLint minFilter, GLint magFilter) {
    if (image.pixels.empty()) return 0;
    const GLuint texture = newTexture(wrap, minFilter, magFilter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestPictures.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

// Makes PNG pictures in memory and moves bytes to and from files for the tests. encodePng asks a
// plain function for each pixel's colour, packs the answers as RGBA rows and lets libpng compress
// them; solidPng is the same path with a constant colour.
std::vector<unsigned char> encodePng(int w, int h, std::uint32_t (*colour)(int, int, int, int)) {
    std::vector<unsigned char> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y, w, h);
            unsigned char* p = &pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = (c >> 24) & 0xff;
            p[1] = (c >> 16) & 0xff;
            p[2] = (c >> 8) & 0xff;
            p[3] = c & 0xff;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the second call writes, and sets size
    // to the bytes used.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<unsigned char> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

namespace {
// A plain function pointer carries no state, so solidPng passes its colour through this variable.
std::uint32_t solidColour = 0;
// Adds full alpha: 0x204060 becomes 0x204060ff.
std::uint32_t solid(int, int, int, int) { return (solidColour << 8) | 0xff; }
} // namespace

std::vector<unsigned char> solidPng(int w, int h, std::uint32_t rgb) {
    solidColour = rgb;
    return encodePng(w, h, solid);
}

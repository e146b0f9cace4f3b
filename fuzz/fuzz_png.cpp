// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the game's picture decoder on arbitrary bytes.
#include "Feedback.h"
#include "assets/PngImage.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const int maxSize = 4096;

// Repeats the library's steps to tell libFuzzer where the input led (see Feedback.h).
void markLibpngPath(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzfeedback;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        mark(hashText(1, image.message));
        return;
    }
    mark(mix(mix(mix(2, image.format), sizeClass(image.width)), sizeClass(image.height)));
    mark(mix(3, image.colormap_entries));
    if (image.width > unsigned(maxSize) || image.height > unsigned(maxSize) ||
        std::uint64_t(image.width) * image.height > 1u << 20) {
        png_image_free(&image);
        return;
    }
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        mark(hashText(4, image.message));
        png_image_free(&image);
        return;
    }
    mark(mix(5, image.warning_or_error));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    markLibpngPath(data, size);
    PngImage image;
    if (decodePng(data, size, maxSize, image)) {
        // A decoded picture must be as large as it says, and in range.
        if (image.width <= 0 || image.height <= 0 || image.width > maxSize ||
            image.height > maxSize ||
            image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
            std::abort();
    } else if (image.width != 0 || image.height != 0 || !image.pixels.empty()) {
        std::abort(); // a refused picture leaves nothing half-filled behind
    }
    return 0;
}

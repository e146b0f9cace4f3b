// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/PngImage.h"
#include "assets/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Reads the game's picture files from the source tree and checks each against the way it is drawn.
// The two tests walk the sprite slots and the table of screens, and hand each entry to one shared
// check, which decodes the file and then looks at its proportions, its four corners and how much
// of it is drawn. Paths are relative to the root named in the environment, or to the current
// directory when that is unset.
std::string repoPath(const char* relative) {
    const char* root = std::getenv("CRADLEWICK_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

enum Shape { Square, Room, Bar };

// Every picture the game reads, with the shape it is stretched onto and whether it is drawn
// over other things (and so must be see-through around its figure).
struct Picture {
    const char* path;
    Shape shape;
    bool transparent;
};

Picture pictureOf(int slot) {
    switch (slot) {
    case SlotWhitescreen:
        return {spritePaths[slot], Square, false};
    case SlotPalette:
        return {spritePaths[slot], Bar, false};
    // A slot without a case of its own must be square with see-through corners.
    default:
        return {spritePaths[slot], Square, true};
    }
}

const Picture screens[] = {
    {"./images/background.png", Room, false},
    {"./images/tween-bedroom.png", Room, false},
    {"./images/teen-bedroom.png", Room, false},
    {"./images/titlescreen.png", Room, false},
};

void check(const Picture& picture) {
    PngImage image;
    // A failed read leaves only this function, so the callers' loops still go on to the remaining
    // pictures.
    ASSERT_TRUE(readPngFile(repoPath(picture.path).c_str(), 4096, image)) << picture.path;
    const double aspect = double(image.width) / image.height;
    switch (picture.shape) {
    case Square:
        EXPECT_EQ(image.width, image.height) << picture.path;
        break;
    case Room:
        EXPECT_NEAR(aspect, 4.0 / 3.0, 0.01) << picture.path;
        break;
    case Bar:
        EXPECT_NEAR(aspect, 20.0 / 75.0, 0.01) << picture.path;
        break;
    }
    auto alpha = [&](int x, int y) {
        return image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3];
    };
    const int w = image.width - 1, h = image.height - 1;
    const int corners[4] = {alpha(0, 0), alpha(w, 0), alpha(0, h), alpha(w, h)};
    for (int a : corners) {
        if (picture.transparent)
            EXPECT_EQ(a, 0) << picture.path << ": corners must be see-through";
        else
            EXPECT_EQ(a, 255) << picture.path << ": must be opaque";
    }
    // Not an empty picture: a fair part of it is drawn.
    std::size_t drawn = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) drawn += image.pixels[i] > 0;
    // More than one pixel in fifty must have some alpha: of 10000 pixels, 200 drawn fail and 201
    // pass.
    EXPECT_GT(drawn * 50, image.pixels.size() / 4) << picture.path;
}

} // namespace

TEST(ArtFiles, EverySpritePictureFitsWhereItIsDrawn) {
    for (int slot = 0; slot < SpriteCount; ++slot) check(pictureOf(slot));
}

TEST(ArtFiles, RoomsAndTitleAreOpaqueAndFillTheWindow) {
    for (const Picture& picture : screens) check(picture);
}

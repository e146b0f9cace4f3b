// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Camera.h"

#include <gtest/gtest.h>

struct PointerCase {
    int sx, sy;
    float worldX, worldY;
};

class PointerMapping : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerMapping, MapsWindowPixelsOntoThePlayingArea) {
    const PointerCase c = GetParam();
    const WorldPoint p = Camera::instance().mapPointer(c.sx, c.sy);
    EXPECT_NEAR(p.x, c.worldX, 1e-4);
    EXPECT_NEAR(p.y, c.worldY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Corners, PointerMapping,
                         ::testing::Values(PointerCase{0, 0, -50, 75},
                                           PointerCase{1024, 768, 50, 0},
                                           PointerCase{512, 384, 0, 37.5f},
                                           PointerCase{513, 383, 0.09765625f, 37.59765625f},
                                           // a drag outside the window sticks to its edge
                                           PointerCase{-30, 100, -50, 65.234375f},
                                           PointerCase{1100, 900, 50, 0}));

TEST(Camera, HalfViewHeightIsHalfThePlayingAreasHeight) {
    EXPECT_NEAR(Camera::instance().halfViewHeight(), 37.5, 1e-9);
}

struct FitCase {
    int width, height;
    PictureRect expected;
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, KeepsTheFourByThreeShapeCentred) {
    const FitCase c = GetParam();
    const PictureRect r = fitPicture(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureFit,
                         ::testing::Values(FitCase{1024, 768, {0, 0, 1024, 768}},
                                           // wide screens: bars left and right
                                           FitCase{1920, 1080, {240, 0, 1440, 1080}},
                                           // tall windows: bars above and below
                                           FitCase{800, 1000, {0, 200, 800, 600}},
                                           FitCase{1280, 1024, {0, 32, 1280, 960}},
                                           // a window squeezed to nothing still gets a picture
                                           FitCase{0, 0, {0, 0, 4, 3}}));

// A scaled picture maps the pixel the player sees to the world point drawn there.
TEST(Camera, PointerFollowsAScaledCentredPicture) {
    Camera camera;
    camera.viewportX = 240;
    camera.viewportY = 0;
    camera.viewportWidth = 1440;
    camera.viewportHeight = 1080;
    struct {
        int sx, sy;
        float x, y;
    } cases[] = {{240, 0, -50, 75},
                 {1680, 1080, 50, 0},
                 {960, 540, 0, 37.5f},
                 // on a bar: the nearest edge of the picture
                 {100, 540, -50, 37.5f},
                 {1900, 1080, 50, 0}};
    for (const auto& c : cases) {
        const WorldPoint p = camera.mapPointer(c.sx, c.sy);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.sx << "," << c.sy;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.sx << "," << c.sy;
    }
}

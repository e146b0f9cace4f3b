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

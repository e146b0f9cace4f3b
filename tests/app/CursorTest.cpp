// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Cursor.h"
#include "app/Input.h"
#include "app/PointerState.h"
#include "items/ItemBar.h"
#include "support/GameState.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> frame() {
    std::vector<unsigned char> rgb(1024 * 768 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Pixels that differ, and how far from (cx, cy) the farthest is, in window pixels.
struct Change {
    long pixels = 0;
    int reach = 0;
};
Change changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int cx,
               int cy) {
    Change c;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * 1024 + std::size_t(x));
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            ++c.pixels;
            const int dx = std::abs(x - cx), dy = std::abs(767 - y - cy);
            c.reach = std::max(c.reach, std::max(dx, dy));
        }
    return c;
}

} // namespace

// With no item held, the mouse's pointer draws nothing of the game's, to the pixel, and the
// keys' draws a small ring about it, seen on a white wall and on a black one.
TEST(Cursor, TheKeysPointerIsARingAndTheMousesIsNothing) {
    REQUIRE_GAME();
    itemBar.selected = -1;
    gunSelected = false;
    for (const float wall : {1.0f, 0.0f}) {
        SCOPED_TRACE(wall == 1 ? "white" : "black");
        PointerState& pointer = PointerState::instance();
        pointerMoved(-20, 30, false);
        clearFrame();
        glClearColor(wall, wall, wall, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);
        const std::vector<unsigned char> before = frame();
        pointer.keysLast = false;
        cursor.draw();
        EXPECT_EQ(changed(before, frame(), 0, 0).pixels, 0) << "the mouse's pointer drew";
        pointer.keysLast = true;
        cursor.draw();
        const Change ring = changed(before, frame(), worldToWindowX(-20), worldToWindowY(30));
        EXPECT_GT(ring.pixels, 150);
        EXPECT_LE(ring.reach, 30); // small: within 3 world units
        pointer.keysLast = false;
    }
}

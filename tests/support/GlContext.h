// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <GL/gl.h>

#include <cstdint>

// Makes a 1024x768 double-buffered window with depth and stencil, current, with the game's
// projection and view; false when there is no display (the test then skips).
bool ensureGlContext();

// Skips the test when no window can be had.
#define REQUIRE_GL()                                                                               \
    do {                                                                                           \
        if (!ensureGlContext()) GTEST_SKIP() << "no display";                                      \
    } while (0)

// The texture a display list binds, or -1 when it binds none.
GLint textureBoundBy(int list);

// The back buffer's pixel at window coordinates (origin top left), as 0xRRGGBB.
std::uint32_t pixelAt(int wx, int wy);

// The window pixel under a world point.
int worldToWindowX(float x);
int worldToWindowY(float y);

// Clears to white, depth and stencil, and loads the game's view.
void clearFrame();

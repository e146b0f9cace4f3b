// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Fullscreen.h"

#include "app/Camera.h"

#include <GL/freeglut.h>

namespace {
bool fullscreen = false; // desktop only (the page is the browser's window), so it stays here
} // namespace

void setFullscreen(bool on) {
    if (on == fullscreen) return;
    fullscreen = on;
    // Before the window changes, so that the reshapes that follow are taken the new way.
    Camera::instance().fixedWindow = !on;
    if (on)
        glutFullScreen();
    else
        glutLeaveFullScreen();
}

void toggleFullscreen() { setFullscreen(!fullscreen); }

bool isFullscreen() { return fullscreen; }

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A point on the plane z = 0, in world units.
struct WorldPoint {
    float x, y;
};

// Looks at the plane z = 0 so that it shows exactly x from -50 to 50 and y from 0 to 75.
// In a plain window the window is held at 1024 by 768; when the window may take any size
// (fullscreen, a browser page) the 4:3 picture is the largest that fits, centred.
struct Camera {
    int viewportWidth = 1024;
    int viewportHeight = 768;
    int viewportX = 0; // the picture's top-left corner in the window, pixels, y down
    int viewportY = 0;
    int windowWidth = 1024;
    int windowHeight = 768;
    bool fixedWindow = true; // a 1024x768 window, snapped back when resized
    double fieldOfView = 90;
    double offsetX = 0, offsetY = -37.5, offsetZ = -37.5;

    static Camera& instance();

    void reshape(int width, int height);
    void apply() const;
    double halfViewHeight() const;
    // A window pixel (origin top left, y down) to the world point under it.
    WorldPoint mapPointer(int sx, int sy) const;
    // Whether the picture leaves bars of the window uncovered.
    bool hasBars() const;
};

// The largest 4:3 rectangle inside width by height, centred: x, y (top left, y down), w, h.
struct PictureRect {
    int x, y, width, height;
};
PictureRect fitPicture(int width, int height);

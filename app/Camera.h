#pragma once

// A point on the plane z = 0, in world units.
struct WorldPoint {
    float x, y;
};

// Fixes the window at 1024 by 768 and looks at the plane z = 0 so that it shows exactly
// x from -50 to 50 and y from 0 to 75.
struct Camera {
    int viewportWidth = 1024;
    int viewportHeight = 768;
    double fieldOfView = 90;
    double offsetX = 0, offsetY = -37.5, offsetZ = -37.5;

    static Camera& instance();

    void reshape(int width, int height);
    void apply() const;
    double halfViewHeight() const;
    // A window pixel (origin top left, y down) to the world point under it.
    WorldPoint mapPointer(int sx, int sy) const;
};

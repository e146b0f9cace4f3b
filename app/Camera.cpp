// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>

// Fits a 4:3 picture into the window, sets up the GL view for it and maps pointer pixels back to
// the world through the same numbers. reshape stores the rectangle that mapPointer and hasBars
// read later. A 1920 by 1080 window gives a picture 1440 wide at x 240.
PictureRect fitPicture(int width, int height) {
    if (width < 4) width = 4;
    if (height < 3) height = 3;
    PictureRect r{0, 0, width, height};
    if (width * 3 > height * 4)
        r.width = height * 4 / 3;
    else
        r.height = width * 3 / 4;
    r.x = (width - r.width) / 2;
    r.y = (height - r.height) / 2;
    return r;
}

void Camera::reshape(int width, int height) {
    if (fixedWindow && (width != 1024 || height != 768)) {
        glutReshapeWindow(1024, 768); // the reshape that follows sets up the view
        return;
    }
    const PictureRect r = fitPicture(width, height);
    windowWidth = width;
    windowHeight = height;
    viewportX = r.x;
    viewportY = r.y;
    viewportWidth = r.width;
    viewportHeight = r.height;
    // GL counts the viewport's rows from the bottom of the window.
    glViewport(r.x, height - r.y - r.height, r.width, r.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, 1.3333333333333333, 0.001, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(float(offsetX), float(offsetY), float(offsetZ));
}

void Camera::apply() const {
    glLoadIdentity();
    glTranslatef(float(offsetX), float(offsetY), float(offsetZ));
}

// Half the height seen at z = 0: 37.5 * tan(45 degrees) = 37.5 with the default camera.
double Camera::halfViewHeight() const {
    const float halfAngle = float(fieldOfView * 0.5);
    return std::fabs(offsetZ) * std::tan(halfAngle * 0.017453292519943295);
}

// Pixels on the bars are clamped to the picture's edge. In a 1024 by 768 window, (0, 0) lies -512
// and -384 from the centre and maps to (-50, 75).
WorldPoint Camera::mapPointer(int sx, int sy) const {
    sx -= viewportX;
    sy -= viewportY;
    if (sx < 0) sx = 0;
    if (sx > viewportWidth) sx = viewportWidth;
    if (sy < 0) sy = 0;
    if (sy > viewportHeight) sy = viewportHeight;
    const float rx = float(sx - viewportWidth / 2);
    const float ry = float(sy - viewportHeight / 2);
    // fitPicture keeps the height at 3 or more, so this divisor is at least 1. The one scale
    // serves both axes.
    const double k = 1.0 / (viewportHeight / 2);
    const double half = halfViewHeight();
    return {float(half * (rx * k) - offsetX), float(half * (-(ry * k)) - offsetY)};
}

bool Camera::hasBars() const {
    return viewportWidth != windowWidth || viewportHeight != windowHeight;
}

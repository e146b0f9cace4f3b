#include "app/Camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>

Camera& Camera::instance() {
    static Camera camera;
    return camera;
}

void Camera::reshape(int width, int height) {
    if (width != 1024 || height != 768) {
        glutReshapeWindow(1024, 768); // the reshape that follows sets up the view
        return;
    }
    viewportWidth = width;
    viewportHeight = height;
    glViewport(0, 0, width, height);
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

double Camera::halfViewHeight() const {
    const float halfAngle = float(fieldOfView * 0.5);
    return std::fabs(offsetZ) * std::tan(halfAngle * 0.017453292519943295);
}

WorldPoint Camera::mapPointer(int sx, int sy) const {
    if (sx < 0) sx = 0;
    if (sx > viewportWidth) sx = viewportWidth;
    if (sy < 0) sy = 0;
    if (sy > viewportHeight) sy = viewportHeight;
    const float rx = float(sx - viewportWidth / 2);
    const float ry = float(sy - viewportHeight / 2);
    const double k = 1.0 / (viewportHeight / 2);
    const double half = halfViewHeight();
    return {float(half * (rx * k) - offsetX), float(half * (-(ry * k)) - offsetY)};
}

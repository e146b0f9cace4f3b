// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GlContext.h"

#include "app/Camera.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace {
int window = 0;
}

bool ensureGlContext() {
    static int state = 0; // 0 untried, 1 ready, -1 impossible
    if (state != 0) return state == 1;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state = -1;
        return false;
    }
    // Keep the GL driver mapped to the end, so the leak checker can name what it leaves behind
    // (and its suppressions can match it) instead of seeing an unknown module.
    for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    window = glutCreateWindow("tests");
    // The GL driver's buffers go with the window; without this the leak checker blames us.
    std::atexit([] {
        glutDestroyWindow(window);
        glutExit();
    });
    Camera::instance().reshape(1024, 768);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    state = 1;
    return true;
}

GLint textureBoundBy(int list) {
    // A sentinel texture is bound first, so a list that binds nothing is told apart from one
    // that binds texture 0.
    static GLuint sentinel = 0;
    if (!sentinel) glGenTextures(1, &sentinel);
    glBindTexture(GL_TEXTURE_2D, sentinel);
    glCallList(GLuint(list));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, 0);
    return bound == GLint(sentinel) ? -1 : bound;
}

std::uint32_t pixelAt(int wx, int wy) {
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(wx, 767 - wy, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
}

int worldToWindowX(float x) { return int(std::floor(512 + x * 10.24)); }
int worldToWindowY(float y) { return int(std::floor(768 - y * 10.24)); }

void clearFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    Camera::instance().apply();
}

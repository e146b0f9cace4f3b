// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's GLUT is Emscripten's, which has freeglut's standard part only.
#pragma once
#include <GL/glut.h>

// Emscripten's GLUT names the Shift keys as freeglut does, without defining the names.
#define GLUT_KEY_SHIFT_L 0x0070
#define GLUT_KEY_SHIFT_R 0x0071

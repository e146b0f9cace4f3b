// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's GLUT is Emscripten's, which has freeglut's standard part only.
#pragma once
#include <GL/glut.h>

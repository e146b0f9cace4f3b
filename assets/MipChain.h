// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/PngImage.h"

#include <GL/gl.h>

#include <vector>

// A picture and its mipmap levels down to 1 by 1, each level a 2 by 2 box average of the one
// above. Built by the loader's workers, so the main thread only copies levels to GL.
struct MipChain {
    std::vector<PngImage> levels; // level 0 is the picture itself
};

// Takes base as level 0 and adds the smaller levels, unless told not to.
void buildMipChain(PngImage&& base, MipChain& out, bool smallerLevels = true);

// Uploads every level into a new texture with these wrap and filter settings; 0 for an empty
// chain.
GLuint uploadMipChain(const MipChain& chain, GLint wrap, GLint minFilter, GLint magFilter);

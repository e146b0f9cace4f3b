// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Loading.h"

#include "assets/AssetLoader.h"
#include "stage/StageFiles.h"
#include "support/GlContext.h"

#include <cstdlib>

// Runs the game's loader to its end for tests, after loadTitle where a plan is to be queued. The
// step limit turns a stuck load into false instead of a hang.
bool runLoader(int threads) {
    beginLoading(threads);
    for (int step = 0; step < 100000; ++step)
        if (loadingStep()) return loadingDone();
    return false;
}

bool loadPicturesOnly(int threads) {
    // SDL has no driver of this name, so opening sound fails.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    loadTitle(loadPlan());
    const bool done = runLoader(threads);
    stopLoading();
    return done;
}

bool loadAsTheGameDoes(int threads) {
    if (!ensureGlContext()) return false;
    loadTitle(loadPlan());
    return runLoader(threads);
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loader queues every file the game names with some stage, and each stage's files no
// later than that stage, so that a stage is ready once the files queued up to it are in.
#include "assets/AssetLoader.h"
#include "assets/Backdrop.h"
#include "assets/ScratchDir.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"
#include "stage/StageFiles.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(AssetLoader, QueuesEveryFileWithTheFirstStageThatUsesIt) {
    REQUIRE_GL();
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    ScratchDir dir;
    Backdrop& backdrop = Backdrop::instance();
    for (int Backdrop::*sprite : backdropSprites) backdrop.*sprite = -1;
    loadTitle(loadPlan());

    EXPECT_EQ(queuedStageOf(backdropPaths[3]), 0) << "the title is loaded, not queued";
    for (int room = 0; room < 3; ++room) {
        const int stage = queuedStageOf(backdropPaths[room]);
        EXPECT_TRUE(stage >= 1 && stage <= stageCount) << backdropPaths[room];
    }
    for (int slot = 0; slot < SpriteCount; ++slot) {
        const int stage = queuedStageOf(spritePaths[slot]);
        EXPECT_TRUE(stage >= 1 && stage <= stageCount) << spritePaths[slot];
    }
    for (int id = 1; id < soundIdCount; ++id) {
        const int stage = queuedStageOf(soundPaths[id]);
        EXPECT_TRUE(stage >= 1 && stage <= stageCount) << soundPaths[id];
    }

    for (int n = 1; n <= stageCount; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        const StageFiles files = stageFiles(n);
        bool bringsOwn = false; // each stage brings pictures of its own, fetched after it
        for (int slot = 0; slot < SpriteCount; ++slot) {
            if (!files.sprites[slot]) continue;
            const int stage = queuedStageOf(spritePaths[slot]);
            EXPECT_LE(stage, n) << spritePaths[slot];
            bringsOwn = bringsOwn || stage == n;
        }
        EXPECT_TRUE(bringsOwn);
        for (int id = 1; id < soundIdCount; ++id) {
            if (files.sounds[id]) {
                EXPECT_LE(queuedStageOf(soundPaths[id]), n) << soundPaths[id];
            }
        }
        EXPECT_LE(queuedStageOf(backdropPaths[files.room]), n);
    }
    stopLoading();
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/PlannedFile.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"

#include <vector>

const int stageCount = 4;

// The files one stage may draw or play, worked out from the stage tables, the clip library
// and what the frame draws in every stage, so that a browser can fetch them stage by stage.
struct StageFiles {
    bool sprites[SpriteCount] = {}; // by slot
    bool firstFrame[SpriteCount] =
        {}; // the sprites the stage's first frame draws, and the fade's white
    bool sounds[soundIdCount] = {}; // effects by id
    int room = -1;                  // index into backdropPaths
    const char* music = nullptr;
};

// Stage n, 1 to 4; nothing for any other n.
StageFiles stageFiles(int n);

// The stage a fade sets up after a child of this kind: 1 before any stage, 5 after the finale.
int stageAfter(int kind);

// The loader's plan: every file once, under the first stage that uses it, stage by stage; in
// each stage its room and first frame's sprites first, then the other sprites and effects, then
// its music. Files no stage uses come with the last.
std::vector<PlannedFile> loadPlan();

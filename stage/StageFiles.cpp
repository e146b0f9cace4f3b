// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/StageFiles.h"

#include "assets/Backdrop.h"

#include <cstring>

// Builds the plan by offering files stage by stage to a helper that keeps only the first offer of
// each path, so the order of the offers fixes a file's stage, position and first-frame flag.
std::vector<PlannedFile> loadPlan() {
    std::vector<PlannedFile> plan;
    const auto add = [&plan](PlannedFile::Kind kind, int index, const char* path, int stage,
                             bool firstFrame = false) {
        // Compares text, not pointers: two slots with equal paths yield one entry, under the index
        // offered first.
        for (const PlannedFile& file : plan)
            if (std::strcmp(file.path, path) == 0) return;
        plan.push_back({kind, index, path, stage, firstFrame});
    };
    // Pass 5 offers every room, sprite and effect, and add drops those stages 1 to 4 already
    // planned.
    for (int stage = 1; stage <= stageCount + 1; ++stage) {
        StageFiles files = stageFiles(stage);
        const bool rest = stage > stageCount;
        if (rest) {
            for (bool& used : files.sprites) used = true;
            for (bool& used : files.sounds) used = true;
        }
        const int into = rest ? stageCount : stage;
        for (int room = 0; room < 3; ++room)
            if (room == files.room || rest)
                add(PlannedFile::Room, room, backdropPaths[room], into, !rest);
        // Must precede the wider sprite pass, or these would be kept with firstFrame false.
        forEachSlotInLoadOrder([&](SpriteSlot slot) {
            if (files.firstFrame[slot] && !rest)
                add(PlannedFile::Sprite, slot, spritePaths[slot], into, true);
        });
        forEachSlotInLoadOrder([&](SpriteSlot slot) {
            if (files.sprites[slot]) add(PlannedFile::Sprite, slot, spritePaths[slot], into);
        });
        for (int id = 1; id < soundIdCount; ++id)
            if (files.sounds[id]) add(PlannedFile::Effect, id, soundPaths[id], into);
        // Pass 5 has no music, so stage needs no clamping here.
        if (files.music) add(PlannedFile::Music, 0, files.music, stage);
    }
    return plan;
}

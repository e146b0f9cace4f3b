// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One file for the loader, as the code that knows the stages plans it: what kind of file it
// is and the first stage that needs it (1 to 4). Play waits for a stage's pictures and
// effects, never for its music; where files stream, play from the title waits only for what
// its first frame draws.
struct PlannedFile {
    enum Kind { Room, Sprite, Effect, Music };
    Kind kind = Sprite;
    int index = 0;              // Room: into backdropPaths; Sprite: its slot; Effect: its id
    const char* path = nullptr; // the file
    int stage = 1;
    bool firstFrame = false; // drawn in its stage's first frame: play may begin once these are in
};

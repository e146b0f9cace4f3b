// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the browser build (in node): prints the files the game asks for, in its order and
// with the stage each is asked for with, as the entries of a JavaScript array. The page asks
// for them as soon as its title shows, before the game's code has run.
#include "assets/AssetLoader.h"
#include "stage/StageFiles.h"

#include <cstdio>

int main() {
    for (const PlannedFile& file : loadPlan()) {
        const char* path = file.path;
        if (path[0] == '.' && path[1] == '/') path += 2; // the page's names start in its folder
        std::printf("  ['%s', %d],\n", path, requestStage(file));
    }
    return 0;
}

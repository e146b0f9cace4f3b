// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/SpriteArrival.h"

#include "assets/SpriteRegistry.h"

namespace {

// Lists are few (one a picture, the rooms' too): a short table, searched.
const int mostLists = SpriteCount + 8;
int listsIn[mostLists];
int listsInCount = 0;
int faceShown = -1;

} // namespace

void markSpriteIn(int list) {
    if (list < 0 || spriteIn(list) || listsInCount == mostLists) return;
    listsIn[listsInCount++] = list;
}

bool spriteIn(int list) {
    for (int i = 0; i < listsInCount; ++i)
        if (listsIn[i] == list) return true;
    return false;
}

void forgetSpritesIn() {
    listsInCount = 0;
    faceShown = -1;
}

int standInFace(int wanted, int& shown, bool wantedIn, bool shownIn) {
    if (wantedIn || shown < 0 || !shownIn) {
        shown = wanted;
        return wanted;
    }
    return shown;
}

int faceOnScreen(int wanted) {
    return standInFace(wanted, faceShown, spriteIn(wanted), spriteIn(faceShown));
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Screen.h"

#include "assets/AssetLoader.h"

namespace {
bool playRequested = false; // the title was clicked before everything was loaded
bool playAwaited = false;   // play was asked for, and its first frame is not yet drawn
} // namespace

void startPlay() {
    playAwaited = true;
    awaitPlay(true);
    if (playReady())
        screenState = Playing;
    else
        playRequested = true;
}

void startRequestedPlay() {
    if (!playRequested || !playReady()) return;
    screenState = Playing;
    playRequested = false; // a later title (a new game in the browser) waits for its click
}

void playFrameDrawn() {
    if (!playAwaited) return;
    playAwaited = false;
    awaitPlay(false);
}

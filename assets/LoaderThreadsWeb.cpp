// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AssetLoader.h"

// The page's loader (web/page/loader.js, through web/game/library_cradlewick.js) fetches and
// decodes the files in the order the game asks for them.
extern "C" {
void cradlewick_request(const char* path, int stage);
int cradlewick_arrived(const char* path);
void cradlewick_await(int stage);
void cradlewick_await_play(int waiting);
}

// The browser build has no threads: the main thread takes each file as it arrives.
int loaderThreadCount() { return 0; }
void requestFile(const char* path, int stage) { cradlewick_request(path, stage); }
bool fileArrived(const char* path) { return cradlewick_arrived(path) != 0; }
bool playsWhileLoading() { return true; }
void showAwaitedStage(int stage) { cradlewick_await(stage); }
void awaitPlay(bool waiting) { cradlewick_await_play(waiting ? 1 : 0); }

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AssetLoader.h"

#include <thread>

// The desktop decodes on every core; the main thread mostly waits for them.
int loaderThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores == 0) return 1;
    return cores > 8 ? 8 : int(cores);
}

// Every file is on the disk already, and all of it is in within a moment.
void requestFile(const char*, int) {}
bool fileArrived(const char*) { return true; }
bool playsWhileLoading() { return false; }
void showAwaitedStage(int) {}
void awaitPlay(bool) {}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In the browser the page is the window: the browser's own fullscreen (F11) enlarges it, and
// the page keeps the picture fitted. The game takes no keys there, so it never asks.
#include "app/Fullscreen.h"

void setFullscreen(bool) {}
void toggleFullscreen() {}
bool isFullscreen() { return false; }

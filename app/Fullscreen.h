// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fullscreen: the 4:3 picture as large as the screen allows, centred on black bars. Back in a
// window the game is 1024 by 768 again and snaps back when resized.
void setFullscreen(bool on);
void toggleFullscreen();
bool isFullscreen();

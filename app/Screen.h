// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which screen is up. Play ends when the finale's fade reaches full white: the desktop exits
// there; a web page cannot, so it shows the white until a click starts a new game (newGame).
enum ScreenState : int { Title = 0, Playing = 2, Ended = 3 };

extern ScreenState screenState;
extern bool windowClosed; // set by onClose; every callback stands down after it

// The title was clicked or a key began: play starts now, or as soon as the first stage is in.
void startPlay();
// Play asked for before the first stage was in starts once it is.
void startRequestedPlay();
// A frame of play is on screen: the page no longer waits for play's first one.
void playFrameDrawn();

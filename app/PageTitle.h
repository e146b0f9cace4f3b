// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A browser's page shows the title picture itself, over the game, from its first bytes until
// the game draws a frame of its own: drawing the same title beneath it would be work no one
// sees. The desktop has no such page.

// The page's title is on screen over the game.
bool pageShowsTitle();
// The game draws a frame of its own from now on: the page's title goes in this frame.
void replacePageTitle();

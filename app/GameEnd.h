// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Called by the frame when the finale's fade has reached full white and play has Ended. The
// desktop exits there; a web page cannot close itself, so it stops the music and keeps the
// white until a click starts a new game.
void endGame();

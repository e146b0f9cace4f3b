// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the game's loader as the title screen does: beginLoading with that many workers (0:
// this thread decodes), then loadingStep until everything queued is in. Whatever loadTitle
// queued loads too. False if it does not finish.
bool runLoader(int threads);

// Every picture under ./images through the game's loader (loadTitle, then runLoader), the
// sound output kept shut: a later child process of the test may open its own. Resets the
// loader afterwards; the sprites keep their pictures.
bool loadPicturesOnly(int threads);

// Everything the game names, as the game loads it: a GL window, loadTitle, then runLoader.
// The effects are queued with the pictures, stage by stage, so a test of the sounds loads
// this way too (pictures missing from its folder stay plain).
bool loadAsTheGameDoes(int threads);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loads what the title screen does not need while the title shows. Worker threads decode the
// pictures (and build their mipmaps) and the effects; every GL call stays on the main thread,
// between title frames. Sprite ids are taken up front in the order loading always gave them.
//
// Before the first frame: loadTitle(). After the first title frame: beginLoading(). Then
// loadingStep() from the idle callback until loadingDone(); stopLoading() if the window
// closes first.

// Takes every sprite id (the backdrop's, then the registry's, which it creates) and loads the
// title picture; queues the other pictures.
void loadTitle();
// Opens the audio output and queues the effects, then starts that many workers on the
// queued files (loaderThreadCount() in the game); with none, loadingStep decodes. Calls while
// loading has begun change nothing.
void beginLoading(int threads);
// Uploads or stores whatever has been decoded, waiting a few milliseconds for it rather than
// spinning. True once everything is in.
bool loadingStep();
// Nothing queued is still missing (also true when nothing was ever queued).
bool loadingDone();
// Stops the workers and drops what they decoded; the sprites left keep no picture. Loading
// may then begin anew with loadTitle.
void stopLoading();

// How many worker threads decode; 0 decodes on the main thread, one file a step.
int loaderThreadCount();

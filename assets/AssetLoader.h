// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/PlannedFile.h"

#include <vector>

// Loads what the title screen does not need while the title shows. Worker threads decode the
// pictures and the effects; every GL call stays on the main thread, between title frames.
// Sprite ids are taken up front in the order loading always gave them.
// Files are queued in the order of the plan the game hands over: a browser fetches them in
// that order and the game plays a stage as soon as its files are in.
//
// Before the first frame: loadTitle(). After the first title frame: beginLoading(). Then
// loadingStep() from the idle callback until loadingDone(); stopLoading() if the window
// closes first.

// Takes every sprite id (the backdrop's, then the registry's, which it creates) and loads the
// title picture; queues the plan's pictures and effects, and asks for its files.
void loadTitle(const std::vector<PlannedFile>& plan);
// Opens the audio output, then starts that many workers on the queued files
// (loaderThreadCount() in the game); with none, loadingStep decodes. Calls while loading has
// begun change nothing.
void beginLoading(int threads);
// Uploads or stores whatever has been decoded, waiting a few milliseconds for it rather than
// spinning. True once everything is in.
bool loadingStep();
// Nothing queued is still missing (also true when nothing was ever queued).
bool loadingDone();
// A file has arrived that loadingStep has yet to take in (with workers: while loading).
bool arrivalsWaiting();
// Stops the workers and drops what they decoded; the sprites left keep no picture. Loading
// may then begin anew with loadTitle.
void stopLoading();

// Whether play may begin from the title: where files stream, the first stage's first frame's
// pictures are in (its other faces and its effects follow during play); else everything.
bool playReady();
// Whether stage n (1 to 4) may be played: its pictures and effects, and those of the stages
// before it, are in (its music may follow). Where play waits for everything, everything.
bool stageReady(int stage);
// Tells the page which stage play is waiting for (0: none), once per change.
void awaitStage(int stage);
// The stage a planned file is asked for with (its place in the fetching order).
int requestStage(const PlannedFile& file);
// The stage whose files a file was queued with, 0 when it was not queued.
int queuedStageOf(const char* path);

// Per platform (LoaderThreads.cpp, LoaderThreadsWeb.cpp):
// How many worker threads decode; 0 decodes on the main thread, one file a step.
int loaderThreadCount();
// Asks for a file, which belongs to the given stage; the desktop reads its files in place.
void requestFile(const char* path, int stage);
// The file asked for has arrived, or will never come (then it loads as a missing file).
bool fileArrived(const char* path);
// Play starts at the first stage's files and the rest streams behind it; else play waits
// for everything.
bool playsWhileLoading();
// Shows how far the files of the awaited stage have come (0: hides it).
void showAwaitedStage(int stage);
// Whether the player waits for play's first frame. Where files stream, the later stages' wait
// meanwhile: their bytes and their work would hold that frame up.
void awaitPlay(bool waiting);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AssetLoader.h"

// The browser build has no threads, and the page has decoded every file already: the main
// thread takes them one a step.
int loaderThreadCount() { return 0; }

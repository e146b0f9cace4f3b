// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Called when the finale's fade reaches full white. The desktop exits there; a web page
// cannot close itself, so it keeps the white until a click brings back the title.
void endGame();

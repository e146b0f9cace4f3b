// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Asks the driver to wait for the display's vertical refresh at each buffer swap (a swap
// interval of 1), through whichever GLX swap-control extension it offers. Needs the window's
// context current. Does nothing where no such extension is offered (as under Xvfb).
// Returns true when an interval was set.
bool requestVerticalSync();

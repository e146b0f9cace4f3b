// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameEnd.h"

#include <cstdlib>

void endGame() { std::exit(0); }

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's window shows only what the game draws.
#include "app/PageTitle.h"

bool pageShowsTitle() { return false; }
void replacePageTitle() {}

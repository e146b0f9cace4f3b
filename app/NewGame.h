// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every game starts from: fresh children, no fade, no gun, the rule book's memory of the
// meters cleared, the first stage (its items with none selected, its rules, music and room)
// and the title. The pointer and the cursor stay where the mouse is. Start-up, the browser's
// click after the end and every test that starts over use it.
void newGame();

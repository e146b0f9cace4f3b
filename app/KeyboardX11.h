// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// With the window's GL context current. Repeats of a held key come as presses alone (the game
// tells them from new ones itself), and Shift+Tab as a Tab, which freeglut would drop.
void prepareKeyboard();
// The window has the keyboard's focus, or X cannot say (the focus follows the pointer).
bool keyboardFocused();

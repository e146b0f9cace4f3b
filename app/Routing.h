// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A button at world (x, y): left presses and releases go to the bar, else to the child.
void routeButton(float x, float y, bool isLeft, bool isDown);
// The pointer moved to world (x, y); act: the left button is held.
void pointerMoved(float x, float y, bool act);

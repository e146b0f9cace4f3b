// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The game's commands (KeyTable.h) from every device at once. A device reports a source (a
// key's row in the key table, or a pad's button) going down or up; a command is held while
// any of its sources is, and let go when the last of them is. Reports wait for the frame,
// which applies them in order, each at its own time: a held key carries the pointer for as
// long as it was held, whatever the frame rate.

constexpr int SourcePad = 48; // + a pad button's bit (PadButton): the key table stays below

// A pad's buttons, as both platforms read them.
enum PadButton : int {
    PadA = 1,
    PadLeftShoulder = 2,
    PadRightShoulder = 4,
    PadStart = 8,
    PadUp = 16,
    PadDown = 32,
    PadLeft = 64,
    PadRight = 128,
};

// The source went down or up at atMs (the clock's milliseconds, GLUT_ELAPSED_TIME). A press of
// a source that is already down is its repeat, and does nothing; a release lets the source go
// from whichever command it holds.
void reportControl(int command, int source, bool down, std::int32_t atMs);
// Everything held is let go without acting: the focus went elsewhere, the window hid, the pad
// went away, at atMs. Space held ends without using the item.
void cancelControls(std::int32_t atMs);
// The reports since the last frame, in order, and the held keys and the stick carry the
// pointer on, up to nowMs. Called once a frame, on every screen.
void applyControls(std::int32_t nowMs);
// Reports wait: the frame that applies them must come.
bool controlsPending();
// Anything is held: a lost focus has something to let go.
bool controlsHeld();
// The pad as read this frame: its buttons (PadButton bits) and stick (-1..1, y up); present
// false for no pad. A pad that goes away lets everything go.
void readPadState(bool present, int buttons, float x, float y, std::int32_t atMs);
// Nothing held, nothing waiting, no pad: as the game starts.
void resetControls();

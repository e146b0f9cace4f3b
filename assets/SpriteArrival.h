// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which sprites have their picture. Where play begins before every picture is in (a browser),
// a face still on its way must not leave the child faceless or show a wrong picture: the face
// shown before it stays until it comes. Where everything is in before play, every face drawn
// is in and is drawn as it is.

// The loader filled this sprite's list (with its picture, or as a missing one).
void markSpriteIn(int list);
// Whether the list has been filled since the last forgetSpritesIn().
bool spriteIn(int list);
// A new set of sprites: none is in.
void forgetSpritesIn();

// The face to draw when `wanted` is asked for, given whether each is in: the wanted one once in;
// until then the one shown before it, if that is in; else the wanted one all the same.
// `shown` is the face last drawn, updated.
int standInFace(int wanted, int& shown, bool wantedIn, bool shownIn);
// The same for the game's child, with the sprites in as the loader filled them.
int faceOnScreen(int wanted);

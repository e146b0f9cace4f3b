// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The room behind the child, chosen by the stage, and the title picture.
struct Backdrop {
    double left = 0, right = 0, bottom = 0, top = 0; // the world rectangle the pictures fill
    int babyRoom = -1;
    int tweenRoom = -1;
    int teenRoom = -1;
    int titleScreen = -1;
    int Backdrop::*room = &Backdrop::babyRoom; // the stage's room, told by whoever loads it

    static Backdrop& instance();

    // Takes the four sprite ids, in backdropSprites' order, where none is taken yet; the
    // pictures come later (AssetLoader).
    void reserveSprites();
    void setRect(double top, double right, double bottom, double left);
    void drawRoom() const;
    void drawTitle() const;
    // A speck of the title with the sprites' state, all of it transparent: nothing changes on
    // screen, and the GL readies that state's program now rather than in play's first frame.
    void primeSprites() const;

  private:
    void drawOverRect(int sprite) const;
};

// The backdrop's four sprites in the order they are loaded, and their picture files.
extern int Backdrop::*const backdropSprites[4];
extern const char* const backdropPaths[4];

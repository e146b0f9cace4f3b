// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <initializer_list>

// A world point the pointer goes to.
struct Spot {
    float x, y;
};

// The mouse as the window reports it: every call goes through the GLUT callbacks of
// app/Input.h, at the window pixel under the world point. Strokes move in steps of at most
// one world unit, as a hand on a mouse does.
namespace player {

// A new game (resetGame), put in play with no button held, the pointer at rest and no sound
// going.
void begin();
void moveTo(Spot p);            // no button held
void press(int button, Spot p); // goes there first
void dragTo(Spot p);            // with whatever buttons are held
void release(int button, Spot p);
// Press at the first point, drag through the others, release at the last.
void stroke(int button, std::initializer_list<Spot> path);
// A left click on the bar's item at index.
void pick(int index);
Spot onBar(int index);

// Where the child is now: its head's centre, low on its body (off the head), and beside it.
Spot head();
Spot body();
Spot besideLeft();
Spot besideRight();

// The strokes a player makes over the child, with the given button held.
void rubHead(int button); // six units across the head
void rubBody(int button);
void sweepOntoBody(int button); // from beside
void sweepOntoHead(int button);
void clickHead(int button);
void clickBody(int button);
void dragOffBody(int button); // pressed on the body, released beside it
void clickBeside(int button);
void fromBarOntoBody(int button, int index); // pressed on the bar's item
void passOver();                             // no button held

// The world runs on by whole frames of 1/60 s, as the frame calls it.
void wait(float seconds);

} // namespace player

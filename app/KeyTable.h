// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a key or a pad's button does in the game. The numbers are the page's too (the key table
// it is given is printed from this one).
enum Command : int {
    CommandLeft = 0,
    CommandRight = 1,
    CommandDown = 2,
    CommandUp = 3,
    CommandButton = 4,       // held: the left button held; on the title it begins
    CommandFine = 5,         // Shift: fine steps
    CommandNextItem = 6,     // Tab, Page Down, a pad's right shoulder
    CommandPreviousItem = 7, // Shift+Tab, Page Up, a pad's left shoulder
    CommandBegin = 8,        // a pad's Start
    CommandItem = 16,        // + the item's index on the bar: the number keys
    CommandCount = CommandItem + 9,
};

// One key of the keyboard: its place as a browser names it (KeyboardEvent.code), what freeglut
// hands over for it (a character, or a special key's number), and its command. A key's row is
// its source in the controls.
struct KeyRow {
    const char* code;
    unsigned char character; // 0: a special key
    int special;             // GLUT_KEY_*, or 0
    int command;
};
extern const KeyRow keyTable[];
extern const int keyTableSize;

// The row of a character freeglut handed over, with Ctrl's control characters taken back to
// their letters (Ctrl held as a key is let go must not keep it held); -1 for none.
int keyRowOfCharacter(unsigned char c);
int keyRowOfSpecial(int special);
// The command a press of the row's key gives: Tab with Shift steps back.
int pressCommand(int row, bool shift);

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeyTable.h"

namespace {
// freeglut's special keys (GL/freeglut.h), by number: the browser build has no freeglut.
constexpr int glutLeft = 100, glutUp = 101, glutRight = 102, glutDown = 103, glutPageUp = 104,
              glutPageDown = 105, glutShiftLeft = 0x70, glutShiftRight = 0x71;
} // namespace

// Letters stand in lower case because the character lookup folds capitals before it compares. Both
// lookups stop at the first match, so the order matters where rows share a character: '1' gives
// Digit1's row, never Numpad1's.
const KeyRow keyTable[] = {
    {"ArrowLeft", 0, glutLeft, CommandLeft},
    {"ArrowRight", 0, glutRight, CommandRight},
    {"ArrowDown", 0, glutDown, CommandDown},
    {"ArrowUp", 0, glutUp, CommandUp},
    {"KeyA", 'a', 0, CommandLeft},
    {"KeyD", 'd', 0, CommandRight},
    {"KeyS", 's', 0, CommandDown},
    {"KeyW", 'w', 0, CommandUp},
    {"Space", ' ', 0, CommandButton},
    {"Enter", '\r', 0, CommandButton},
    {"NumpadEnter", '\r', 0, CommandButton},
    {"ShiftLeft", 0, glutShiftLeft, CommandFine},
    {"ShiftRight", 0, glutShiftRight, CommandFine},
    {"Tab", '\t', 0, CommandNextItem},
    {"PageDown", 0, glutPageDown, CommandNextItem},
    {"PageUp", 0, glutPageUp, CommandPreviousItem},
    {"Digit1", '1', 0, CommandItem + 0},
    {"Digit2", '2', 0, CommandItem + 1},
    {"Digit3", '3', 0, CommandItem + 2},
    {"Digit4", '4', 0, CommandItem + 3},
    {"Digit5", '5', 0, CommandItem + 4},
    {"Digit6", '6', 0, CommandItem + 5},
    {"Digit7", '7', 0, CommandItem + 6},
    {"Digit8", '8', 0, CommandItem + 7},
    {"Digit9", '9', 0, CommandItem + 8},
    {"Numpad1", '1', 0, CommandItem + 0},
    {"Numpad2", '2', 0, CommandItem + 1},
    {"Numpad3", '3', 0, CommandItem + 2},
    {"Numpad4", '4', 0, CommandItem + 3},
    {"Numpad5", '5', 0, CommandItem + 4},
    {"Numpad6", '6', 0, CommandItem + 5},
    {"Numpad7", '7', 0, CommandItem + 6},
    {"Numpad8", '8', 0, CommandItem + 7},
    {"Numpad9", '9', 0, CommandItem + 8},
};
const int keyTableSize = int(sizeof keyTable / sizeof keyTable[0]);

int keyRowOfCharacter(unsigned char c) {
    // Zero must become a space before the search: every special key's row has character 0, so it
    // would match ArrowLeft. Tab (9) and Enter (13) lie among the control codes and are kept from
    // turning into 'i' and 'm'; code 1 becomes 'a', row 4.
    if (c == 0)
        c = ' '; // Ctrl+Space
    else if (c <= 26 && c != '\t' && c != '\r')
        c = 'a' + c - 1; // Ctrl+letter
    // A letter pressed with Shift and let go without it still finds the same row.
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    for (int row = 0; row < keyTableSize; ++row)
        if (keyTable[row].character == c) return row;
    return -1;
}

int keyRowOfSpecial(int special) {
    // Zero marks the rows that have a character instead, and would match KeyA.
    if (special == 0) return -1;
    for (int row = 0; row < keyTableSize; ++row)
        if (keyTable[row].special == special) return row;
    return -1;
}

int pressCommand(int row, bool shift) {
    // Failure is -1 because 0 is a command, CommandLeft.
    if (row < 0 || row >= keyTableSize) return -1;
    const int command = keyTable[row].command;
    // Tab is told by its character, not its command: Page Down shares CommandNextItem, and Shift
    // must not reverse it.
    const bool tab = keyTable[row].character == '\t';
    return tab && shift ? CommandPreviousItem : command;
}

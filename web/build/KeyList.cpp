// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the game's key table (app/KeyTable.cpp) as the page's part web/page/key-table.js, so
// that the page and the game agree on which keys are the game's; the test key_table says when
// the file is out of date (build/tests/key-list > web/page/key-table.js writes it again).
// Each row: the key's KeyboardEvent.code, its command, its command with Shift.
#include "app/KeyTable.h"

#include <cstdio>

int main() {
    // The header the written file carries, not this file's: hidden from the licence check.
    // REUSE-IgnoreStart
    std::printf("// SPDX-FileCopyrightText: 2026 The Cradlewick developers\n"
                "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                "// Written by web/build/KeyList.cpp from the game's own key table: not by hand.\n"
                "(self.cradlewickParts = self.cradlewickParts || {}).keyTable = {\n"
                "  button: %d,\n  rows: [\n",
                int(CommandButton));
    // REUSE-IgnoreEnd
    for (int row = 0; row < keyTableSize; ++row)
        std::printf("    ['%s', %d, %d],\n", keyTable[row].code, pressCommand(row, false),
                    pressCommand(row, true));
    std::printf("  ],\n};\n");
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the browser build (in node): prints the game's key table (app/KeyTable.cpp) as the
// page's script key-table.js, so that the page and the game agree on which keys are the
// game's. Each row: the key's KeyboardEvent.code, its command, its command with Shift.
#include "app/KeyTable.h"

#include <cstdio>

int main() {
    std::printf("// SPDX-FileCopyrightText: 2026 The Cradlewick developers\n"
                "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                "// Made by the build from the game's own key table (web/build/KeyList.cpp).\n"
                "(function (name, part) {\n"
                "  if (typeof module === 'object' && module.exports) module.exports = part;\n"
                "  else (self.cradlewickParts = self.cradlewickParts || {})[name] = part;\n"
                "})('keyTable', {\n  button: %d,\n  rows: [\n",
                int(CommandButton));
    for (int row = 0; row < keyTableSize; ++row)
        std::printf("    ['%s', %d, %d],\n", keyTable[row].code, pressCommand(row, false),
                    pressCommand(row, true));
    std::printf("  ],\n});\n");
    return 0;
}

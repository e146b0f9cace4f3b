// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own title (title.js) stays until the game's first frame of its own, which is play's
// when the player pressed the page's title: the game's title would be drawn unseen beneath it.
#include "app/PageTitle.h"

#include <emscripten.h>

namespace {
bool replaced = false; // the page's title went; it never comes back
} // namespace

bool pageShowsTitle() {
    if (replaced) return false;
    return EM_ASM_INT({
        var early = window['cradlewickEarlyTitle'];
        return early && early['showing']() ? 1 : 0;
    });
}

void replacePageTitle() {
    if (replaced) return;
    replaced = true;
    EM_ASM({
        if (window['cradlewickTitleTakenOver']) window['cradlewickTitleTakenOver']();
    });
}

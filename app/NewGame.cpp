// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NewGame.h"

#include "app/Screen.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/Transition.h"

void newGame() {
    delete currentTransition;
    currentTransition = nullptr;
    child = Child(false);
    innerChild = Child(true);
    gunSelected = false;
    for (float& p : ruleBook.previous) p = 0;
    child.loadStage(1); // the bar, the rules, the music
    screenState = Title;
}

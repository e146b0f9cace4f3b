// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "stage/MoodRule.h"

#include <vector>

struct Child;

// The current stage's reaction rules, evaluated once a frame against the watched child.
struct RuleBook {
    Child& child;
    float previous[4] = {0, 0, 0, 0}; // the meters after the last completed pass, rule order
    std::vector<MoodRule> rules;

    explicit RuleBook(Child& watched) : child(watched) {}

    void evaluate();
    void clear() { std::vector<MoodRule>().swap(rules); }
};

extern RuleBook ruleBook; // bound to the child the player treats

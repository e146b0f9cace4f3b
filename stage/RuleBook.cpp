// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage/RuleBook.h"

#include "anim/AnimClip.h"
#include "child/Child.h"
#include "stage/Transition.h"

namespace {

// The first '+' or '-' in rule order decides; a rule without one never fires.
bool crossed(const MoodRule& rule, const float mood[4], const float previous[4]) {
    for (int j = 0; j < 4; ++j) {
        // mood is indexed by meter but previous by rule position, so only mood goes through
        // moodOrder.
        const float now = mood[moodOrder[j]], before = previous[j];
        // Equality counts on the old side only: going from 0.6 to 0.61 crosses a threshold of 0.6,
        // and staying at 0.61 does not fire again.
        if (rule.conditions[j] == '+') return before <= rule.threshold && now > rule.threshold;
        if (rule.conditions[j] == '-') return before >= rule.threshold && now < rule.threshold;
    }
    return false;
}

bool inRanges(const MoodRule& rule, const float mood[4]) {
    for (int j = 0; j < 4; ++j) {
        const float v = mood[moodOrder[j]];
        if (v < rule.ranges[j][1] || v > rule.ranges[j][0]) return false;
    }
    return true;
}

} // namespace

void RuleBook::evaluate() {
    // All zeros stands for no earlier pass; there is nothing to compare with, so this frame is
    // only recorded.
    const bool firstPass =
        previous[0] == 0 && previous[1] == 0 && previous[2] == 0 && previous[3] == 0;
    if (!firstPass) {
        // i stays put after an erase, because the next rule slides into its place.
        for (std::size_t i = 0; i < rules.size();) {
            const MoodRule& rule = rules[i];
            if (!crossed(rule, child.mood, previous) || !inRanges(rule, child.mood)) {
                ++i;
                continue;
            }
            if (rule.endsStage) {
                // The pass stops here and remembers nothing of this frame.
                startTransition(3);
                return;
            }
            if (rule.drift[0] >= 0) {
                for (int k = 0; k < 4; ++k) {
                    child.moodRate[k] = rule.drift[k];
                    child.moodSpread[k] = rule.drift[4 + k];
                }
            }
            // Rules further down the list already see these new values in the same pass.
            for (int j = 0; j < 4; ++j)
                if (rule.moodSet[j] != -1) child.mood[moodOrder[j]] = rule.moodSet[j];
            if (rule.bodyClip) {
                child.bodyClip = rule.bodyClip;
                child.bodyClip->restart();
            }
            if (rule.faceClip) {
                child.faceClip = rule.faceClip;
                child.faceClip->restart();
            }
            child.faceAngleWave = rule.faceAngleWave;
            child.faceScaleWave = rule.faceScaleWave;
            // rule refers into the vector, so nothing may read it after the erase.
            if (rule.oneShot)
                rules.erase(rules.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
    }
    // Taken after the rules ran, so a value set by moodSet is not a crossing on the next frame.
    for (int j = 0; j < 4; ++j) previous[j] = child.mood[moodOrder[j]];
}

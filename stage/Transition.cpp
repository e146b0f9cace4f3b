// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage/Transition.h"

#include "assets/SpriteRegistry.h"
#include "child/Child.h"

#include <GL/gl.h>

#include <cstdio>

void startTransition(float duration) {
    delete currentTransition; // a fade that is replaced is done with
    currentTransition = new Transition(duration);
    currentTransition->start();
}

bool Transition::advance(float dt) {
    if (!active) return false;
    if (finaleOver) return true; // nothing follows: the white stays at its peak
    elapsed += dt;
    if (elapsed >= duration * 0.5f && !switched) {
        switched = true;
        switch (child.stageKind) {
        case Baby:
            child.loadStage(2);
            break;
        case Tween:
            child.loadStage(3);
            break;
        case Teen:
            child.loadStage(4);
            break;
        default:
            // The finale: no stage follows, so the fade holds at full white for the frame to end.
            finaleOver = true;
            elapsed = duration * 0.5f;
        }
    }
    return true;
}

float Transition::opacity() const {
    const float half = duration * 0.5f;
    if (half > elapsed) return elapsed / half;
    return 1 - (elapsed - half) / half;
}

int formatOpacity(float opacity, char* text, int size) {
    return std::snprintf(text, std::size_t(size), "%g\n", double(opacity));
}

void Transition::draw() const {
    beginSprites();

    const float alpha = opacity();
    char line[32];
    formatOpacity(alpha, line, sizeof line);
    std::fputs(line, stdout);
    std::fflush(stdout);

    glColor4f(1, 1, 1, alpha);
    glPushMatrix();
    glTranslatef(0, 37.5f, 0);
    glScalef(100, 75, 1);
    drawSprite((*spriteRegistry)[SlotWhitescreen]);
    glPopMatrix();

    endSprites();
}

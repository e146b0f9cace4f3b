// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fade to white between stages: the world stands still in the first half, the next
// stage is set up at the midpoint, and the white clears over the second half. After the
// finale no stage follows: the fade stops at full white and reports that the game is over.
struct Transition {
    bool active = false;
    float duration; // seconds
    float elapsed = 0;
    bool switched = false;   // the midpoint action has been taken
    bool finaleOver = false; // the finale's midpoint came: the white holds, the frame ends play

    explicit Transition(float duration) : duration(duration) {}

    void start() { active = true; }
    bool advance(float dt);
    bool isDone() const { return elapsed >= duration; }
    bool pastMidpoint() const { return elapsed >= duration * 0.5f; }
    // Draws the white overlay and prints its opacity as one line on standard output.
    void draw() const;
    float opacity() const;
};

extern Transition* currentTransition; // the running fade, or none; the frame deletes it when done

// Starts a fade of the given length in place of any that is still running.
void startTransition(float duration);

// Writes the opacity line exactly as the fade prints it (general notation, 6 digits).
int formatOpacity(float opacity, char* text, int size);

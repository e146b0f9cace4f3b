// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A monkey at the level of the game's callbacks: random sequences of presses, releases,
// drags, wheel turns, key presses, frames and world updates of random length, with every
// meter checked after every step. The xdotool storm (test_monkey.py) does the same to
// the real binary for crashes; only here can the meters be seen.
//
// CRADLEWICK_MONKEY_SECONDS (default 4) bounds the run; CRADLEWICK_SEED picks the
// sequence (default 1). A failure names the seed and step, which replay it exactly.
#include "app/Frame.h"
#include "app/Input.h"
#include "app/PointerState.h"
#include "child/Child.h"
#include "child/Random.h"
#include "items/ItemBar.h"
#include "stage/Transition.h"
#include "support/GameState.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

// The finale's fade ends the process at its midpoint; the monkey restarts before that,
// and this catches any exit that slips through, which would otherwise look like a pass.
bool monkeyRunning = false;
void exitDuringMonkey() {
    if (!monkeyRunning) return;
    std::fputs("MonkeyTest: the game ended the process in the middle of the run\n", stderr);
    std::_Exit(3);
}

int pixelX(float x) { return int(512 + x * 10.24f); }
int pixelY(float y) { return int(768 - y * 10.24f); }

class Monkey {
  public:
    explicit Monkey(unsigned seed) : rng(seed) {}

    // One random step; returns what it did, for the failure message.
    std::string step() {
        std::ostringstream what;
        const int pick = uniformInt(0, 99);
        if (pick < 22) {
            const auto [x, y] = somewhere();
            onPassiveMotion(x, y);
            what << "passive motion to " << x << "," << y;
        } else if (pick < 42) {
            // A stroke: press, a few moves (often across the child), release.
            const auto [x0, y0] = somewhere();
            onPassiveMotion(x0, y0);
            onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x0, y0);
            const int moves = uniformInt(1, 12);
            for (int i = 0; i < moves; ++i) {
                const auto [x, y] = somewhere();
                onMotion(x, y);
            }
            const auto [x1, y1] = somewhere();
            onMotion(x1, y1);
            onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, x1, y1);
            what << "drag of " << moves + 1 << " moves from " << x0 << "," << y0;
        } else if (pick < 52) {
            // Pick an item, or just miss the bar below the last one.
            const int index = uniformInt(0, int(itemBar.items.size()));
            const int x = pixelX(40 + uniformReal(-6, 6));
            const int y = pixelY(ItemBar::itemCentreY(index) + float(uniformReal(-6, 6)));
            onPassiveMotion(x, y);
            onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
            onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
            what << "click on bar slot " << index;
        } else if (pick < 62) {
            // Any button, wheel included (3 and 4), either way, possibly unbalanced.
            const int button = uniformInt(0, 4);
            const int state = uniformInt(0, 1) ? GLUT_DOWN : GLUT_UP;
            const auto [x, y] = somewhere();
            onMouseButton(button, state, x, y);
            what << "button " << button << (state == GLUT_DOWN ? " down" : " up");
        } else if (pick < 67) {
            const int key = uniformInt(0, 255);
            if (key == 27) return "(no Escape)";
            onKeyboard(static_cast<unsigned char>(key), 0, 0);
            onOtherKeyUp(static_cast<unsigned char>(key), 0, 0);
            onOtherKey(uniformInt(1, 120), 0, 0);
            what << "key " << key;
        } else if (pick < 70) {
            onDisplay(); // a real frame: the clock's own dt, drawing, a printed opacity
            what << "frame";
        } else {
            const float dt = randomDt();
            updateWorld(dt);
            what << "update by " << dt << " s";
        }
        return what.str();
    }

    int uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    double uniformReal(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }

  private:
    std::mt19937 rng;

    // A window pixel: anywhere (even outside the window), near the child, or on the bar.
    std::pair<int, int> somewhere() {
        const int kind = uniformInt(0, 9);
        if (kind < 3) return {uniformInt(-50, 1100), uniformInt(-50, 820)};
        if (kind < 9) {
            return {pixelX(child.x + float(uniformReal(-15, 15))),
                    pixelY(child.y + float(uniformReal(-15, 20)))};
        }
        return {pixelX(float(uniformReal(33, 47))), pixelY(float(uniformReal(-5, 75)))};
    }

    // Mostly frame-sized, sometimes nothing, sometimes a long stall (at most 1 s, below
    // half a fade, so a fade can never start and pass its midpoint within one update).
    float randomDt() {
        const int kind = uniformInt(0, 99);
        if (kind < 8) return 0;
        if (kind < 80) return float(uniformReal(0, 0.05));
        if (kind < 97) return float(uniformReal(0.05, 0.2));
        return float(uniformReal(0.2, 1.0));
    }
};

// Every meter of both children finite and within 0 and 1, and the rest of the state sane.
::testing::AssertionResult saneState() {
    for (const Child* c : {&child, &innerChild}) {
        for (int k = 0; k < 4; ++k) {
            const float m = c->mood[k];
            if (!std::isfinite(m) || m < 0 || m > 1)
                return ::testing::AssertionFailure()
                       << (c->isInner ? "inner child" : "child") << " meter " << k << " is " << m;
        }
        if (!std::isfinite(c->x) || !std::isfinite(c->y))
            return ::testing::AssertionFailure() << "child position " << c->x << "," << c->y;
    }
    if (itemBar.selected < -1 || itemBar.selected >= int(itemBar.items.size()))
        return ::testing::AssertionFailure()
               << "selected item " << itemBar.selected << " of " << itemBar.items.size();
    if (currentTransition) {
        const float o = currentTransition->opacity();
        if (!std::isfinite(o) || o < 0 || o > 1)
            return ::testing::AssertionFailure() << "fade opacity " << o;
    }
    return ::testing::AssertionSuccess();
}

// Puts the game at the start of stage n, playing.
void startAtStage(int n) {
    resetGame();
    PointerState::instance() = PointerState{};
    child.loadStage(n);
    screenState = Playing;
}

} // namespace

TEST(Monkey, MetersStayWithinZeroAndOneWhateverThePlayerDoes) {
    REQUIRE_GAME();
    const unsigned seed = unsigned(envNumber("CRADLEWICK_SEED", 1));
    const double seconds = envNumber("CRADLEWICK_MONKEY_SECONDS", 4);
    static bool registered = false;
    if (!registered) std::atexit(exitDuringMonkey);
    registered = true;

    Monkey monkey(seed);
    seedRandom(seed);
    startAtStage(1);
    std::set<int> stagesSeen;
    long steps = 0, endings = 0, restarts = 0;
    // Random play rarely gets far by itself, so every so often the game starts over at
    // a random stage, and every stage gets its share of the storm.
    long nextRestart = monkey.uniformInt(500, 5000);
    monkeyRunning = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        stagesSeen.insert(child.stageKind);
        // In the finale a fade ends the game: count it as played to the end and go
        // again from a random stage (the clock's frames are at most 0.12 s, ours 1 s).
        if (child.stageKind == Finale && currentTransition &&
            currentTransition->elapsed + 1.0f >= currentTransition->duration * 0.5f) {
            ++endings;
            startAtStage(monkey.uniformInt(1, 4));
            continue;
        }
        if (steps == nextRestart) {
            ++restarts;
            startAtStage(monkey.uniformInt(1, 4));
            nextRestart += monkey.uniformInt(500, 5000);
        }
        const std::string what = monkey.step();
        ++steps;
        ASSERT_TRUE(saneState()) << "seed " << seed << ", step " << steps << ": " << what;
    }
    monkeyRunning = false;
    std::printf("monkey: seed %u, %ld steps in %g s, stages seen:", seed, steps, seconds);
    for (int s : stagesSeen) std::printf(" %d", s);
    std::printf(", %ld restarts, %ld endings reached\n", restarts, endings);
    EXPECT_GT(steps, 0);
}

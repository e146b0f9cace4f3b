# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A storm of input on the real binary: random pointer moves, clicks of every button,
drags, wheel turns and key presses (never Escape) from xdotool for a fixed time, chosen
by CRADLEWICK_SEED (default 1). The game must never crash; if random play happens to
reach the end, the game must end there with status 0 and a new one takes the rest of
the storm. At the end Escape must still quit with status 0, and standard output must
hold nothing but opacity lines. CRADLEWICK_MONKEY_SECONDS sets the length (default 20).

The meters cannot be seen from outside; MonkeyTest.cpp checks them at the callback level."""

import os
import time

from robustdriver import (WINDOW_H, WINDOW_W, SlowGame, check, game_env, is_sanitized,
                          quit_with_escape, run_main, run_tool, seeded_rng, split_fades,
                          world_to_window)

KEYS = ["a", "z", "space", "Return", "Tab", "BackSpace", "Up", "Down", "Left", "Right",
        "F1", "F5", "shift", "ctrl+c", "alt+x", "1", "q", "Delete", "Home", "KP_Enter"]


def random_point(rng, game):
    """A screen point: mostly inside the window (often near the child or the bar)."""
    kind = rng.random()
    if kind < 0.5:
        wx, wy = world_to_window(rng.uniform(-45, 30), rng.uniform(0, 70))
    elif kind < 0.7:
        wx, wy = world_to_window(rng.uniform(33, 47), rng.uniform(-5, 75))
    elif kind < 0.95:
        wx, wy = rng.uniform(0, WINDOW_W - 1), rng.uniform(0, WINDOW_H - 1)
    else:
        wx, wy = rng.uniform(-60, WINDOW_W + 60), rng.uniform(-60, WINDOW_H + 60)
    return game.screen_point(wx, wy)


def burst(rng, game):
    """xdotool arguments for a handful of random actions."""
    args = []
    for _ in range(rng.randint(3, 10)):
        x, y = random_point(rng, game)
        action = rng.random()
        args += ["mousemove", str(x), str(y)]
        if action < 0.3:
            pass
        elif action < 0.5:
            args += ["click", str(rng.choice([1, 1, 1, 2, 3]))]
        elif action < 0.7:
            args += ["mousedown", "1"]
            for _ in range(rng.randint(2, 12)):
                x, y = random_point(rng, game) if rng.random() < 0.2 else (
                    x + rng.randint(-30, 30), y + rng.randint(-30, 30))
                args += ["mousemove", str(x), str(y), "sleep", "0.01"]
            args += ["mouseup", "1"]
        elif action < 0.85:
            args += ["click", "--repeat", str(rng.randint(1, 4)), str(rng.choice([4, 5]))]
        else:
            args += ["key", rng.choice(KEYS)]
        args += ["sleep", "%.3f" % rng.uniform(0, 0.05)]
    return args


def storm(exe):
    seed, rng = seeded_rng()
    seconds = float(os.environ.get("CRADLEWICK_MONKEY_SECONDS", "20"))
    slow = 2.0 if is_sanitized(exe) else 1.0
    deadline = time.monotonic() + seconds
    games = bursts = 0
    while True:
        with SlowGame(exe, env=game_env(exe), slow=slow) as game:
            games += 1
            game.click(*world_to_window(-35, 55))  # past the title
            run_tool("xdotool", "windowfocus", "--sync", game.window)
            while time.monotonic() < deadline and game.running():
                try:
                    run_tool("xdotool", *burst(rng, game), timeout=30)
                except Exception:
                    if game.running():
                        raise
                bursts += 1
            if not game.running():
                code = game.wait_exit(5)
                fades = split_fades(game.output())
                check(code == 0 and len(fades) >= 4,
                      "the game ended during the storm with status %d after %d fades "
                      "(seed %d); stderr: %s" % (code, len(fades), seed, game.stderr_text()))
                if time.monotonic() < deadline:
                    continue  # played to its end by chance: a new game takes the rest
                return
            quit_with_escape(game, timeout=15 * slow)
            print("  seed %d: %d bursts over %.0f s in %d game(s)" % (seed, bursts, seconds, games))
            return


if __name__ == "__main__":
    run_main([("a storm of random input never crashes the game", storm)])

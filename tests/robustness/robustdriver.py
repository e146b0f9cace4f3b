# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Helpers shared by the robustness scripts: a scratch copy of the game's files with one
of them damaged, a short session and a whole playthrough of the real binary, and the
checks every run must pass (exit status 0, nothing but opacity lines on standard output).

Builds on the end-to-end driver (tests/e2e/gamedriver.py); the playthrough's gestures
follow tests/e2e/test_playthrough.py, without its screenshot comparisons (a damaged
picture changes the screen on purpose)."""

import os
import random
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))

from gamedriver import (BABY_BESIDE, BABY_BODY, BABY_HEAD, MONSTER_HEAD,  # noqa: E402,F401
                        REPO, WINDOW_H, WINDOW_W, Game, OwnDisplay, TestFailure, check,
                        driver_preload, fade_over, fade_passed_midpoint, fade_started, fades,
                        game_env, is_sanitized, item_centre, play_to_finale, run_main, run_tool,
                        split_fades, sweep_room, world_to_window)

DAMAGE_KINDS = ("missing", "empty", "truncated", "corrupted")



def game_files():
    """Every picture and sound the game reads, as paths relative to the game dir."""
    files = []
    for folder in ("images", "audio"):
        for name in sorted(os.listdir(os.path.join(REPO, folder))):
            files.append(folder + "/" + name)
    return files


def damage(path, kind, rng):
    """Damages the file at path in one of DAMAGE_KINDS."""
    if kind == "missing":
        os.unlink(path)
        return
    with open(path, "rb") as f:
        data = f.read()
    if kind == "empty":
        data = b""
    elif kind == "truncated":
        data = data[:len(data) // 2]
    elif kind == "corrupted":
        # Random bytes over a stretch in the middle (a tenth of the file, at least 16 bytes).
        span = max(16, len(data) // 10)
        start = max(0, len(data) // 2 - span // 2)
        data = data[:start] + bytes(rng.randrange(256) for _ in range(span)) + data[start + span:]
    else:
        raise ValueError(kind)
    with open(path, "wb") as f:
        f.write(data)


class ScratchGameDir:
    """A temporary directory holding copies of images/ and audio/ (or nothing, with
    copy=False), removed on exit."""

    def __init__(self, copy=True):
        self.copy = copy
        self.path = None

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="cradlewick-robust-")
        if self.copy:
            for folder in ("images", "audio"):
                shutil.copytree(os.path.join(REPO, folder), os.path.join(self.path, folder))
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False

    def file(self, relative):
        return os.path.join(self.path, relative)


def check_clean_output(game):
    """Standard output holds nothing but opacity lines (split_fades fails on others)."""
    return split_fades(game.output())


def quit_with_escape(game, timeout=15):
    game.key("Escape")
    code = game.wait_exit(timeout)
    check(code == 0, "Escape ended the game with status %d; stderr: %s"
          % (code, game.stderr_text()))
    check_clean_output(game)


def wheel(game, clicks=3):
    """Turns the mouse wheel (buttons 4 and 5) over the window."""
    for n in range(clicks):
        game.press(4 + n % 2)
        game.release(4 + n % 2)


def short_session(exe, cwd=None, env=None, slow=1.0):
    """Starts the game, clicks the title, slaps and rubs the baby, turns the wheel, types
    a few keys and quits with Escape: the game must still be running before Escape and
    end with status 0, printing nothing but opacity lines."""
    if is_sanitized(exe):
        slow *= 2
    with SlowGame(exe, cwd=cwd, env=game_env(exe, env), slow=slow) as game:
        game.click(*world_to_window(-35, 55))
        time.sleep(0.3)
        game.select_item(1)
        game.drag_world([BABY_BESIDE, BABY_BODY])
        game.select_item(0)
        game.drag_world([(BABY_HEAD[0] - 4, BABY_HEAD[1]), (BABY_HEAD[0] + 2, BABY_HEAD[1])],
                        step=3)
        wheel(game)
        game.key("space")
        game.key("a")
        time.sleep(0.3)
        check(game.running(), "the game ended by itself (status %s); stderr: %s"
              % (game.proc.poll(), game.stderr_text()))
        quit_with_escape(game, timeout=15 * slow)


class SlowGame(Game):
    """A Game that allows `slow` times longer for its window to show and settle
    (sanitizer and valgrind runs load the pictures and sounds slowly)."""

    def __init__(self, exe, cwd=None, env=None, slow=1.0):
        super().__init__(exe, cwd=cwd, env=env)
        self.slow = slow

    def __enter__(self):
        self.start(window_timeout=30 * self.slow)
        if self.origin != (100, 100):
            self.origin = self._settled_origin(timeout=15 * self.slow)
        return self


def playthrough(exe, cwd=None, env=None, slow=1.0):
    """Plays the game from the title to its end as tests/e2e/test_playthrough.py does:
    four fades, then the game ends by itself with status 0 and nothing but opacity lines
    on standard output. `slow` stretches the waits (for sanitizer and valgrind builds).
    Returns what the game wrote on standard error."""
    with SlowGame(exe, cwd=cwd, env=game_env(exe, env), slow=slow) as game:
        play_to_finale(game, slow)
        # The shot: the grown child has walked to its place; try again if it is late.
        deadline = time.monotonic() + 20 * slow
        while len(fades(game)) < 4 and time.monotonic() < deadline:
            game.move_world(*MONSTER_HEAD)
            game.press()
            time.sleep(0.1)
            game.release()
            time.sleep(1.0 * slow)
        game.wait_for(fade_started(game, 4), 10 * slow, "the shot at the head to start a fade")
        code = game.wait_exit(30 * slow)
        check(code == 0, "the game ended with status %d; stderr: %s" % (code, game.stderr_text()))
        check(len(fades(game)) == 4, "%d fades were printed, expected 4" % len(fades(game)))
        return game.stderr_text()


def seeded_rng(default=1):
    seed = int(os.environ.get("CRADLEWICK_SEED", default))
    return seed, random.Random(seed)



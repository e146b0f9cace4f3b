#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real game once, with the end-to-end tests' driver, and keeps a picture of
the title and of each of the four stages, and a strip of the child growing up.

usage: screenshots.py CRADLEWICK OUTDIR     (from the repository root, under an X display;
                                             packaging/make-pictures.sh runs it under Xvfb)

Writes OUTDIR/{title,baby,tween,teen,monster}.png (the 1024x768 window) and
OUTDIR/growing-up.png (the four stages side by side, small).
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from gamedriver import (BABY_HEAD, MONSTER_HEAD, WINDOW_H, WINDOW_W, Game,  # noqa: E402
                        fade_over, fade_passed_midpoint, fade_started, screenshot,
                        slap_and_comfort_baby, sweep_room, world_to_window)

STAGES = ["baby", "tween", "teen", "monster"]


def keep(game, name, outdir, work):
    """The window's picture, without metadata, so that a remake changes only what changed."""
    whole = os.path.join(work, name + "-screen.png")
    screenshot().save_png(whole)
    x, y = game.origin
    subprocess.run(["convert", whole, "-crop", "%dx%d+%d+%d" % (WINDOW_W, WINDOW_H, x, y),
                    "+repage", "-strip", os.path.join(outdir, name + ".png")], check=True)
    print("kept %s.png" % name)


def play(exe, outdir, work):
    with Game(exe) as game:
        time.sleep(1.0)
        keep(game, "title", outdir, work)

        # The baby: slapped, then comforted with a rub on the head; it laughs.
        game.click(*world_to_window(-35, 55))
        time.sleep(0.8)
        slap_and_comfort_baby(game)
        game.move_world(BABY_HEAD[0] + 12, BABY_HEAD[1] + 6)
        time.sleep(0.4)
        keep(game, "baby", outdir, work)
        game.wait_for(fade_started(game, 1), 30, "the baby stage to end")

        # The tween walks about its room; a sweep of the striking hand ends the stage.
        game.wait_for(fade_over(game, 1), 15, "the first fade to clear")
        time.sleep(1.5)
        game.select_item(1)
        game.move_world(-30, 60)
        time.sleep(0.3)
        keep(game, "tween", outdir, work)
        sweep_room(game)
        game.wait_for(fade_started(game, 2), 30, "the tween stage to end")

        # The teen, left alone, turns into the monster.
        game.wait_for(fade_over(game, 2), 15, "the second fade to clear")
        time.sleep(1.5)
        game.move_screen(5, 5)
        time.sleep(0.3)
        keep(game, "teen", outdir, work)
        game.wait_for(fade_started(game, 3), 30, "the teen stage to end")

        # The grown child walks to its place; the gun's scope is on its head.
        game.wait_for(fade_passed_midpoint(game, 3), 15, "the finale to be set up")
        set_up = time.monotonic()
        game.wait_for(fade_over(game, 3), 15, "the third fade to clear")
        time.sleep(max(0.0, set_up + 7 - time.monotonic()))
        game.select_item(0)
        game.move_world(MONSTER_HEAD[0] + 3, MONSTER_HEAD[1] + 2)
        time.sleep(0.4)
        keep(game, "monster", outdir, work)


def strip(outdir):
    """The four stages side by side, each a quarter of its size, with a thin gap."""
    parts = [os.path.join(outdir, name + ".png") for name in STAGES]
    subprocess.run(["convert"] + parts + ["-resize", "256x192", "-bordercolor", "white",
                                          "-border", "2", "+append", "-strip",
                                          os.path.join(outdir, "growing-up.png")], check=True)
    print("kept growing-up.png")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    exe, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        play(exe, outdir, work)
    strip(outdir)
    return 0


if __name__ == "__main__":
    sys.exit(main())

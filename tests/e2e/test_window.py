# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game window: its title, size and place, the refusal of other sizes, the title
picture, and Escape."""

import time

from gamedriver import (Game, WINDOW_W, WINDOW_H, check, distinct_colours, image_exists,
                        mean_difference, run_main, run_tool, screenshot)


def window_box(game):
    x, y = game.origin
    return (x, y, x + WINDOW_W, y + WINDOW_H)


def opens_as_titled_window_with_title_picture(exe):
    with Game(exe) as game:
        name = run_tool("xdotool", "getwindowname", game.window).strip()
        check(name == "Cradlewick", "window name is %r" % name)
        geometry = game.geometry()
        check(geometry == (100, 100, WINDOW_W, WINDOW_H),
              "window geometry is %s, expected (100, 100, 1024, 768)" % (geometry,))
        game.move_screen(5, 5)  # keep the pointer off the window
        time.sleep(1.0)
        shot = screenshot()
        box = window_box(game)
        black = sum(1 for p in shot.samples(box, 8) if max(p) < 16)
        total = sum(1 for _ in shot.samples(box, 8))
        check(black < total * 0.5,
              "the title screen is mostly black (%d of %d samples)" % (black, total))
        if image_exists("titlescreen.png"):
            colours = distinct_colours(shot, box)
            check(colours > 16, "the title screen shows only %d colours although "
                  "images/titlescreen.png exists" % colours)
        check(not game.output(), "something was printed: %r" % game.output()[:3])


def other_sizes_snap_back(exe):
    with Game(exe) as game:
        game.move_screen(5, 5)
        time.sleep(1.0)
        before = screenshot()
        for size in [(800, 600), (1280, 1000), (1024, 700)]:
            run_tool("xdotool", "windowsize", game.window, str(size[0]), str(size[1]))
            game.wait_for(lambda: game.geometry()[2:] == (WINDOW_W, WINDOW_H), 5,
                          "the window to return to 1024x768 after a resize to %dx%d" % size)
            time.sleep(0.5)
            geometry = game.geometry()
            check(geometry[2:] == (WINDOW_W, WINDOW_H),
                  "after a resize to %dx%d the window is %dx%d" % (size + geometry[2:]))
        after = screenshot()
        diff = mean_difference(before, after, window_box(game))
        check(diff < 2, "the title screen looks different after the resizes "
              "(mean difference %.1f)" % diff)


def escape_ends_with_status_zero(exe):
    with Game(exe) as game:
        time.sleep(0.5)
        game.key("Escape")
        code = game.wait_exit(10)
        check(code == 0, "exit status after Escape is %d" % code)
        check(not game.output(), "something was printed: %r" % game.output()[:3])


run_main([
    ("opens a 1024x768 window titled Cradlewick at (100,100) showing the title",
     opens_as_titled_window_with_title_picture),
    ("a resized window snaps back to 1024x768", other_sizes_snap_back),
    ("Escape closes the game with exit status 0", escape_ends_with_status_zero),
])

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game without a pointer: the whole playthrough by keys alone, with no pointer event at
all, by the mouse playthrough's own moves, each a run of quick taps of one key; keys moving
the pointer while the mouse moves it too, the held item drawn wherever the last of them put
it, to the pixel; the keys' pointer seen with no item held; Shift+Tab typed as people type it;
and a key held while the focus goes to another window, which lets it go."""

import subprocess
import time

from gamedriver import (MONSTER_HEAD, KeyGame, check, fade_started, fades, image_exists,
                        mean_difference, play_to_finale, run_main, run_tool, screenshot,
                        world_to_window)


def played_by_keys(exe):
    with KeyGame(exe) as game:
        play_to_finale(game)
        check(len(fades(game)) == 3, "a fade started before the shot")
        game.move_world(*MONSTER_HEAD)
        game.key("space")  # the shot
        game.wait_for(fade_started(game, 4), 10, "the shot at the head to start a fade")
        code = game.wait_exit(30)
        check(code == 0, "the game ended with status %d" % code)
        check(len(fades(game)) == 4, "%d fades were printed, expected 4" % len(fades(game)))


def box(game, x, y, r=4):
    """A box of r world units about (x, y), in screen pixels."""
    sx, sy = game.screen_point(*world_to_window(x, y))
    return (sx - r * 10.24, sy - r * 10.24, sx + r * 10.24, sy + r * 10.24)


def keys_and_mouse_mix(exe):
    if not image_exists("hand.png"):
        print("  not run: no item pictures")
        return
    with KeyGame(exe, mouse=True) as game:
        game.click(*world_to_window(-35, 55))  # Enter on the title
        time.sleep(0.8)
        game.move_world(-38, 66)  # the mouse, high in the room's left, far from the baby
        game.select_item(0)       # the hand, under the pointer
        time.sleep(0.3)
        at_mouse = screenshot()
        game.send_keys(game.taps_to(-23, 66))  # the keys carry it 15 units right
        time.sleep(0.3)
        at_keys = screenshot()
        game.move_world(-37.9, 66)  # the mouse again, a pixel over: the item is back under it
        time.sleep(0.3)
        back = screenshot()
        moved = [mean_difference(at_mouse, at_keys, box(game, x, 66)) for x in (-38, -23)]
        check(min(moved) > 8, "the keys did not carry the held item from the mouse's place "
              "(differences %.1f, %.1f)" % tuple(moved))
        returned = [mean_difference(at_keys, back, box(game, x, 66)) for x in (-38, -23)]
        check(min(returned) > 8, "the mouse did not take the held item back from the keys' "
              "place (differences %.1f, %.1f)" % tuple(returned))
        # Every one of 25 quick taps of one key counts: the mouse put where they took the
        # item (256 pixels on) draws the same picture.
        game.move_screen(*game.screen_point(*world_to_window(-40.234375, 66)))
        game.send_keys(["Right"] * 25)
        time.sleep(0.3)
        by_keys = screenshot()
        game.move_screen(*game.screen_point(*world_to_window(-15.234375, 66)))
        time.sleep(0.3)
        same = mean_difference(by_keys, screenshot(), box(game, -15, 66, 8))
        check(same < 1, "the quick taps did not all count (difference %.1f from the mouse at "
              "their place)" % same)


def pointer_tab_and_focus(exe):
    if not image_exists("hand.png"):
        print("  not run: no item pictures")
        return
    with KeyGame(exe) as game:
        game.click(0, 0)  # Enter on the title
        time.sleep(0.8)
        # No item held: the keys' pointer is drawn where they put it, and moves with them.
        game.move_world(-30, 60)
        time.sleep(0.3)
        there = screenshot()
        game.move_world(-15, 60)
        time.sleep(0.3)
        here = screenshot()
        seen = [mean_difference(there, here, box(game, x, 60, 3)) for x in (-30, -15)]
        check(min(seen) > 5, "no pointer is seen with no item held (differences %.1f, %.1f)"
              % tuple(seen))
        # Shift+Tab as people type it, Shift down first and up last, steps from the first
        # item round to the last, as the last one's number key picks it.
        game.select_item(0)
        time.sleep(0.3)
        first = screenshot()
        game.send_keys(["shift+Tab"])
        time.sleep(0.3)
        stepped = screenshot()
        game.select_item(1)
        time.sleep(0.3)
        last = screenshot()
        pointer = box(game, -15, 60, 8)
        check(mean_difference(first, stepped, pointer) > 8, "Shift+Tab did not step to another item")
        check(mean_difference(last, stepped, pointer) < 1, "Shift+Tab did not step round to the last item")
        # A key held while another window takes the focus: its release goes there, and the
        # glide stops where it was. High in the room, where nothing else moves.
        game.select_item(0)
        game.move_world(-45, 66)
        other = subprocess.Popen(["xmessage", "-geometry", "+1150+0", "elsewhere"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            out = run_tool("xdotool", "search", "--sync", "--onlyvisible", "--classname",
                           "^xmessage$")
            elsewhere = out.split()[0]
            run_tool("xdotool", "windowfocus", "--sync", game.window)
            run_tool("xdotool", "keydown", "Right", "sleep", "0.6")  # gliding by now
            run_tool("xdotool", "windowfocus", "--sync", elsewhere)
            time.sleep(0.3)
            run_tool("xdotool", "keyup", "Right")
            time.sleep(0.3)
            stopped = screenshot()
            time.sleep(0.8)
            later = screenshot()
        finally:
            other.kill()
            other.wait()
        row = (box(game, -50, 66)[0], box(game, 0, 66)[1], box(game, 25, 66)[2], box(game, 0, 66)[3])
        moved = mean_difference(stopped, later, row)
        check(moved < 0.5, "the pointer glided on after the focus went (difference %.1f)" % moved)


run_main([
    ("the whole game is played by keys alone", played_by_keys),
    ("keys and the mouse move one pointer", keys_and_mouse_mix),
    ("the keys' pointer, Shift+Tab and a lost focus", pointer_tab_and_focus),
])

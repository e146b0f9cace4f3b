# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game without a pointer: the whole playthrough by keys alone, with no pointer event at
all, by the mouse playthrough's own moves; and keys moving the pointer while the mouse moves
it too, the held item drawn wherever the last of them put it."""

import time

from gamedriver import (MONSTER_HEAD, KeyGame, check, fade_started, fades, image_exists,
                        mean_difference, play_to_finale, run_main, screenshot, world_to_window)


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


run_main([
    ("the whole game is played by keys alone", played_by_keys),
    ("keys and the mouse move one pointer", keys_and_mouse_mix),
])

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The whole game from the title to its end, played with the mouse: the baby is slapped
and then comforted, the tween slapped, the teen left alone, and the grown child shot
through the head. Four fades must appear on standard output and the game must end with
status 0. A screenshot of every stage is kept."""

import os
import time

from gamedriver import (BABY_BESIDE, BABY_BODY, BABY_HEAD, MONSTER_HEAD, Game, WINDOW_W,
                        WINDOW_H, check, fade_over, fade_passed_midpoint, fade_shape,
                        fade_started, fades, image_exists, mean_difference, run_main,
                        screenshot, sweep_room, world_to_window)

ROOMS = ["background.png", "tween-bedroom.png", "teen-bedroom.png", "teen-bedroom.png"]


def full_playthrough(exe):
    shots_dir = os.path.join(os.path.dirname(os.path.abspath(exe)), "e2e-shots")
    os.makedirs(shots_dir, exist_ok=True)
    print("  screenshots in %s" % shots_dir)
    shots = []

    def keep(name):
        game.move_screen(5, 5)
        time.sleep(0.3)
        shot = screenshot()
        shot.save_png(os.path.join(shots_dir, name + ".png"))
        shots.append((name, shot))

    with Game(exe) as game:
        # Stage 1, the baby: one slap makes it cry, one rub on the head makes it laugh;
        # then it calms down by itself and the first fade begins.
        game.click(*world_to_window(-35, 55))
        time.sleep(0.8)
        keep("1-baby")
        game.select_item(1)
        game.drag_world([BABY_BESIDE, BABY_BODY])
        time.sleep(0.8)  # the crying sets in before the comfort
        check(not game.output(), "a fade started right after the slap")
        game.select_item(0)
        # One rub: press on the head, move 6 units across it, release there.
        head_x, head_y = BABY_HEAD
        game.drag_world([(head_x - 4, head_y), (head_x + 2, head_y)], step=3)
        game.wait_for(fade_started(game, 1), 30, "the baby stage to end after the rub")

        # Stage 2, the tween walks about; a sweep of the striking hand across the room
        # slaps it wherever it is, which ends the stage at once.
        game.wait_for(fade_over(game, 1), 15, "the first fade to clear")
        first = fades(game)[0]
        stage2_set_up = first[0][0] + fade_shape(first)[0]  # at the fade's peak
        keep("2-tween")
        game.select_item(1)
        sweep_room(game)
        game.wait_for(fade_started(game, 2), 30, "the tween stage to end")
        # Left alone it would end 12.5 s after it was set up, at the earliest.
        ended_after = fades(game)[1][0][0] - stage2_set_up
        check(ended_after < 11, "the tween stage ended %.1f s after it began: the sweep of "
              "the striking hand did not slap it" % ended_after)

        # Stage 3, the teen: left alone, its monster meter rises and ends the stage.
        game.wait_for(fade_over(game, 2), 15, "the second fade to clear")
        keep("3-teen")
        game.wait_for(fade_started(game, 3), 30, "the teen stage to end by itself")

        # Stage 4, the grown child walks to its place; pick the gun and shoot its head.
        game.wait_for(fade_passed_midpoint(game, 3), 15, "the finale to be set up")
        finale_set_up = time.monotonic()
        game.wait_for(fade_over(game, 3), 15, "the third fade to clear")
        time.sleep(max(0.0, finale_set_up + 7 - time.monotonic()))  # 10 units at 2 units/s
        game.select_item(0)
        game.move_world(*MONSTER_HEAD)
        time.sleep(0.3)
        shot = screenshot()
        shot.save_png(os.path.join(shots_dir, "4-finale.png"))
        shots.append(("4-finale", shot))
        check(len(fades(game)) == 3, "a fade started before the shot")
        game.move_world(*MONSTER_HEAD)
        game.press()
        time.sleep(0.1)
        game.release()
        shot_at = time.monotonic()
        game.wait_for(fade_started(game, 4), 10, "the shot at the head to start a fade")
        code = game.wait_exit(30)
        ended = time.monotonic()
        check(code == 0, "the game ended with status %d" % code)

        found = fades(game)
        check(len(found) == 4, "%d fades were printed, expected 4" % len(found))
        shapes = [fade_shape(f) for f in found]
        print("  fades (rise s, fall s, peak, lines): " + ", ".join(
            "(%.2f, %.2f, %g, %d)" % (s + (len(f),)) for s, f in zip(shapes, found)))
        # The game's clock never runs ahead of the real one, but slow frames (each counts
        # at most 0.12 s) can hold it back, and a loaded machine delays the lines we read:
        # the upper bounds are generous.
        for n, (fade, (rise, fall, top)) in enumerate(zip(found[:3], shapes[:3]), 1):
            check(fade[0][1] < 0.2 and top > 0.9 and fade[-1][1] < 0.2,
                  "fade %d does not rise from 0 to 1 and fall back: starts %g, peaks %g, "
                  "ends %g" % (n, fade[0][1], top, fade[-1][1]))
            check(2.5 <= rise + fall <= 9, "fade %d lasted %.1f s, not about 3 s"
                  % (n, rise + fall))
            check(0.4 < fall / max(rise, 0.01) < 2.5,
                  "fade %d rose for %.1f s but fell for %.1f s" % (n, rise, fall))
        last = [v for _, v in found[3]]
        check(last[0] < 0.2 and all(a <= b for a, b in zip(last, last[1:])) and last[-1] > 0.9,
              "the last fade does not only rise from 0 towards 1: %s ... %s" %
              (last[:3], last[-3:]))
        check(4.5 <= ended - shot_at <= 15, "the game ended %.1f s after the shot, not about "
              "5 s (the middle of a 10 s fade)" % (ended - shot_at))

    x, y = game.origin
    play_area = (x, y, x + WINDOW_W * 0.8, y + WINDOW_H)
    for (name_a, a), (name_b, b), room_a, room_b in zip(shots, shots[1:], ROOMS, ROOMS[1:]):
        if not (image_exists(room_a) or image_exists(room_b)):
            print("  %s and %s not compared: no room pictures" % (name_a, name_b))
            continue
        diff = mean_difference(a, b, play_area)
        check(diff > 3, "the screenshots %s and %s are alike (mean difference %.1f)"
              % (name_a, name_b, diff))


run_main([("the game is played from the title to its end", full_playthrough)])

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starting play from the title, picking items from the bar, and the striking hand's
slap, seen on the screen and heard in the sound output."""

import array
import math
import os
import shutil
import tempfile
import time
import wave

from gamedriver import (REPO, Game, WINDOW_W, WINDOW_H, check, image_exists,
                        mean_difference, run_main, screenshot, world_to_window)

# Two places on the baby's room wall, well away from the baby (x -25..5) and the bar.
SPOT_A = world_to_window(-35, 55)
SPOT_B = world_to_window(-35, 15)
HALF = 45  # half the side of the compared box around a spot, in pixels

# The baby's body circle: centre (-10, 25.5), radius 15. A stroke from 10 units to the
# left of its edge onto its centre.
BESIDE_BABY = (-35, 25.5)
ON_BABY = (-10, 25.5)


def box_at(game, spot):
    x, y = game.screen_point(*spot)
    return (x - HALF, y - HALF, x + HALF, y + HALF)


def start_playing(game):
    x, y = game.origin
    title = screenshot()
    game.click(*SPOT_A)
    # Play starts once everything is loaded, late on a busy machine: wait for the room.
    if image_exists("titlescreen.png") or image_exists("background.png"):
        game.wait_for(lambda: mean_difference(title, screenshot(),
                                              (x, y, x + WINDOW_W, y + WINDOW_H)) > 10,
                      60, "the room to replace the title")
    time.sleep(0.8)


def cursor_visible(game, reference, shot, spot):
    """Whether a picture is drawn at `spot` in `shot` but not in `reference`."""
    return mean_difference(reference, shot, box_at(game, spot)) > 8


def cursor_absent(game, reference, shot, spot):
    return mean_difference(reference, shot, box_at(game, spot)) < 2


def can_see_cursor():
    # A picture missing from images/ is drawn as a white square; over a missing (white)
    # room it could not be told apart.
    return image_exists("background.png") or image_exists("hand.png")


def click_on_title_starts_play(exe):
    with Game(exe) as game:
        game.move(*SPOT_A)
        time.sleep(0.5)
        title = screenshot()
        title_again = screenshot()
        x, y = game.origin
        whole = (x, y, x + WINDOW_W, y + WINDOW_H)
        check(mean_difference(title, title_again, whole) < 1, "the title screen is not still")
        start_playing(game)
        room = screenshot()
        if image_exists("titlescreen.png") or image_exists("background.png"):
            diff = mean_difference(title, room, whole)
            check(diff > 10, "the screen hardly changed after the click on the title "
                  "(mean difference %.1f)" % diff)
        else:
            print("  (no title or room picture in images/: the change cannot be seen)")
        check(not game.output(), "something was printed: %r" % game.output()[:3])


def picked_item_follows_pointer(exe):
    if not can_see_cursor():
        print("  skipped: no room or hand picture in images/")
        return
    with Game(exe) as game:
        start_playing(game)
        game.move(*SPOT_B)
        time.sleep(0.3)
        empty = screenshot()  # the room with no item picked
        check(cursor_absent(game, empty, screenshot(), SPOT_A),
              "the wall at the first spot is not still")
        game.select_item(0)
        game.move(*SPOT_A)
        time.sleep(0.3)
        at_a = screenshot()
        check(cursor_visible(game, empty, at_a, SPOT_A),
              "after picking the hand no picture follows the pointer to the first spot")
        game.move(*SPOT_B)
        time.sleep(0.3)
        at_b = screenshot()
        check(cursor_visible(game, empty, at_b, SPOT_B),
              "the hand picture did not follow the pointer to the second spot")
        check(cursor_absent(game, empty, at_b, SPOT_A),
              "the hand picture stayed behind at the first spot")
        # A press and release in the bar beside every item puts the item down.
        game.click(*world_to_window(47, 73))
        game.move(*SPOT_A)
        time.sleep(0.3)
        check(cursor_absent(game, empty, screenshot(), SPOT_A),
              "a click in the bar off the items left the hand picked")


def write_test_sound(path):
    """A loud 0.3 s tone: the sound the game is to play for a slap."""
    rate = 44100
    frames = array.array("h")
    for i in range(int(rate * 0.3)):
        v = int(12000 * math.sin(2 * math.pi * 880 * i / rate))
        frames.extend((v, v))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames.tobytes())


def peak(path, start, end):
    """Largest sample magnitude in bytes [start, end) of 16-bit raw sound output."""
    start -= start % 4
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(max(0, end - start))
    samples = array.array("h")
    samples.frombytes(data[:len(data) - len(data) % 2])
    return max((abs(s) for s in samples), default=0)


def swipe_onto_baby_slaps_once(exe):
    # The game runs in a folder of its own: the real pictures, and for sounds only a
    # known tone as the slap, so anything heard is the slap. Sound goes to a file.
    folder = tempfile.mkdtemp(prefix="cradlewick-e2e-")
    try:
        os.symlink(os.path.join(REPO, "images"), os.path.join(folder, "images"))
        os.mkdir(os.path.join(folder, "audio"))
        write_test_sound(os.path.join(folder, "audio", "slap.wav"))
        sound_out = os.path.join(folder, "out.raw")
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": sound_out}
        with Game(exe, cwd=folder, env=env) as game:
            start_playing(game)
            game.move(*SPOT_B)
            time.sleep(0.3)
            empty = screenshot()
            game.select_item(1)  # the striking hand
            game.move(*SPOT_A)
            time.sleep(0.3)
            if can_see_cursor():
                check(cursor_visible(game, empty, screenshot(), SPOT_A),
                      "after picking the striking hand no picture follows the pointer")

            check(os.path.exists(sound_out), "no sound output (SDL disk driver) was written")
            before = os.path.getsize(sound_out)
            check(before > 0 and peak(sound_out, 0, before) < 100,
                  "the game made sound before the slap (peak %d)" % peak(sound_out, 0, before))
            game.drag_world([BESIDE_BABY, ON_BABY])
            time.sleep(1.0)
            after = os.path.getsize(sound_out)
            loud = peak(sound_out, before, after)
            check(loud > 3000, "no slap heard after sweeping the striking hand onto the "
                  "baby (peak %d)" % loud)

            game.move(*SPOT_A)
            time.sleep(0.3)
            if can_see_cursor():
                check(cursor_absent(game, empty, screenshot(), SPOT_A),
                      "the striking hand is still picked after the slap")

            # Put down, it cannot slap again.
            time.sleep(0.5)  # let the slap's sound end
            before = os.path.getsize(sound_out)
            game.drag_world([BESIDE_BABY, ON_BABY])
            time.sleep(1.0)
            again = peak(sound_out, before, os.path.getsize(sound_out))
            check(again < 100, "a second sweep without picking the hand again made sound "
                  "(peak %d)" % again)
            check(not game.output(), "something was printed: %r" % game.output()[:3])
    finally:
        shutil.rmtree(folder, ignore_errors=True)


run_main([
    ("a click on the title starts play", click_on_title_starts_play),
    ("a picked item follows the pointer and is put down by a click beside the items",
     picked_item_follows_pointer),
    ("the striking hand swept onto the baby slaps once and is put down",
     swipe_onto_baby_slaps_once),
])

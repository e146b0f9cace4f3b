# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under a real window manager (openbox): F11 and Alt+Enter switch to fullscreen,
where the 4:3 picture fills the screen's height or width, centred on black bars, and every
click and stroke lands where the player sees it; back in a window it is 1024x768 again and
snaps back when resized; --fullscreen starts there. Iconified, the music pauses (SDL's disk
audio driver writes silence) and the game goes on where it was once restored."""

import os
import shutil
import subprocess
import tempfile
import time

from gamedriver import (BABY_BODY, BABY_HEAD, UNITS_PER_PIXEL, WINDOW_H, WINDOW_W, Game,
                        OwnDisplay, TestFailure, check, distinct_colours, fade_started,
                        item_centre, mean_difference, run_main, run_tool, screenshot,
                        slap_and_comfort_baby, world_to_window)


class WindowManager:
    """openbox on the test display, for the time of a `with` block."""

    def __enter__(self):
        # A manager that has only just left may still hold the screen, and the new one then
        # gives up at once: start it again, a few times, before calling it a failure. Each
        # try again is said on a "retried:" line, which tools/check.sh lists after the run.
        said = ""
        for attempt in range(3):
            if attempt:
                print("retried: openbox gave up at once; it said: %s"
                      % (" | ".join(said.splitlines()) or "nothing"), flush=True)
            if self._start():
                return self
            said = self.log.read().decode(errors="replace").strip()
        raise TestFailure("openbox did not start: " + (said or "it said nothing"))

    def _start(self):
        # The root window keeps the last manager's mark: clear it, and take over from any
        # manager still leaving.
        subprocess.run(["xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"], timeout=10)
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(["openbox", "--sm-disable", "--replace"],
                                     stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + 15
        while "window id" not in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], stdout=subprocess.PIPE,
                stderr=subprocess.DEVNULL).stdout.decode():
            if self.proc.poll() is not None or time.monotonic() > deadline:
                if self.proc.poll() is None:
                    self.proc.kill()
                self.proc.wait(timeout=10)
                self.log.seek(0)
                time.sleep(0.5)
                return False
            time.sleep(0.1)
        return True

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(timeout=10)
        return False


class ManagedGame(Game):
    """A game whose window the window manager places (with its frame): the origin is
    wherever the window settles."""

    def _settled_origin(self, timeout=15):
        deadline = time.monotonic() + timeout
        last = self.geometry()
        while time.monotonic() < deadline:
            time.sleep(0.3)
            now = self.geometry()
            if now == last:
                return now[:2]
            last = now
        return last[:2]


def screen_size():
    shot = screenshot()
    return shot.width, shot.height


def wait_geometry(game, size, what):
    game.wait_for(lambda: game.geometry()[2:] == size, 10, what)
    time.sleep(0.5)  # the frame after the reshape


def picture_on_screen(width, height):
    """Where the 4:3 picture sits on a width x height screen: (x, y, scale)."""
    scale = min(width / WINDOW_W, height / WINDOW_H)
    return (width - WINDOW_W * scale) / 2, (height - WINDOW_H * scale) / 2, scale


def check_fullscreen_picture(game, what):
    """The window covers the screen; bars black, the picture in the middle; pointer
    mapping set for the scaled picture."""
    width, height = screen_size()
    wait_geometry(game, (width, height), "the window to fill the screen after " + what)
    check(game.geometry()[:2] == (0, 0), "fullscreen window at %s" % (game.geometry()[:2],))
    x, y, scale = picture_on_screen(width, height)
    game.origin, game.scale = (x, y), scale
    game.move_screen(width - 1, height // 2)
    time.sleep(0.3)
    shot = screenshot()
    shot.save_png(os.path.join(shots_dir(game), "fullscreen-%s.png" % what.replace(" ", "-")))
    bars = ([(0, 0, width, y - 1), (0, y + WINDOW_H * scale + 1, width, height)] if y >= 2 else
            [(0, 0, x - 1, height), (x + WINDOW_W * scale + 1, 0, width, height)])
    for box in bars:
        lit = [p for p in shot.samples(box, 8) if max(p) > 8]
        check(not lit, "the bar %s is not black after %s: %s" % (box, what, lit[:3]))
    picture = (x + 8, y + 8, x + WINDOW_W * scale - 8, y + WINDOW_H * scale - 8)
    colours = distinct_colours(shot, picture)
    check(colours > 16, "the picture shows only %d colours after %s" % (colours, what))


def shots_dir(game):
    directory = os.path.join(os.path.dirname(game.exe), "e2e-shots")
    os.makedirs(directory, exist_ok=True)
    return directory


def check_window_again(game, what):
    wait_geometry(game, (WINDOW_W, WINDOW_H), "the window to be 1024x768 again after " + what)
    game.origin, game.scale = game.geometry()[:2], 1.0
    run_tool("xdotool", "windowsize", game.window, "800", "600")
    time.sleep(0.5)
    wait_geometry(game, (WINDOW_W, WINDOW_H), "the window to snap back after " + what)


def comfort_the_baby(game):
    """The baby stage played to its end with clicks and strokes placed on the picture as
    shown: a slap with the striking hand, then a rub on the head; the first fade begins."""
    slap_and_comfort_baby(game)
    game.wait_for(fade_started(game, 1), 30, "the baby stage to end after the rub")


def fullscreen_and_back(exe):
    with WindowManager(), ManagedGame(exe) as game:
        game.key("F11")
        check_fullscreen_picture(game, "F11")
        game.click(*world_to_window(-35, 55))  # the title, on the scaled picture
        time.sleep(0.8)
        game.select_item(1)
        game.move_world(*BABY_BODY)
        time.sleep(0.3)
        screenshot().save_png(os.path.join(shots_dir(game), "fullscreen-play.png"))
        comfort_the_baby(game)
        game.key("alt+Return")
        check_window_again(game, "Alt+Enter")
        game.key("alt+Return")
        check_fullscreen_picture(game, "Alt+Enter")
        game.key("F11")
        check_window_again(game, "F11 again")
        check(game.running(), "the game ended (status %s)" % game.proc.poll())


def starts_in_fullscreen(exe):
    with WindowManager(), ManagedGame(exe, args=["--fullscreen"]) as game:
        check_fullscreen_picture(game, "--fullscreen")
        game.key("F11")
        check_window_again(game, "F11 from --fullscreen")


def key_where_the_pointer_is(game, name):
    """A key to the game with the pointer left where it is."""
    run_tool("xdotool", "windowfocus", "--sync", game.window)
    run_tool("xdotool", "key", name)


def to_world(layout, sx, sy):
    """The world point under screen pixel (sx, sy), the picture at layout (origin, scale)."""
    (ox, oy), scale = layout
    return (((sx - ox) / scale - WINDOW_W / 2) * UNITS_PER_PIXEL,
            (WINDOW_H - (sy - oy) / scale) * UNITS_PER_PIXEL)


def baby_distance(point):
    """How far the point lies from the nearer of the baby's body and head centres."""
    return min(((point[0] - cx) ** 2 + (point[1] - cy) ** 2) ** 0.5
               for cx, cy in (BABY_BODY, BABY_HEAD))


def item_held(game, layout, seconds=5):
    """Whether a picked item follows the pointer: the wall at (-35, 55) with the pointer on
    it against the same wall with the pointer away, waiting for the frames that show it."""
    game.origin, game.scale = layout
    x, y = game.screen_point(*world_to_window(-35, 55))
    box = (x - 40, y - 40, x + 40, y + 40)
    game.move_world(-35, 15)
    deadline = time.monotonic() + seconds
    away, settled = screenshot(), False
    while not settled and time.monotonic() < deadline:
        time.sleep(0.2)
        now = screenshot()
        settled, away = mean_difference(away, now, box) < 1, now
    game.move_world(-35, 55)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if mean_difference(away, screenshot(), box) > 8:
            return True
        time.sleep(0.1)
    return False


def presses_where_the_picture_moved(exe):
    """F11 moves the picture under a still pointer; a press with no motion before it acts
    where the pointer now is on the picture: a click picks the item now under it, and a
    stroke pressed beside the baby, where the picture showed the baby before, slaps."""
    with WindowManager(), ManagedGame(exe) as game:
        width, height = screen_size()
        x, y, scale = picture_on_screen(width, height)
        window, full = (game.origin, 1.0), ((x, y), scale)
        # Play starts once everything is loaded, late on a busy machine: until the room shows,
        # a press would only start it.
        whole = (window[0][0], window[0][1], window[0][0] + WINDOW_W, window[0][1] + WINDOW_H)
        title = screenshot()
        game.click(*world_to_window(-35, 55))
        game.wait_for(lambda: mean_difference(title, screenshot(), whole) > 10, 60,
                      "the room to replace the title")
        time.sleep(0.5)

        # The pointer where the striking hand will be once the picture fills the screen.
        game.origin, game.scale = full
        game.move(*item_centre(1))
        key_where_the_pointer_is(game, "F11")
        wait_geometry(game, (width, height), "the window to fill the screen after F11")
        game.press()
        game.release()
        check(item_held(game, full), "a click with no motion after F11 picked nothing")

        # A point on the baby in fullscreen and beside it in the window, where the pointer
        # rests (the game sees it in fullscreen) while F11 brings the window back.
        (wx, wy), _ = window
        spots = [(sx, sy) for sx in range(wx + 20, wx + 700, 4)
                 for sy in range(wy + 20, wy + 748, 4)
                 if baby_distance(to_world(full, sx, sy)) < 12
                 and baby_distance(to_world(window, sx, sy)) > 18]
        check(spots, "no point lies on the baby in fullscreen and beside it in the window")
        spot = spots[len(spots) // 2]
        game.move_screen(*spot)
        key_where_the_pointer_is(game, "F11")
        wait_geometry(game, (WINDOW_W, WINDOW_H), "the window to be 1024x768 after F11 again")
        check(game.geometry()[:2] == window[0], "the window came back elsewhere: %s, not %s"
              % (game.geometry()[:2], window[0]))
        game.origin, game.scale = window
        start = to_world(window, *spot)
        game.press()
        steps = []
        for k in range(1, 13):
            at = [a + (b - a) * k / 12 for a, b in zip(start, BABY_BODY)]
            px, py = game.screen_point(*world_to_window(*at))
            steps += ["mousemove", str(px), str(py), "sleep", "0.02"]
        run_tool("xdotool", *steps, timeout=60)
        game.release()
        check(not item_held(game, window),
              "a stroke pressed with no motion beside the baby (on it before F11) did not slap")


def silent(data):
    return not any(data)


def iconified_the_music_pauses_and_the_game_goes_on(exe):
    directory = tempfile.mkdtemp(prefix="cradlewick-disk-audio-")
    out = os.path.join(directory, "out.raw")
    try:
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out}
        with WindowManager(), ManagedGame(exe, env=env) as game:
            game.click(*world_to_window(-35, 55))
            time.sleep(2)

            def written_during(seconds):
                start = os.path.getsize(out)
                time.sleep(seconds)
                with open(out, "rb") as f:
                    f.seek(start)
                    return f.read()

            check(not silent(written_during(1)), "no music before iconifying")
            run_tool("xdotool", "windowminimize", "--sync", game.window)
            time.sleep(0.5)
            paused = written_during(1.5)
            check(len(paused) > 44100, "the audio output stopped instead of pausing")
            check(silent(paused), "music still heard while iconified")
            run_tool("xdotool", "windowactivate", "--sync", game.window)
            time.sleep(0.5)
            check(not silent(written_during(1)), "the music did not resume after restoring")
            game.origin = game.geometry()[:2]
            comfort_the_baby(game)
    finally:
        shutil.rmtree(directory, True)


# openbox leaves its mark on the root window when it goes, and Xvfb keeps it (the test
# command's server never resets): the manager gets a screen of its own.
with OwnDisplay("-screen", "0", "1280x1024x24"):
    run_main([
        ("F11 and Alt+Enter: fullscreen with black bars, play there, back to 1024x768",
         fullscreen_and_back),
        ("--fullscreen starts in fullscreen", starts_in_fullscreen),
        ("iconified the music pauses; restored the game goes on",
         iconified_the_music_pauses_and_the_game_goes_on),
        ("a press with no motion after F11 acts where the picture now is",
         presses_where_the_picture_moved),
    ])

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Environment faults: no display (unset, or one that does not exist) gives a message on
standard error that names the problem and a non-zero exit at once; a display without
OpenGL (GLX) gives freeglut's own words for it; no audio device leaves
the game silent but playable; started from a directory without images/ and audio/ it
runs with plain squares and silence."""

import os
import subprocess
import tempfile
import time

from robustdriver import OwnDisplay, check, run_main, short_session

NO_DISPLAY_LIMIT = 5  # seconds: "at once", with room for a slow sanitizer build


def without_display(display):
    def run(exe):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        if display is not None:
            env["DISPLAY"] = display
        started = time.monotonic()
        try:
            out = subprocess.run([exe], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, timeout=30)
        except subprocess.TimeoutExpired:
            check(False, "the game still ran 30 s after being started without a display")
        took = time.monotonic() - started
        err = out.stderr.decode(errors="replace")
        check(out.returncode != 0, "exit status 0 without a display")
        check(took < NO_DISPLAY_LIMIT, "took %.1f s to give up" % took)
        check("display" in err.lower() and "window" in err.lower(),
              "standard error does not say the window cannot be opened for want of a "
              "display: %r" % err)
        if display:
            check(display in err, "standard error does not name the display %s: %r"
                  % (display, err))
        check(not out.stdout.strip(), "standard output is not empty: %r" % out.stdout[:200])
    return run


def display_without_opengl(exe):
    with OwnDisplay("-extension", "GLX") as display:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", DISPLAY=display.name)
        out = subprocess.run([exe], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=30)
    err = out.stderr.decode(errors="replace")
    check(out.returncode != 0, "exit status 0 on a display without OpenGL")
    check("GLX" in err and "cannot open the game window" not in err,
          "standard error does not give freeglut's own reason: %r" % err)


def no_audio_device(exe):
    short_session(exe, env={"SDL_AUDIODRIVER": "nonexistent"})


def no_game_files(exe):
    with tempfile.TemporaryDirectory(prefix="cradlewick-empty-") as empty:
        short_session(exe, cwd=empty)
        check(os.listdir(empty) == [], "the game wrote into the directory it was started from")


if __name__ == "__main__":
    run_main([
        ("DISPLAY unset: message and non-zero exit", without_display(None)),
        ("DISPLAY=:987: message and non-zero exit", without_display(":987")),
        ("a display without GLX: freeglut's reason and non-zero exit", display_without_opengl),
        ("SDL_AUDIODRIVER=nonexistent: plays silent, Escape exits 0", no_audio_device),
        ("started from an empty directory: plays, Escape exits 0", no_game_files),
    ])

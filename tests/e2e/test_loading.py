# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up on a slow disk: the title is on screen while the other pictures are still being
read, a click on it then starts play as soon as everything is in (and not before), and
play begins with every picture there; Escape while loading ends the game cleanly. The slow
disk is a small preloaded library that holds every read of a picture or sound other than
the title until the test opens a gate (a file), and notes when each became readable. The
test, not the number of loader workers (one per core), decides how far loading has got."""

import os
import re
import time

from gamedriver import (REPO, WINDOW_H, WINDOW_W, Game, build_shim, check, distinct_colours,
                        game_env, mean_difference, run_main, screenshot, world_to_window)

SLOW_DISK = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void slowly(const char* path) {
    if (!path || (!strstr(path, "images/") && !strstr(path, "audio/"))) return;
    if (!strstr(path, "titlescreen"))
        while (access(getenv("SLOW_DISK_GATE"), F_OK) != 0) usleep(10000);
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    int fd = open(getenv("SLOW_DISK_LOG"), O_WRONLY | O_APPEND | O_CREAT, 0644);
    dprintf(fd, "%ld.%09ld %s\n", (long)t.tv_sec, t.tv_nsec, path);
    close(fd);
}

FILE* fopen(const char* path, const char* mode) {
    static FILE* (*real)(const char*, const char*);
    if (!real) real = (FILE* (*)(const char*, const char*))dlsym(RTLD_NEXT, "fopen");
    slowly(path);
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static FILE* (*real)(const char*, const char*);
    if (!real) real = (FILE* (*)(const char*, const char*))dlsym(RTLD_NEXT, "fopen64");
    slowly(path);
    return real(path, mode);
}
"""



def other_pictures():
    """Every picture the game names in its tables (the rooms and title, and the sprites'),
    but the title."""
    names = set()
    for source in ("assets/Backdrop.cpp", "assets/SpriteRegistry.cpp"):
        with open(os.path.join(REPO, source)) as f:
            names.update(re.findall(r'"\./(images/[^"]+\.png)"', f.read()))
    names.discard("images/titlescreen.png")
    return names


OTHER_PICTURES = other_pictures()


class SlowDisk:
    """The shim for one run: its reads wait until open() is called."""

    def __init__(self, exe):
        library, directory = build_shim("slow_disk", SLOW_DISK)
        self.log = os.path.join(directory, "reads.log")
        self.gate = os.path.join(directory, "gate")
        preload = " ".join(p for p in [game_env(exe).get("LD_PRELOAD"), library] if p)
        self.env = {"LD_PRELOAD": preload, "SLOW_DISK_GATE": self.gate,
                    "SLOW_DISK_LOG": self.log}

    def open(self):
        open(self.gate, "w").close()

    def pictures_read(self):
        """The pictures other than the title that have become readable, as read."""
        try:
            with open(self.log) as f:
                return [line.split()[1].replace("./", "", 1) for line in f
                        if "images/" in line and "titlescreen" not in line]
        except FileNotFoundError:
            return []


def title_on_screen(game):
    """The first frame, which Game waited for: it must be the title picture."""
    x, y = game.origin
    box = (x, y, x + WINDOW_W, y + WINDOW_H)
    title = screenshot()
    check(distinct_colours(title, box) > 16, "the first frame is not the title picture")
    return title, box


def title_then_play_when_loaded(exe):
    disk = SlowDisk(exe)
    with Game(exe, env=disk.env) as game:
        title, box = title_on_screen(game)
        check(not disk.pictures_read(), "a picture was read past the closed gate")

        game.click(*world_to_window(-35, 55))
        game.move_screen(5, 5)
        time.sleep(0.5)
        diff = mean_difference(title, screenshot(), box)
        check(diff < 3, "play began before the pictures were read (screen changed by %.1f)"
              % diff)

        disk.open()
        game.wait_for(lambda: set(disk.pictures_read()) == OTHER_PICTURES, 60,
                      "every picture to be read")
        read = disk.pictures_read()
        check(len(read) == len(OTHER_PICTURES), "%d reads of %d pictures"
              % (len(read), len(OTHER_PICTURES)))
        game.wait_for(lambda: mean_difference(title, screenshot(), box) > 20, 20,
                      "play to begin once everything was loaded, without another click")
        time.sleep(0.5)
        room = screenshot()
        room.save_png(os.path.join(os.path.dirname(os.path.abspath(exe)), "e2e-loaded-play.png"))
        # The baby, its items and the bar are drawn from their pictures, not as plain squares.
        x, y = game.origin
        for what, (wx, wy, size) in {"the baby": (-10, 30, 20), "the bar": (40, 50, 8)}.items():
            left, top = world_to_window(wx - size, wy + size)
            right, bottom = world_to_window(wx + size, wy - size)
            colours = distinct_colours(room, (x + left, y + top, x + right, y + bottom), 2)
            check(colours > 16, "%s shows only %d colours" % (what, colours))
        check(not game.output(), "something was printed: %r" % game.output()[:3])


def escape_while_loading(exe):
    disk = SlowDisk(exe)
    with Game(exe, env=disk.env) as game:
        title_on_screen(game)
        game.key("Escape")
        # The workers stop after the file each is reading, so the disk must let those through.
        time.sleep(0.5)
        disk.open()
        code = game.wait_exit(20)
        check(code == 0, "exit status after Escape while loading is %d; stderr: %s"
              % (code, game.stderr_text()))
        read = set(disk.pictures_read())
        check(read < OTHER_PICTURES, "loading went on to the end (%d of %d pictures) after Escape"
              % (len(read), len(OTHER_PICTURES)))
        check(not game.output(), "something was printed: %r" % game.output()[:3])


run_main([
    ("the title shows at once on a slow disk; a click while loading starts play once "
     "everything is in", title_then_play_when_loaded),
    ("Escape while loading ends the game with exit status 0", escape_while_loading),
])

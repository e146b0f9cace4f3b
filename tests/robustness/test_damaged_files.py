# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Damaged data: the game with one of its pictures or sounds missing, empty, truncated or
corrupted (random bytes in the middle) starts, plays and quits with status 0, printing
nothing but opacity lines. Each case runs from a scratch copy of images/ and audio/.

By default a sample runs: two pictures and two sounds, chosen by CRADLEWICK_SEED
(default 1; another seed picks other files), in all four kinds of damage. The picture
cases that are missing or corrupted are played to the end; the others get a short
session (title, slap, rub, wheel, keys, Escape). On a sanitizer build, where the
playthrough is covered by test_memory_checkers.py, every case is a short session.

CRADLEWICK_FULL=1 runs the whole table instead: every file in every kind of damage; each
file is played to the end in one of the kinds (taking turns along the list), the other
three get short sessions. CRADLEWICK_FULL_PLAYTHROUGH=1 plays every case to the end, and
CRADLEWICK_FULL_PLAYTHROUGH=0 none.
CRADLEWICK_SHARD=i/n runs only every n-th case starting at i (for parallel displays).

Always, and first: sounds in formats the game does not ship, a damaged MIDI file in place of
an effect and an Ogg file in place of the music, are refused by their first bytes and the
game plays on without them."""

import os
import sys
import time

from robustdriver import (DAMAGE_KINDS, ScratchGameDir, damage, game_files, is_sanitized,
                          playthrough, run_main, seeded_rng, short_session)


def cases(exe):
    seed, rng = seeded_rng()
    files = game_files()
    full = os.environ.get("CRADLEWICK_FULL") == "1"
    if full:
        chosen = files
        play = os.environ.get("CRADLEWICK_FULL_PLAYTHROUGH", "one")
    else:
        pictures = [f for f in files if f.startswith("images/")]
        sounds = [f for f in files if f.startswith("audio/")]
        chosen = rng.sample(pictures, 2) + rng.sample(sounds, 2)
        play = "sample"
    sanitized = is_sanitized(exe)
    table = []
    for n, relative in enumerate(chosen):
        for k, kind in enumerate(DAMAGE_KINDS):
            if play == "sample":
                whole = (not sanitized and relative.startswith("images/")
                         and kind in ("missing", "corrupted"))
            else:
                whole = play == "1" or (play == "one" and k == n % len(DAMAGE_KINDS))
            table.append((relative, kind, whole, seed * 1000 + n))
    shard = os.environ.get("CRADLEWICK_SHARD")
    if shard:
        index, count = (int(v) for v in shard.split("/"))
        table = table[index::count]
    return table


# A hundred bytes that look like a MIDI file; SDL2_mixer's MIDI loader would spend seconds on them.
MIDI = b"MThd\x00\x00\x00\x06\x00\x01\x00\x02\x01\xe0MTrk\x00\x00\x7f\xff" + bytes(range(83))
OGG = b"OggS\x00\x02" + bytes(8) + b"\x01\x1e\x01vorbis" + bytes(range(200))


def foreign_formats(exe):
    with ScratchGameDir() as scratch:
        with open(scratch.file("audio/wah1.mp3"), "wb") as f:
            f.write(MIDI)
        with open(scratch.file("audio/babyBGm.mp3"), "wb") as f:
            f.write(OGG)
        short_session(exe, cwd=scratch.path)


def scenario(relative, kind, whole, case_seed):
    def run(exe):
        with ScratchGameDir() as scratch:
            import random
            damage(scratch.file(relative), kind, random.Random(case_seed))
            if whole:
                playthrough(exe, cwd=scratch.path)
            else:
                short_session(exe, cwd=scratch.path)
    return ("%s %s, %s" % (relative, kind, "played to the end" if whole else "short session"),
            run)


if __name__ == "__main__":
    started = time.monotonic()
    table = cases(sys.argv[1]) if len(sys.argv) == 2 else []
    print("%d cases" % len(table), flush=True)
    try:
        run_main([("a MIDI effect and Ogg music: refused, short session", foreign_formats)]
                 + [scenario(*case) for case in table])
    finally:
        print("took %.0f s" % (time.monotonic() - started), flush=True)

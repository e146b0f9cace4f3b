# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Minimal Standard MIDI File writer and a small note-list notation.

Notation, one bar after another, bars separated by '|' (checked against the
time signature so a mistyped rhythm fails loudly):
    "C6:2 A5 | Bb5 D6 Bb5 | r:3"
A token is PITCH[:BEATS]; the length carries over to the next token when
omitted.  'r' is a rest.  Pitches: C4 = middle C = 60, sharps '#', flats 'b'.
"""

import struct

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TPQ = 480


def pitch(name):
    letter = name[0].upper()
    rest = name[1:]
    acc = 0
    while rest and rest[0] in "#b":
        acc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NAMES[letter] + acc


def parse(text, beats_per_bar, start=0.0, vel=100):
    """-> list of (beat, length, pitch, velocity); chords as 'C4+E4+G4'."""
    notes = []
    t = start
    length = 1.0
    for b, bar in enumerate(text.split("|")):
        bar_start = t
        for tok in bar.split():
            if ":" in tok:
                tok, ln = tok.split(":")
                length = float(ln)
            if tok != "r":
                for p in tok.split("+"):
                    notes.append((t, length, pitch(p), vel))
            t += length
        if abs((t - bar_start) - beats_per_bar) > 1e-9:
            raise ValueError(f"bar {b + 1} of {text[:30]!r}... has {t - bar_start} beats")
    return notes


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write(path, bpm, channel, program, notes, volume=100, pan=64, tail_beats=16,
          beat_seconds=None):
    """One-track type-0 file: tempo, program, volume, pan, then the notes.

    notes: (beat, length, pitch, velocity) with beat and length in beats
    (floats are fine: they are rounded to ticks).  A harmless controller
    event tail_beats after the last note keeps the renderer running until
    every release tail has died away."""
    us = int(round(60_000_000 / bpm))
    ev = [(0, 0, bytes([0xFF, 0x51, 0x03]) + us.to_bytes(3, "big"))]
    if program is not None:
        ev.append((0, 1, bytes([0xC0 | channel, program])))
    ev.append((0, 1, bytes([0xB0 | channel, 7, volume])))
    ev.append((0, 1, bytes([0xB0 | channel, 10, pan])))
    ev.append((0, 1, bytes([0xB0 | channel, 91, 0])))
    ev.append((0, 1, bytes([0xB0 | channel, 93, 0])))
    end = 0
    for beat, length, p, v in notes:
        on = int(round(beat * TPQ))
        off = max(on + 1, int(round((beat + length) * TPQ)))
        ev.append((on, 3, bytes([0x90 | channel, p, max(1, min(127, int(v)))])))
        ev.append((off, 2, bytes([0x80 | channel, p, 0])))
        end = max(end, off)
    ev.append((end + tail_beats * TPQ, 4, bytes([0xB0 | channel, 7, volume])))
    ev.sort(key=lambda e: (e[0], e[1]))
    data = b""
    now = 0
    for tick, _, msg in ev:
        data += _varlen(tick - now) + msg
        now = tick
    data += _varlen(0) + b"\xFF\x2F\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPQ))
        f.write(b"MTrk" + struct.pack(">I", len(data)) + data)

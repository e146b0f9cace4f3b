# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Renders the three background loops (babyBGm, tweenBGm, teenBGm).

usage: python3 music.py OUTDIR [name ...]        (writes NAME.wav, stereo)

Each piece is a note list written here.  Every part is rendered on its own
with fluidsynth (General MIDI, FluidR3_GM.sf2, its reverb and chorus off) so
it can be levelled, panned and given its own reverb send.

Seamless loop: a part is rendered once through plus its ringing tail, and
the tail past the loop length P is added back onto the start ("folded").
That is exactly what would sound at the start of the second time round,
so the folded signal is periodic: sample P-1 runs into sample 0 just as it
runs into sample P.  Reverb and filters are applied circularly for the same
reason.  P is a whole number of samples (tempo chosen so that a beat is).
"""

import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy import signal
from scipy.io import wavfile

import dsp
import midi
from dsp import SR

SF2 = os.environ.get("CRADLEWICK_SF2", "/usr/share/sounds/sf2/FluidR3_GM.sf2")
TARGET_RMS_DB = -23.0   # all three loops are levelled to this
CEILING_DB = -1.0       # soft limit for rare peaks above this

# General MIDI programs (0-based)
MUSIC_BOX, CELESTA, GLOCKENSPIEL, VIBRAPHONE, MARIMBA = 10, 8, 9, 11, 12
RHODES, ACOUSTIC_BASS, FINGERED_BASS = 4, 32, 33
PIZZICATO, CLARINET, WARM_PAD = 45, 71, 89
DRUMS = None  # channel 10 kit


# --- rendering ------------------------------------------------------------

def render_part(notes, bpm, program, workdir, name, pan=64):
    """Render one part with fluidsynth -> float stereo array (n, 2)."""
    channel = 9 if program is None else 0
    mid = os.path.join(workdir, name + ".mid")
    wav = os.path.join(workdir, name + ".wav")
    midi.write(mid, bpm, channel, program, notes, pan=pan)
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.5",
                    "-r", str(SR), "-O", "float", "-T", "wav", "-F", wav, SF2, mid],
                   check=True, stdout=subprocess.DEVNULL)
    sr, x = wavfile.read(wav)
    assert sr == SR, sr
    return x.astype(np.float64)


def fold(x, P):
    """Wrap everything past P back onto the start: one period of the loop."""
    y = np.zeros((P,) + x.shape[1:])
    for k in range(0, len(x), P):
        seg = x[k:k + P]
        y[: len(seg)] += seg
    return y


def circular_reverb(x, ir):
    """x: (P, 2) periodic; ir: (2, m), m < P.  Mono send -> stereo return."""
    P = len(x)
    mono = x.mean(axis=1)
    X = np.fft.rfft(mono)
    return np.stack([np.fft.irfft(X * np.fft.rfft(ir[c], P), P) for c in range(2)], axis=1)


def periodic(fn, x):
    """Apply a filter with memory to a periodic signal without a seam."""
    P = len(x)
    return fn(np.concatenate([x, x, x], axis=0))[P:2 * P]


def humanize(notes, seed, bpm, ms=0.0, vel=0.0, roll_ms=0.0):
    """Small, seeded timing and velocity variations; roll_ms spreads the
    notes of a chord upward like a hand would."""
    r = dsp.rng(seed)
    beat_ms = 60000.0 / bpm
    out = []
    by_time = {}
    for n in notes:
        by_time.setdefault(round(n[0], 6), []).append(n)
    for t0 in sorted(by_time):
        group = sorted(by_time[t0], key=lambda n: n[2])
        shift = r.normal(0, ms) / beat_ms if ms else 0.0
        for i, (t, ln, p, v) in enumerate(group):
            dt = shift + i * roll_ms / beat_ms
            nv = v + (r.normal(0, vel) if vel else 0)
            out.append((max(0.0, t + dt), ln, p, nv))
    return out


def limit(x, ceiling_db):
    """Memoryless soft knee above the ceiling (keeps the loop periodic)."""
    c = 10 ** (ceiling_db / 20)
    knee = 0.7 * c
    a = np.abs(x)
    over = a > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (c - knee) * np.tanh((a[over] - knee) / (c - knee)))
    return y


def active_rms(x, window=0.1, floor_db=-30.0):
    """RMS over the stretches where a part is actually playing, so a part
    heard only in one section is levelled by how loud it is there."""
    w = int(window * SR)
    n = len(x) // w * w
    e = np.mean(x[:n].reshape(n // w, w, -1) ** 2, axis=(1, 2))
    on = e > e.max() * 10 ** (floor_db / 10)
    return float(np.sqrt(np.mean(e[on])))


def mix(parts, bpm, beats, rt, seed, workdir, tag):
    """parts: list of dicts(name, notes, program, pan, gain_db, send).
    Each part is levelled by its own RMS while it plays, so gain_db is
    relative to the other parts."""
    spb = SR * 60 / bpm
    P = int(round(beats * spb))
    assert abs(P - beats * spb) < 1e-6, "loop must be a whole number of samples"
    ir = dsp.room_ir(rt, seed, channels=2, damp_hz=6000, predelay=0.02)
    dry = np.zeros((P, 2))
    wet = np.zeros((P, 2))
    for p in parts:
        x = render_part(p["notes"], bpm, p["program"], workdir, f"{tag}_{p['name']}", p.get("pan", 64))
        y = fold(x, P)
        y *= 10 ** (p["gain_db"] / 20) / (active_rms(y) + 1e-12) * 0.05
        dry += y
        wet += p["send"] * circular_reverb(y, ir)
    out = dry + wet
    out = periodic(lambda z: dsp.biquad(z.T, "highpass", 35).T, out)
    out *= 10 ** (TARGET_RMS_DB / 20) / dsp.rms(out)
    return limit(out, CEILING_DB)


# --- note helpers ---------------------------------------------------------

def bars(chords, per_bar, fn):
    """Call fn(bar_index, chord, start_beat) for each bar and join the notes."""
    out = []
    for i, c in enumerate(chords):
        out += fn(i, c, i * per_bar)
    return out


def shift(notes, beats, semis=0, vel=None):
    return [(t + beats, ln, p + semis, vel if vel is not None else v) for t, ln, p, v in notes]


def ring(notes, min_len):
    """Let plucked / struck notes ring at least min_len beats."""
    return [(t, max(ln, min_len), p, v) for t, ln, p, v in notes]


P = midi.pitch


# --- babyBGm: music-box lullaby, F major, 3/4 -------------------------------

def lullaby(workdir):
    bpm, per_bar = 80, 3
    A = ("C6:2 A5:1 | Bb5:1 D6 Bb5 | A5:2 F5:1 | G5:3 | "
         "A5:1 C6 F6 | D6:1.5 C6:0.5 A5:1 | Bb5:1.5 G5:0.5 E5:1 | F5:3")
    B = ("A5:1 D6 F6 | E6:2 D6:1 | D6:1 Bb5 F5 | C6:2 A5:1 | "
         "Bb5:1 D6 G6 | F6:2 E6:1 | D6:1 C6 Bb5 | G5:2 C6:1")
    # the last bar climbs back up to the first note, so the loop flows on
    A_end = A.rsplit("|", 1)[0] + "| F5:2 A5:0.5 Bb5:0.5"
    tune = midi.parse(" | ".join([A, B, A_end]), per_bar, vel=92)
    chords = ("F Bb F C F Dm C7 F  Dm Dm Bb F Gm C Gm C7  F Bb F C F Dm C7 F").split()
    # broken chord, six eighths a bar: root, fifth, tenth, fifth, octave (or 7th), fifth
    roots = {"F": "F3", "Bb": "Bb3", "C": "C3", "C7": "C3", "Dm": "D3", "Gm": "G3"}

    def arp(i, c, t0):
        r = P(roots[c])
        third = 15 if c.endswith("m") else 16
        top = 10 if c.endswith("7") else 12
        steps = [0, 7, third, 7, top, 7]
        return [(t0 + 0.5 * k, 1.5, r + s, 60 if k else 68) for k, s in enumerate(steps)]

    accomp = bars(chords, per_bar, arp)
    # the last time through, a celesta doubles the tune an octave down
    last = [n for n in tune if n[0] >= 16 * per_bar]
    parts = [
        dict(name="tune", notes=humanize(ring(tune, 1.5), 11, bpm, ms=3, vel=4),
             program=MUSIC_BOX, pan=58, gain_db=0, send=0.45),
        dict(name="accomp", notes=humanize(accomp, 12, bpm, ms=3, vel=4),
             program=MUSIC_BOX, pan=72, gain_db=-5, send=0.45),
        dict(name="celesta", notes=humanize(shift(last, 0, -12, 70), 13, bpm, ms=4, vel=4),
             program=CELESTA, pan=50, gain_db=-9, send=0.5),
    ]
    return mix(parts, bpm, 24 * per_bar, rt=2.2, seed=21, workdir=workdir, tag="baby")


# --- tweenBGm: bouncy, C major, 4/4 -----------------------------------------

def tween(workdir):
    bpm, per_bar = 120, 4
    A1 = ("E5:0.5 G5 r G5 A5 G5 E5 C5 | D5:0.5 E5 r E5 C5:1 A4 | "
          "F5:0.5 A5 r A5 C6 A5 F5 A5 | G5:1.5 F5:0.5 E5 D5 B4:1")
    A2 = ("E5:0.5 G5 r G5 A5 G5 E5 C6 | B5:0.5 A5 r E5 A5:1 C6 | "
          "D6:0.5 C6 A5 F5 G5 F5 D5 B4")
    end1 = "C5:1 E5:0.5 G5 C6:1 r:1"
    end2 = "C5:1 E5:0.5 G5 B5 D6 G5:1"
    Bm = ("r:4 | r:2 B4:0.5 D5 G5 B5 | r:4 | r:3 C6:0.5 E6 | "
          "r:4 | r:2 D5:0.5 G5 B5 D6 | r:4 | r:2 G5:0.5 F5 D5 B4")
    marimba = midi.parse(" | ".join([A1, A2, end1, Bm, A1, A2, end2]), per_bar, vel=96)
    clar_B = ("A5:1.5 G5:0.5 F5:1 A5 | G5:1.5 F5:0.5 D5:2 | E5:1 G5 B5 G5 | A5:3 r:1 | "
              "C6:1.5 A5:0.5 F5:1 A5 | B5:1.5 A5:0.5 G5:2 | F5:1 A5 C6 D6 | B5:2 G5:1 r:1")
    clar_A = "E5:4 | E5:4 | F5:4 | D5:4 | E5:4 | C5:4 | F5:2 D5:2 | E5:2 D5:2"
    clarinet = (midi.parse(clar_B, per_bar, start=32, vel=88)
                + midi.parse(clar_A, per_bar, start=64, vel=62))
    glock = shift([n for n in marimba if n[0] >= 64], 0, 12, 60)

    chords = ["C", "Am", "F", "G", "C", "Am", "Dm7 G7", "C",
              "F", "G", "Em", "Am", "F", "G", "Dm7", "G7",
              "C", "Am", "F", "G", "C", "Am", "Dm7 G7", "C G7"]
    root = {"C": "C2", "Am": "A1", "F": "F1", "G": "G1", "G7": "G1", "Em": "E1", "Dm7": "D2"}
    triad = {"C": "E4 G4 C5", "Am": "E4 A4 C5", "F": "F4 A4 C5", "G": "D4 G4 B4",
             "G7": "D4 F4 B4", "Em": "E4 G4 B4", "Dm7": "D4 F4 C5"}

    def bass(i, c, t0):
        names = c.split()
        nxt = P(root[chords[(i + 1) % len(chords)].split()[0]])
        if len(names) == 1:
            r = P(root[names[0]])
            out = [(t0, 0.9, r, 100), (t0 + 2, 0.9, r + 7, 92)]
        else:
            out = [(t0, 0.9, P(root[names[0]]), 100), (t0 + 2, 0.9, P(root[names[1]]), 94)]
        if i % 2 == 1:
            out.append((t0 + 3.5, 0.45, nxt - 1 if nxt - 1 != out[-1][2] else nxt + 2, 84))
        return out

    def pizz(i, c, t0):
        names = c.split()
        out = []
        for beat in range(4):
            name = names[0] if beat < 2 or len(names) == 1 else names[1]
            for p in triad[name].split():
                out.append((t0 + beat + 0.5, 0.3, P(p), 58 if beat % 2 else 66))
        return out

    def drums(i, c, t0):
        KICK, SNARE, CLAP, HAT, TAMB, WB_HI, WB_LO, CRASH = 36, 38, 39, 42, 54, 76, 77, 49
        out = [(t0, 0.25, KICK, 100), (t0 + 2, 0.25, KICK, 94),
               (t0 + 1, 0.25, SNARE, 72), (t0 + 3, 0.25, SNARE, 76)]
        if i % 2 == 1:
            out.append((t0 + 2.5, 0.25, KICK, 70))
        for k in range(8):
            out.append((t0 + 0.5 * k, 0.2, HAT, 62 if k % 2 == 0 else 44))
        if 8 <= i < 16:
            out += [(t0 + 1, 0.25, CLAP, 58), (t0 + 3, 0.25, CLAP, 62)]
        if i >= 8:
            out += [(t0 + b + 0.5, 0.2, TAMB, 40) for b in range(4)]
        if i % 4 == 3:  # wood-block answer at the end of each phrase
            out += [(t0 + 3.5, 0.2, WB_HI, 76), (t0 + 3.75, 0.2, WB_LO, 70)]
        if i in (8, 16):
            out.append((t0, 1.0, CRASH, 58))
        return out

    parts = [
        dict(name="marimba", notes=humanize(marimba, 31, bpm, ms=3, vel=5),
             program=MARIMBA, pan=54, gain_db=0, send=0.18),
        dict(name="clarinet", notes=humanize(clarinet, 32, bpm, ms=5, vel=3),
             program=CLARINET, pan=76, gain_db=-3, send=0.22),
        dict(name="glock", notes=humanize(glock, 33, bpm, ms=3, vel=4),
             program=GLOCKENSPIEL, pan=44, gain_db=-13, send=0.25),
        dict(name="bass", notes=humanize(bars(chords, per_bar, bass), 34, bpm, ms=3, vel=4),
             program=ACOUSTIC_BASS, pan=64, gain_db=-2, send=0.05),
        dict(name="pizz", notes=humanize(bars(chords, per_bar, pizz), 35, bpm, ms=4, vel=5, roll_ms=6),
             program=PIZZICATO, pan=84, gain_db=-9, send=0.2),
        dict(name="drums", notes=humanize(bars(chords, per_bar, drums), 36, bpm, ms=2, vel=5),
             program=DRUMS, pan=64, gain_db=-4, send=0.08),
    ]
    return mix(parts, bpm, 24 * per_bar, rt=1.0, seed=22, workdir=workdir, tag="tween")


# --- teenBGm: slow moody groove, D minor, 4/4 ------------------------------

def teen(workdir):
    bpm, per_bar = 80, 4
    seq = ["Dm9", "Bbmaj9", "Gm9", "A7"] * 2
    chords = [c for c in seq for _ in range(2)]            # two bars each
    voicing = {"Dm9": "F3 A3 C4 E4", "Bbmaj9": "F3 A3 C4 D4",
               "Gm9": "F3 A3 Bb3 D4", "A7": "G3 Bb3 C#4 F4", "A7sus": "G3 A3 D4 E4"}
    root = {"Dm9": "D2", "Bbmaj9": "Bb1", "Gm9": "G1", "A7": "A1"}
    seventh = {"Dm9": 10, "Bbmaj9": 9, "Gm9": 10, "A7": 10}
    pad_v = {"Dm9": "D3 A3 F4", "Bbmaj9": "Bb2 F3 D4", "Gm9": "G2 D3 Bb3", "A7": "A2 E3 C#4"}

    def ep(i, c, t0):
        first = i % 2 == 0
        name = "A7sus" if c == "A7" and first else c
        v = [P(p) for p in voicing[name].split()]
        hits = [(0, 2.25, 72), (2.5, 1.5, 58)] if first else [(0, 1.25, 68), (2, 0.5, 50), (2.75, 1.25, 60)]
        return [(t0 + h, ln, p, vel) for h, ln, vel in hits for p in v]

    def bass(i, c, t0):
        r = P(root[c])
        if i % 2 == 0:
            return [(t0, 1.25, r, 100), (t0 + 1.75, 0.25, r, 62), (t0 + 2.5, 0.5, r + 7, 86),
                    (t0 + 3, 0.5, r + 12, 90), (t0 + 3.5, 0.5, r + seventh[c], 78)]
        nxt = P(root[chords[(i + 1) % len(chords)]])
        approach = nxt + 1 if nxt + 1 != r else nxt - 1
        return [(t0, 1.0, r, 98), (t0 + 1.5, 0.5, r + 7, 80), (t0 + 2.5, 0.75, r, 88),
                (t0 + 3.5, 0.5, approach, 76)]

    def pad(i, c, t0):
        if i % 2:
            return []
        return [(t0, 8.0, P(p), 46) for p in pad_v[c].split()]

    def drums(i, c, t0):
        KICK, STICK, SNARE, HAT, OHAT, SHAKER = 36, 37, 38, 42, 46, 70
        swing = 0.09
        out = [(t0, 0.25, KICK, 104), (t0 + 2.5, 0.25, KICK, 92),
               (t0 + 1, 0.25, SNARE, 84), (t0 + 3, 0.25, SNARE, 88)]
        if i % 2 == 1:
            out.append((t0 + 0.75 + swing / 2, 0.25, KICK, 64))
        if i % 4 == 3:
            out.append((t0 + 3.75 + swing / 2, 0.2, STICK, 50))
        for k in range(8):
            if i % 4 == 3 and k == 7 and i != 15:
                out.append((t0 + 3.5 + swing, 0.4, OHAT, 52))
                continue
            out.append((t0 + 0.5 * k + (swing if k % 2 else 0), 0.2, HAT, 58 if k % 2 == 0 else 38))
        if i >= 8:
            out += [(t0 + 0.25 * k + (swing / 2 if k % 2 else 0), 0.1, SHAKER, 30 + 8 * (k % 2 == 0))
                    for k in range(16)]
        return out

    lead = ("r:0.5 A4:0.5 C5:0.5 D5:1.5 r:1 | F5:0.75 E5:0.25 D5:1 C5:0.5 A4:1.5 | "
            "r:1 D5:0.5 F5:0.5 A5:1.5 G5:0.5 | F5:1 D5:1 C5:2 | "
            "r:0.5 Bb4:0.5 D5:0.5 F5:1 A5:1 G5:0.5 | F5:1.5 D5:0.5 Bb4:2 | "
            "r:1 C#5:0.5 E5:0.5 G5:1 F5:1 | E5:2 C#5:1 r:1")
    vibes = midi.parse(lead, per_bar, start=32, vel=80)
    parts = [
        dict(name="ep", notes=humanize(bars(chords, per_bar, ep), 41, bpm, ms=6, vel=4, roll_ms=14),
             program=RHODES, pan=56, gain_db=0, send=0.3),
        dict(name="bass", notes=humanize(bars(chords, per_bar, bass), 42, bpm, ms=5, vel=4),
             program=FINGERED_BASS, pan=64, gain_db=-1, send=0.05),
        dict(name="pad", notes=bars(chords, per_bar, pad),
             program=WARM_PAD, pan=64, gain_db=-10, send=0.35),
        dict(name="drums", notes=humanize(bars(chords, per_bar, drums), 43, bpm, ms=4, vel=5),
             program=DRUMS, pan=64, gain_db=-3, send=0.12),
        dict(name="vibes", notes=humanize(vibes, 44, bpm, ms=8, vel=5),
             program=VIBRAPHONE, pan=80, gain_db=-2, send=0.4),
    ]
    return mix(parts, bpm, 16 * per_bar, rt=1.7, seed=23, workdir=workdir, tag="teen")


PIECES = {"babyBGm": lullaby, "tweenBGm": tween, "teenBGm": teen}


def main():
    out = sys.argv[1]
    names = sys.argv[2:] or list(PIECES)
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            y = PIECES[name](work)
            dsp.write_wav(os.path.join(out, name + ".wav"), y)
            print(f"{name:10s} {len(y) / SR:6.2f} s  rms {dsp.db(dsp.rms(y)):6.1f} dBFS"
                  f"  peak {dsp.db(np.max(np.abs(y))):5.1f} dBFS")


if __name__ == "__main__":
    main()

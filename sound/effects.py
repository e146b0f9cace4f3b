# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Renders the game's 20 sound effects as 16-bit mono WAV files.

usage: python3 effects.py OUTDIR [name ...]

Every voice here is a source-filter model (dsp.voice): a pitched glottal
source with a pitch contour, vibrato and jitter, shaped by moving vowel
formants, plus breath noise.  Sizes of the speaker set pitch and formant
scale: baby (f0 ~450-650 Hz, formants x1.55), tween (~280 Hz, x1.3), teen
(~180 Hz, x1.12), monster (~60 Hz, x0.8, rough and distorted).
Each effect has its own fixed seed.
"""

import os
import sys

import numpy as np

import dsp
from dsp import SR, bp, times

# scale: formant scale; bw: bandwidth scale; air: dB of a gentle high shelf
# (the breathy 'air' of a close voice).
BABY = dict(scale=1.55, bw=1.7, air=3)
TWEEN = dict(scale=1.3, bw=1.35, air=5)
TEEN = dict(scale=1.12, bw=1.15, air=2)


def cents(c):
    return 2.0 ** (np.asarray(c) / 1200.0)


def vibrato(t, rate, depth_cents, seed, drift=0.08):
    """Sinusoidal vibrato whose rate wanders a little (a person, not an LFO)."""
    r = dsp.rng(seed)
    rate_t = rate * (1 + drift * dsp.smooth_noise(len(t), 2.0, r))
    ph = 2 * np.pi * np.cumsum(rate_t) / SR
    return cents(depth_cents * np.sin(ph))


def room(x, seed, rt=0.35, wet=0.12, damp=6000):
    ir = dsp.room_ir(rt, seed, damp_hz=damp)
    return dsp.add_reverb(x, ir, wet)


def part(s, fin=0.004, fout=0.015):
    """A piece of a composite sound: short fades so its edges do not click."""
    return dsp.fade(s, fin, fout)


def say(t, who, f0, amp, vowels, seed, tilt=1.0, breath=0.06, hiss=None,
        jitter=0.004, shimmer=0.04, nasal=None, sub=None):
    F, B = dsp.vowel_tracks(vowels, t, who["scale"], who["bw"])
    y = dsp.voice(t, f0, amp, F, B, tilt=tilt, breath=breath, hiss=hiss,
                  jitter=jitter, shimmer=shimmer, seed=seed, nasal=nasal, sub=sub)
    return dsp.biquad(y, "highshelf", 4200 * who["scale"] / 1.3, 0.6, who["air"])


# --- the slap -------------------------------------------------------------

def slap():
    """Open hand on skin: a few sub-millisecond impacts (fingertips, palm,
    heel of the hand) make a bright crack, the skin buzzes for a moment,
    the flesh gives a short low thud, and a small room answers.  The crack
    is softly clipped, as a close microphone would, so the slap is dense and
    loud rather than one thin spike.  The first sample is the crack."""
    r = dsp.rng(101)
    dur = 0.34
    t = times(dur)
    n = len(t)
    x = np.zeros(n)
    for delay, gain, tau in [(0.0, 0.6, 0.0012), (0.0013, 1.0, 0.0035),
                             (0.0031, 0.55, 0.0025), (0.0058, 0.25, 0.002)]:
        i0 = int(delay * SR)
        tt = t[: n - i0]
        x[i0:] += gain * r.standard_normal(len(tt)) * np.exp(-tt / tau)
    crack = dsp.biquad(x, "highpass", 600, 0.7)
    crack = dsp.biquad(crack, "peak", 1900, 1.0, 6)
    crack = dsp.biquad(crack, "peak", 4200, 1.4, 4)
    crack = dsp.biquad(crack, "lowpass", 11000)
    # the skin's buzz right after the crack
    ring = r.standard_normal(n) * np.exp(-t / 0.016)
    ring = dsp.biquad(ring, "bandpass", 1400, 1.3)
    # flesh thud: damped low tone bending down
    f = 175 * (1 + 0.4 * np.exp(-t / 0.008))
    thud = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.03) * (1 - np.exp(-t / 0.0005))
    y = (crack / np.max(np.abs(crack)) + 0.4 * ring / np.max(np.abs(ring))
         + 0.45 * thud)
    y = np.tanh(2.5 * y) / np.tanh(2.5)
    y = room(y, 102, rt=0.3, wet=0.25, damp=7000)
    return dsp.finish_effect(y, fade_out=0.05, floor_db=-50, fade_in=0.0, comp=False)


# --- baby -----------------------------------------------------------------

def baby_cry(seed, dur, f0_pts, vowel_pts, amp_pts, tilt_pts, breath_pts,
             vib_rate=6.0, vib_pts=((0, 20), (1, 40)), sub_pts=None, jitter=0.006):
    t = times(dur)
    f0 = bp(f0_pts, t) * vibrato(t, vib_rate, bp(list(vib_pts), t), seed + 1)
    amp = bp(amp_pts, t)
    sub = bp(sub_pts, t) if sub_pts else None
    y = say(t, BABY, f0, amp, vowel_pts, seed, tilt=bp(tilt_pts, t),
            breath=bp(breath_pts, t), jitter=jitter, shimmer=0.05, sub=sub)
    return part(y, 0.0008, 0.03)


def wah1():
    """The main cry, heard every ~1.3 s: 'wa-aah', rising then falling,
    vibrato growing into the held vowel, breath at the end."""
    y = baby_cry(
        201, 1.02,
        f0_pts=[(0, 430), (0.10, 500), (0.30, 535), (0.62, 520), (0.85, 455), (1.02, 400)],
        vowel_pts=[(0, "w"), (0.11, "A"), (0.70, "A"), (0.95, "@")],
        amp_pts=[(0, 0.35), (0.04, 0.8), (0.16, 1.0), (0.55, 0.95), (0.82, 0.55), (1.02, 0.0)],
        tilt_pts=[(0, 1.2), (0.14, 0.64), (0.6, 0.72), (1.0, 1.25)],
        breath_pts=[(0, 0.10), (0.5, 0.10), (1.0, 0.35)],
        vib_rate=6.3, vib_pts=((0, 10), (0.25, 35), (0.8, 45)))
    return dsp.finish_effect(room(y, 202), fade_out=0.06)


def wah2():
    """'wa-HAAH': a catch in the middle, then a higher, harder second part."""
    y = baby_cry(
        211, 1.35,
        f0_pts=[(0, 450), (0.09, 510), (0.24, 470), (0.30, 560), (0.38, 620),
                (0.8, 600), (1.1, 500), (1.35, 430)],
        vowel_pts=[(0, "w"), (0.10, "A"), (0.24, "@"), (0.32, "A"), (1.05, "A"), (1.3, "@")],
        amp_pts=[(0, 0.35), (0.05, 0.85), (0.22, 0.7), (0.27, 0.25), (0.33, 1.0),
                 (0.9, 0.9), (1.2, 0.4), (1.35, 0.0)],
        tilt_pts=[(0, 1.2), (0.12, 0.8), (0.27, 1.1), (0.35, 0.62), (1.0, 0.75), (1.3, 1.2)],
        breath_pts=[(0, 0.1), (0.25, 0.25), (0.33, 0.1), (1.35, 0.3)],
        vib_rate=5.8, vib_pts=((0, 15), (0.4, 30), (1.0, 55)),
        sub_pts=[(0, 0.0), (0.33, 0.0), (0.38, 0.35), (0.52, 0.3), (0.6, 0.0), (1.35, 0.0)])
    return dsp.finish_effect(room(y, 212), fade_out=0.06)


def wah3():
    """Long wail 'waaaah' with a break into a squeal, ending in the
    stuttering in-breath of a sob ('uh-huh')."""
    dur = 2.1
    t = times(dur)
    y = baby_cry(
        221, 1.45,
        f0_pts=[(0, 420), (0.12, 490), (0.45, 540), (0.62, 560), (0.66, 760), (0.8, 720),
                (0.86, 540), (1.2, 480), (1.45, 390)],
        vowel_pts=[(0, "w"), (0.13, "A"), (0.6, "A"), (0.68, "ae"), (0.85, "A"), (1.4, "@")],
        amp_pts=[(0, 0.3), (0.05, 0.8), (0.2, 1.0), (0.6, 0.95), (0.7, 0.8), (0.9, 0.95),
                 (1.25, 0.5), (1.45, 0.0)],
        tilt_pts=[(0, 1.2), (0.15, 0.75), (0.66, 0.9), (0.9, 0.72), (1.4, 1.3)],
        breath_pts=[(0, 0.1), (1.0, 0.15), (1.45, 0.4)],
        vib_rate=6.0, vib_pts=((0, 10), (0.3, 40), (1.2, 50)),
        sub_pts=[(0, 0.0), (0.5, 0.0), (0.58, 0.3), (0.64, 0.0), (0.9, 0.0), (0.95, 0.25),
                 (1.05, 0.0), (1.45, 0.0)])
    out = np.zeros(len(t))
    out[: len(y)] += y
    # sob: two quick breathy in-breaths, pitched and noisy
    for k, (t0, f) in enumerate([(1.55, 700), (1.75, 760)]):
        tt = times(0.16)
        f0 = bp([(0, f), (0.16, f * 1.12)], tt)
        a = bp([(0, 0.0), (0.02, 0.35), (0.11, 0.3), (0.16, 0.0)], tt)
        s = say(tt, BABY, f0, a, [(0, "@"), (0.16, "E")], 230 + k, tilt=1.3,
                breath=0.9, hiss=a * 0.9, jitter=0.02)
        i0 = int(t0 * SR)
        out[i0:i0 + len(s)] += part(s)
    return dsp.finish_effect(room(out, 222), fade_out=0.05)


def giggle(seed, syllables, inhale=None, who=BABY, tilt=0.95, room_seed=None):
    """A laugh as a train of syllables.  Each syllable: (onset, length, f0
    start, f0 end, vowel, loudness).  It starts with breath ('h'), voicing
    comes in on top, and the voice drops off into breath again."""
    end = max(s[0] + s[1] for s in syllables) + 0.25
    if inhale:
        end = max(end, inhale[0] + inhale[1] + 0.1)
    t = times(end)
    out = np.zeros(len(t))
    r = dsp.rng(seed)
    for i, (t0, ln, fa, fb, v, loud) in enumerate(syllables):
        tt = times(ln)
        f0 = bp([(0, fa), (ln * 0.35, max(fa, fb) * 1.02), (ln, fb)], tt)
        f0 *= vibrato(tt, 9.0, 25, seed + 10 + i)
        hl = min(0.025, ln * 0.25)
        a = bp([(0, 0.05), (hl, 0.3), (hl + 0.02, 1.0), (ln * 0.6, 0.7), (ln, 0.0)], tt) * loud
        hiss = bp([(0, 0.3), (hl * 0.6, 0.9), (hl, 0.6), (hl + 0.03, 0.1), (ln * 0.7, 0.2), (ln, 0.0)], tt) * loud
        s = say(tt, who, f0, a, [(0, "h"), (hl, v), (ln, v)], seed + 100 + i,
                tilt=tilt, breath=0.25, hiss=hiss, jitter=0.01, shimmer=0.08)
        s *= 1 + 0.1 * r.standard_normal()
        i0 = int(t0 * SR)
        out[i0:i0 + len(s)] += part(s, 0.006 if i else 0.0008)[: len(out) - i0]
    if inhale:
        t0, ln, fa, fb = inhale
        tt = times(ln)
        f0 = bp([(0, fa), (ln, fb)], tt)
        a = bp([(0, 0.0), (0.04, 0.25), (ln * 0.7, 0.3), (ln, 0.0)], tt)
        s = say(tt, who, f0, a, [(0, "i"), (ln, "I")], seed + 99, tilt=1.4,
                breath=1.0, hiss=a * 1.2, jitter=0.03)
        i0 = int(t0 * SR)
        out[i0:i0 + len(s)] += part(s)
    return room(out, room_seed or seed + 1, rt=0.3, wet=0.1)


def baby_laugh1():
    """Belly giggle: 'ha-ha-ha-ha-ha-ha' tumbling down in pitch, then a
    squeaky in-breath."""
    syl = []
    t0 = 0.0
    f = 640
    r = dsp.rng(301)
    for i in range(6):
        ln = 0.105 + 0.02 * r.random()
        syl.append((t0, ln, f * 1.04, f * 0.9, "A", 1.0 - 0.08 * i))
        t0 += ln + 0.055 + 0.02 * r.random()
        f *= 0.955
    y = giggle(300, syl, inhale=(t0 + 0.06, 0.28, 820, 980))
    return dsp.finish_effect(y, fade_out=0.05)


def baby_laugh2():
    """Squeal then chuckle: a bright rising 'eee!' and a quick, rising
    'heh-heh-heh-heh'."""
    t = times(0.42)
    f0 = bp([(0, 700), (0.15, 900), (0.3, 980), (0.42, 820)], t) * vibrato(t, 8.5, 30, 311)
    a = bp([(0, 0.3), (0.04, 0.9), (0.3, 1.0), (0.42, 0.0)], t)
    squeal = say(t, BABY, f0, a, [(0, "i"), (0.3, "i"), (0.42, "I")], 312,
                 tilt=0.85, breath=0.2, jitter=0.008)
    syl = []
    t0 = 0.0
    f = 560
    for i in range(5):
        ln = 0.085
        syl.append((t0, ln, f, f * 0.93, "E", 0.85 + 0.05 * (i % 2)))
        t0 += 0.135
        f *= 1.045
    chuckle = giggle(320, syl)
    start = int(0.47 * SR)
    out = np.zeros(start + len(chuckle))
    out[: len(squeal)] += squeal
    out[start:] += chuckle
    return dsp.finish_effect(room(out, 313, rt=0.3, wet=0.1), fade_out=0.05)


def baby_hit():
    """Startled 'ah!': a sharp high yelp that breaks into a short whimper."""
    y = baby_cry(
        401, 0.62,
        f0_pts=[(0, 560), (0.05, 700), (0.16, 660), (0.3, 520), (0.62, 430)],
        vowel_pts=[(0, "A"), (0.3, "A"), (0.6, "@")],
        amp_pts=[(0, 0.7), (0.02, 1.0), (0.18, 0.85), (0.35, 0.45), (0.62, 0.0)],
        tilt_pts=[(0, 0.65), (0.2, 0.8), (0.6, 1.3)],
        breath_pts=[(0, 0.15), (0.6, 0.4)],
        vib_rate=7.0, vib_pts=((0, 10), (0.3, 45)))
    return dsp.finish_effect(room(y, 402), fade_out=0.05)


# --- tween ----------------------------------------------------------------

def tween_say(seed, dur, f0_pts, vowel_pts, amp_pts, tilt=0.95, breath=0.06,
              hiss_pts=None, vib=(5.5, 15), jitter=0.004):
    t = times(dur)
    f0 = bp(f0_pts, t) * vibrato(t, vib[0], vib[1], seed + 1)
    hiss = bp(hiss_pts, t) if hiss_pts else None
    tl = bp(tilt, t) if isinstance(tilt, list) else tilt
    y = part(say(t, TWEEN, f0, bp(amp_pts, t), vowel_pts, seed, tilt=tl,
                 breath=breath, hiss=hiss, jitter=jitter), 0.0008, 0.03)
    return dsp.finish_effect(room(y, seed + 2, rt=0.3, wet=0.1), fade_out=0.04)


def tween_happy():
    """'Yay!' - from an 'ee' glide into a bright 'ay', pitch leaping up."""
    return tween_say(
        501, 0.62,
        f0_pts=[(0, 290), (0.08, 330), (0.22, 430), (0.4, 420), (0.62, 340)],
        vowel_pts=[(0, "j"), (0.07, "j"), (0.17, "ae"), (0.38, "E"), (0.6, "i")],
        amp_pts=[(0, 0.4), (0.05, 0.7), (0.16, 1.0), (0.42, 0.85), (0.62, 0.0)],
        tilt=[(0, 1.0), (0.2, 0.8), (0.6, 1.1)], vib=(6, 25))


def tween_happy2():
    """Cheeky 'hee-hee-hee' giggle."""
    syl = []
    t0 = 0.0
    for i, f in enumerate([390, 410, 380, 360]):
        ln = 0.11 if i < 3 else 0.16
        syl.append((t0, ln, f * 1.05, f * 0.92, "i" if i < 3 else "I", 1.0 - 0.06 * i))
        t0 += ln + 0.06
    y = giggle(511, syl, who=TWEEN, tilt=0.9)
    return dsp.finish_effect(y, fade_out=0.05)


def tween_hit1():
    """'Ow!' - sharp onset, 'ah' closing to 'oo', pitch falling."""
    return tween_say(
        521, 0.42,
        f0_pts=[(0, 380), (0.06, 420), (0.2, 340), (0.42, 260)],
        vowel_pts=[(0, "a"), (0.12, "a"), (0.3, "U"), (0.42, "u")],
        amp_pts=[(0, 0.8), (0.02, 1.0), (0.2, 0.8), (0.42, 0.0)],
        tilt=[(0, 0.7), (0.42, 1.2)], breath=0.08)


def tween_hit2():
    """'Oof!' - a pushed 'uh-oo' with air escaping at the end."""
    return tween_say(
        531, 0.4,
        f0_pts=[(0, 330), (0.05, 350), (0.25, 280), (0.4, 250)],
        vowel_pts=[(0, "V"), (0.08, "U"), (0.25, "u"), (0.4, "u")],
        amp_pts=[(0, 0.9), (0.03, 1.0), (0.2, 0.7), (0.27, 0.1), (0.4, 0.0)],
        hiss_pts=[(0, 0.05), (0.2, 0.1), (0.27, 0.8), (0.4, 0.0)],
        tilt=[(0, 0.8), (0.3, 1.3)], breath=0.1)


def tween_hit3():
    """'Hey!' - indignant, pitch up then down."""
    return tween_say(
        541, 0.45,
        f0_pts=[(0, 320), (0.05, 330), (0.15, 420), (0.3, 400), (0.45, 300)],
        vowel_pts=[(0, "h"), (0.04, "E"), (0.22, "e"), (0.42, "i")],
        amp_pts=[(0, 0.35), (0.04, 0.7), (0.09, 1.0), (0.3, 0.85), (0.45, 0.0)],
        hiss_pts=[(0, 0.9), (0.05, 0.3), (0.09, 0.0), (0.45, 0.0)],
        tilt=[(0, 0.9), (0.15, 0.75), (0.45, 1.1)])


def tween_hurt():
    """'Owww...' - a long falling whimper that trembles."""
    return tween_say(
        551, 1.15,
        f0_pts=[(0, 400), (0.08, 440), (0.4, 380), (0.8, 320), (1.15, 270)],
        vowel_pts=[(0, "a"), (0.2, "a"), (0.55, "O"), (0.9, "U"), (1.1, "u")],
        amp_pts=[(0, 0.7), (0.04, 1.0), (0.4, 0.85), (0.9, 0.5), (1.15, 0.0)],
        tilt=[(0, 0.8), (1.15, 1.3)], breath=0.12, vib=(7.0, 45), jitter=0.008)


def tween_hurt2():
    """'Ow-ow-ow!' - three quick cries, the last one held and cracking."""
    t = times(1.2)
    out = np.zeros(len(t))
    for k, (t0, ln, f, seed) in enumerate([(0.0, 0.22, 420, 561), (0.27, 0.22, 450, 563),
                                           (0.55, 0.6, 480, 565)]):
        tt = times(ln)
        f0 = bp([(0, f * 0.92), (0.04, f), (ln * 0.5, f * 0.9), (ln, f * 0.7)], tt)
        f0 *= vibrato(tt, 7, 20 if k < 2 else 50, seed + 1)
        a = bp([(0, 0.7), (0.02, 1.0), (ln * 0.6, 0.7), (ln, 0.0)], tt)
        s = say(tt, TWEEN, f0, a, [(0, "a"), (ln * 0.4, "a"), (ln, "U")], seed,
                tilt=bp([(0, 0.75), (ln, 1.2)], tt), breath=0.1, jitter=0.007)
        i0 = int(t0 * SR)
        out[i0:i0 + len(s)] += part(s)
    return dsp.finish_effect(room(out, 567, rt=0.3, wet=0.1), fade_out=0.05)


# --- teen -----------------------------------------------------------------

def teen_say(seed, dur, f0_pts, vowel_pts, amp_pts, tilt=1.0, breath=0.06,
             hiss_pts=None, vib=(5.0, 10), jitter=0.004, nasal=None, sub_pts=None):
    t = times(dur)
    f0 = bp(f0_pts, t) * vibrato(t, vib[0], vib[1], seed + 1)
    hiss = bp(hiss_pts, t) if hiss_pts else None
    tl = bp(tilt, t) if isinstance(tilt, list) else tilt
    sub = bp(sub_pts, t) if sub_pts else None
    y = part(say(t, TEEN, f0, bp(amp_pts, t), vowel_pts, seed, tilt=tl,
                 breath=breath, hiss=hiss, jitter=jitter, nasal=nasal, sub=sub), 0.0008, 0.03)
    return dsp.finish_effect(room(y, seed + 2, rt=0.3, wet=0.1), fade_out=0.04)


def teen_hit():
    """'Ugh!' - a grunt, pushed out and cut short."""
    return teen_say(
        601, 0.34,
        f0_pts=[(0, 190), (0.05, 205), (0.2, 165), (0.34, 140)],
        vowel_pts=[(0, "V"), (0.2, "V"), (0.34, "@")],
        amp_pts=[(0, 0.8), (0.02, 1.0), (0.16, 0.8), (0.24, 0.2), (0.34, 0.0)],
        hiss_pts=[(0, 0.1), (0.22, 0.1), (0.26, 0.5), (0.34, 0.0)],
        tilt=[(0, 0.8), (0.34, 1.3)], breath=0.08, jitter=0.012,
        sub_pts=[(0, 0.3), (0.34, 0.2)])


def teen_hurt1():
    """'Aagh!' - a rough, strained cry that sags."""
    return teen_say(
        611, 0.85,
        f0_pts=[(0, 230), (0.06, 270), (0.3, 255), (0.6, 210), (0.85, 170)],
        vowel_pts=[(0, "ae"), (0.15, "a"), (0.6, "a"), (0.85, "V")],
        amp_pts=[(0, 0.7), (0.03, 1.0), (0.45, 0.85), (0.7, 0.45), (0.85, 0.0)],
        hiss_pts=[(0, 0.2), (0.6, 0.25), (0.78, 0.4), (0.85, 0.0)],
        tilt=[(0, 0.65), (0.5, 0.75), (0.85, 1.3)], breath=0.1, jitter=0.012,
        vib=(6.0, 25), sub_pts=[(0, 0.15), (0.15, 0.35), (0.85, 0.2)])


def teen_satisfied():
    """'Mm-hm!' - a closed-mouth, pleased hum, the second part rising."""
    t = times(0.78)
    out = np.zeros(len(t))
    for k, (t0, ln, fa, fb, amp, seed) in enumerate([(0.0, 0.26, 190, 175, 0.85, 621),
                                                     (0.33, 0.45, 165, 215, 1.0, 623)]):
        tt = times(ln)
        f0 = bp([(0, fa), (ln * 0.7, fb), (ln, fb * 0.97)], tt) * vibrato(tt, 5, 8, seed + 1)
        a = bp([(0, 0.05 if k else 0.5), (0.035, amp), (ln * 0.7, amp * 0.9), (ln, 0.0)], tt)
        hiss = bp([(0, 0.0), (0.02, 0.12 if k else 0.0), (0.06, 0.0), (ln, 0.0)], tt)
        s = say(tt, TEEN, f0, a, [(0, "m"), (ln, "m")], seed, tilt=0.95, breath=0.05,
                hiss=hiss, nasal=(1000, 250, 0.75))
        i0 = int(t0 * SR)
        out[i0:i0 + len(s)] += part(s)
    return dsp.finish_effect(room(out, 625, rt=0.3, wet=0.1), fade_out=0.05)


def teen_surprised():
    """'Whoa!' - lips rounded, pitch jumping up then sliding down."""
    return teen_say(
        631, 0.7,
        f0_pts=[(0, 170), (0.07, 190), (0.22, 300), (0.4, 280), (0.7, 190)],
        vowel_pts=[(0, "w"), (0.08, "w"), (0.22, "o"), (0.45, "O"), (0.68, "U")],
        amp_pts=[(0, 0.4), (0.06, 0.7), (0.2, 1.0), (0.45, 0.85), (0.7, 0.0)],
        hiss_pts=[(0, 0.3), (0.06, 0.1), (0.2, 0.0), (0.7, 0.0)],
        tilt=[(0, 1.1), (0.22, 0.8), (0.7, 1.2)], breath=0.08, vib=(5.5, 15))


# --- monster --------------------------------------------------------------

MONSTER = dict(scale=0.95, bw=2.0, air=0)


def growl_voice(t, seed, f0_pts, vowel_pts, amp_pts, rattle_hz, drive):
    """Big rough creature voice: a low, period-doubled fold vibration with a
    'rattle' (the false folds flapping), much breath, then saturated so the
    growl has grit in the mid range and carries on small speakers."""
    r = dsp.rng(seed)
    n = len(t)
    f0 = bp(f0_pts, t) * (1 + 0.05 * dsp.smooth_noise(n, 15, r))
    amp = bp(amp_pts, t)
    F, B = dsp.vowel_tracks(vowel_pts, t, MONSTER["scale"], MONSTER["bw"])
    v = dsp.voice(t, f0, amp, F, B, tilt=0.75, breath=0.6, jitter=0.04,
                  shimmer=0.25, seed=seed + 1, sub=np.full(n, 0.6))
    rate = rattle_hz * (1 + 0.15 * dsp.smooth_noise(n, 3, r))
    ph = 2 * np.pi * np.cumsum(rate) / SR
    rattle = 0.45 + 0.55 * (0.5 + 0.5 * np.sin(ph)) ** 2
    roar = dsp.shaped_noise(t, F, B, r) * amp
    mix = v / dsp.rms(v) + 0.45 * roar / dsp.rms(roar)
    mix = mix * rattle
    mix = mix / np.max(np.abs(mix))
    # asymmetric soft clipping: odd and even harmonics, like a strained throat
    y = np.tanh(drive * (mix + 0.15)) - np.tanh(drive * 0.15)
    y = dsp.biquad(y, "highpass", 60)
    y = dsp.biquad(y, "peak", 900, 0.8, 5)
    y = dsp.biquad(y, "peak", 2200, 1.2, 3)
    y = dsp.biquad(y, "lowpass", 7000)
    # an octave-down body under it, for size
    sub = np.sin(np.pi * np.cumsum(f0) / SR) * amp
    sub = dsp.biquad(sub, "lowpass", 120)
    return y / dsp.rms(y) + 0.5 * sub / dsp.rms(sub)


def monster1():
    """A long, menacing growl: 'grrrooOOO', swelling and sinking."""
    t = times(1.7)
    y = growl_voice(t, 701,
                    f0_pts=[(0, 62), (0.5, 75), (1.1, 70), (1.7, 52)],
                    vowel_pts=[(0, "V"), (0.5, "O"), (1.2, "o"), (1.7, "u")],
                    amp_pts=[(0, 0.5), (0.08, 0.75), (0.6, 1.0), (1.2, 0.8), (1.7, 0.0)],
                    rattle_hz=24, drive=3.0)
    y = room(y, 702, rt=0.9, wet=0.18, damp=4000)
    return dsp.finish_effect(y, fade_out=0.1)


def monster2():
    """A roar: sharp attack, open 'RAAAH', pitch climbing then breaking."""
    t = times(1.9)
    y = growl_voice(t, 711,
                    f0_pts=[(0, 80), (0.15, 110), (0.6, 125), (1.2, 105), (1.9, 70)],
                    vowel_pts=[(0, "V"), (0.12, "a"), (1.0, "A"), (1.6, "O"), (1.9, "U")],
                    amp_pts=[(0, 0.75), (0.05, 1.0), (0.9, 0.95), (1.5, 0.55), (1.9, 0.0)],
                    rattle_hz=31, drive=4.5)
    y = room(y, 712, rt=1.0, wet=0.2, damp=4000)
    return dsp.finish_effect(y, fade_out=0.12)


# --- table ----------------------------------------------------------------

EFFECTS = {
    "slap": slap,
    "baby_hit": baby_hit,
    "baby_laugh1": baby_laugh1,
    "baby_laugh2": baby_laugh2,
    "wah1": wah1,
    "wah2": wah2,
    "wah3": wah3,
    "monster1": monster1,
    "monster2": monster2,
    "teen_hit": teen_hit,
    "teen_hurt1": teen_hurt1,
    "teen_satisfied": teen_satisfied,
    "teen_surprised": teen_surprised,
    "tween_happy": tween_happy,
    "tween_happy2": tween_happy2,
    "tween_hit1": tween_hit1,
    "tween_hit2": tween_hit2,
    "tween_hit3": tween_hit3,
    "tween_hurt": tween_hurt,
    "tween_hurt2": tween_hurt2,
}


def main():
    out = sys.argv[1]
    names = sys.argv[2:] or list(EFFECTS)
    os.makedirs(out, exist_ok=True)
    for name in names:
        y = EFFECTS[name]()
        dsp.write_wav(os.path.join(out, name + ".wav"), y)
        print(f"{name:16s} {len(y) / SR:5.2f} s")


if __name__ == "__main__":
    main()

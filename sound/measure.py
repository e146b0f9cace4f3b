# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the rendered files as the game hears them.

usage: python3 measure.py [AUDIODIR]        (default ../audio)

Builds tools/decode.c (needs gcc, libsdl2-dev, libsdl2-mixer-dev), decodes
every file through SDL2_mixer (Mix_LoadWAV, 44100 Hz S16 stereo) and prints
length, peak, RMS, how soon the sound starts and how quietly it ends.  For
the music it also plays the loop seam through Mix_FadeInMusicPos(-1) and
checks the mixer's own output there.
"""

import os
import subprocess
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
MUSIC = ["babyBGm", "tweenBGm", "teenBGm"]
EFFECTS = ["slap", "baby_hit", "baby_laugh1", "baby_laugh2", "wah1", "wah2", "wah3",
           "monster1", "monster2", "teen_hit", "teen_hurt1", "teen_satisfied",
           "teen_surprised", "tween_happy", "tween_happy2", "tween_hit1", "tween_hit2",
           "tween_hit3", "tween_hurt", "tween_hurt2"]
SR = 44100


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def load(raw):
    return np.fromfile(raw, np.int16).reshape(-1, 2).astype(np.float64) / 32768


def main():
    audio = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "audio")
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "decode")
        subprocess.run(["gcc", "-O2", os.path.join(HERE, "tools", "decode.c"), "-o", exe,
                        "-lSDL2", "-lSDL2_mixer"], check=True)
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null",
                   SDL_DISKAUDIODELAY="0")
        print(f"{'file':22s} {'length s':>8s} {'peak dBFS':>9s} {'RMS dBFS':>8s} "
              f"{'active RMS':>10s} {'start ms':>8s} {'last 5ms dBFS':>13s}")
        for name in EFFECTS + MUSIC:
            fn = name + (".wav" if name == "slap" else ".mp3")
            raw = os.path.join(tmp, name + ".raw")
            subprocess.run([exe, os.path.join(audio, fn), raw], check=True, env=env,
                           stderr=subprocess.DEVNULL)
            x = load(raw)
            m = np.abs(x).max(axis=1)
            pk = m.max()
            rms = np.sqrt(np.mean(x ** 2))
            # RMS over 50 ms windows louder than -40 dBFS: the sound itself
            w = int(0.05 * SR)
            wins = np.sqrt(np.mean(x[: len(x) // w * w].reshape(-1, w, 2) ** 2, axis=(1, 2)))
            act = np.sqrt(np.mean(wins[wins > 0.01] ** 2)) if np.any(wins > 0.01) else 0
            start = np.argmax(m > 10 ** (-40 / 20)) / SR * 1000
            tail = np.abs(x[-int(0.005 * SR):]).max()
            print(f"{fn:22s} {len(x) / SR:8.3f} {db(pk):9.1f} {db(rms):8.1f} {db(act):10.1f} "
                  f"{start:8.1f} {db(tail):13.1f}")
        print()
        print("loop seams (decoded file end -> start, and the mixer playing through it)")
        for name in MUSIC:
            raw = os.path.join(tmp, name + ".raw")
            x = load(raw)
            n = len(x)
            step = np.abs(x[0] - x[-1]).max()
            d = np.abs(np.diff(x, axis=0)).max(axis=1)
            local = np.concatenate([x[-441:], x[:441]])
            ld = np.abs(np.diff(local, axis=0)).max(axis=1)
            k = int(0.01 * SR)
            before = db(np.sqrt(np.mean(x[-k:] ** 2)))
            after = db(np.sqrt(np.mean(x[:k] ** 2)))
            play = os.path.join(tmp, name + ".play.raw")
            subprocess.run([exe, os.path.join(audio, name + ".mp3"), play, "play", "2.0",
                            f"{n / SR - 1.0:.6f}"], check=True, env=env, stderr=subprocess.DEVNULL)
            y = load(play)
            # where is the seam in the capture?  match the decoded start
            pos = None
            for i in range(len(y) - 2048):
                if np.array_equal(y[i:i + 2048], (x[:2048] * 32768).round() / 32768):
                    pos = i
                    break
            pd = np.abs(np.diff(y, axis=0)).max()
            print(f"  {name}: step across seam {step:.4f} (file's largest step {d.max():.4f}, "
                  f"steps within 10 ms of it up to {ld.max():.4f}); RMS 10 ms before/after "
                  f"{before:.1f}/{after:.1f} dBFS; mixer capture: seam at {pos} samples "
                  f"(expected ~{SR}), largest step {pd:.4f}")


if __name__ == "__main__":
    main()

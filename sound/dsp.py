# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Small signal toolkit shared by the effect and music renderers.

Everything works on float64 numpy arrays at 44100 Hz.  All randomness goes
through numpy Generators built from explicit seeds, so a render is
bit-for-bit repeatable.
"""

import numpy as np
from scipy import signal
from scipy.io import wavfile

SR = 44100


def rng(seed):
    return np.random.default_rng(seed)


def times(dur):
    return np.arange(int(round(dur * SR))) / SR


def bp(points, t, smooth=True):
    """Breakpoint curve: points [(time, value), ...] evaluated at times t.

    With smooth=True each segment is eased with a raised cosine, so glides
    start and stop gently (no corners in pitch or formant tracks)."""
    pts = sorted(points)
    xs = np.array([p[0] for p in pts], float)
    ys = np.array([p[1] for p in pts], float)
    if not smooth:
        return np.interp(t, xs, ys)
    idx = np.clip(np.searchsorted(xs, t, side="right") - 1, 0, len(xs) - 1)
    nxt = np.clip(idx + 1, 0, len(xs) - 1)
    span = xs[nxt] - xs[idx]
    frac = np.where(span > 0, (t - xs[idx]) / np.where(span > 0, span, 1), 0.0)
    frac = np.clip(frac, 0, 1)
    w = 0.5 - 0.5 * np.cos(np.pi * frac)
    return ys[idx] + (ys[nxt] - ys[idx]) * w


def smooth_noise(n, cutoff, r, order=2):
    """Zero-mean, unit-RMS noise low-passed at `cutoff` Hz."""
    x = r.standard_normal(n + 4096)
    b, a = signal.butter(order, min(cutoff / (SR / 2), 0.99))
    y = signal.lfilter(b, a, x)[4096:]
    return y / (np.sqrt(np.mean(y ** 2)) + 1e-12)


# --- vowels -------------------------------------------------------------
# Adult formant frequencies (F1..F5, Hz), after Peterson & Barney with
# typical upper formants.  Voices of smaller people scale them up.
VOWELS = {
    "i": (270, 2290, 3010, 3700, 4500),
    "I": (390, 1990, 2550, 3600, 4400),
    "e": (460, 2000, 2600, 3600, 4400),   # as in "hey"
    "E": (530, 1840, 2480, 3500, 4400),
    "ae": (660, 1720, 2410, 3400, 4300),
    "a": (730, 1090, 2440, 3400, 4300),
    "A": (680, 1300, 2500, 3400, 4300),   # brighter "ah" of a cry
    "O": (570, 840, 2410, 3300, 4200),
    "o": (450, 800, 2450, 3300, 4200),
    "U": (440, 1020, 2240, 3300, 4200),
    "u": (300, 870, 2240, 3300, 4200),
    "V": (640, 1190, 2390, 3400, 4300),   # "uh"
    "@": (500, 1500, 2500, 3400, 4300),   # schwa
    "w": (290, 650, 2200, 3300, 4200),
    "j": (260, 2300, 3000, 3700, 4500),
    "m": (250, 1100, 2300, 3300, 4200),   # nasal murmur (with antiformant)
    "h": (600, 1500, 2500, 3500, 4400),
}
# F6..F8 hardly move with the vowel, but without them an all-pole cascade
# falls off far too fast above F5 and the voice sounds muffled.
UPPER = (5400, 6400, 7400)
BANDWIDTHS = (80, 100, 140, 200, 260, 320, 400, 500)


def vowel_tracks(points, t, scale=1.0, bw_scale=1.0):
    """points [(time, vowel-name), ...] -> (F, B), each shape (8, len(t))."""
    F = np.zeros((8, len(t)))
    for i in range(5):
        F[i] = bp([(tt, VOWELS[v][i] * scale) for tt, v in points], t)
    for i, f in enumerate(UPPER):
        F[5 + i] = f * scale
    B = np.array([np.full(len(t), b * bw_scale) for b in BANDWIDTHS])
    return F, B


def resonance_mag(f, F, B):
    """|H(f)| of an analog two-pole resonance (unity gain at DC)."""
    h = B / 2.0
    return (F * F + h * h) / np.sqrt(((f - F) ** 2 + h * h) * ((f + F) ** 2 + h * h))


def envelope_mag(f, F, B, nasal=None):
    """Cascade formant envelope at frequencies f (any shape broadcastable)."""
    g = np.ones(np.broadcast(f, F[0]).shape)
    for i in range(F.shape[0]):
        g = g * resonance_mag(f, F[i], B[i])
    if nasal is not None:
        # antiformant (zero) near 1 kHz for a hummed /m/, depth 0..1
        fz, bz, depth = nasal
        h = bz / 2.0
        z = np.sqrt(((f - fz) ** 2 + h * h) * ((f + fz) ** 2 + h * h)) / (fz * fz + h * h)
        g = g * (1 - depth + depth * np.minimum(z, 1.0))
    return g


def voice(t, f0, amp, F, B, tilt=1.0, breath=0.05, hiss=None, jitter=0.004,
          shimmer=0.04, seed=0, nasal=None, sub=None):
    """Source-filter voice by additive synthesis.

    f0, amp, tilt, breath: arrays over t (or scalars).
    F, B: formant frequency / bandwidth tracks, shape (nformants, n).
    hiss: optional array, level of unvoiced (whisper / h) noise.
    sub: optional array, level of a period-doubled subharmonic (rough voice).
    Each harmonic is weighted by the glottal slope k**-tilt times the formant
    envelope at its own frequency, so nothing aliases and glides are smooth.
    """
    r = rng(seed)
    n = len(t)
    f0 = np.broadcast_to(np.asarray(f0, float), (n,)).copy()
    amp = np.broadcast_to(np.asarray(amp, float), (n,)).copy()
    tilt = np.broadcast_to(np.asarray(tilt, float), (n,))
    breath = np.broadcast_to(np.asarray(breath, float), (n,))
    f0 *= 1 + jitter * smooth_noise(n, 40, r)
    amp_v = amp * (1 + shimmer * smooth_noise(n, 30, r))
    phi = 2 * np.pi * np.cumsum(f0) / SR
    base = f0
    kmax = int(20500 / max(f0.min(), 20)) + 1
    out = np.zeros(n)
    halves = sub is not None
    step = 0.5 if halves else 1.0
    k = step
    norm = envelope_mag(np.zeros(1), F[:, :1], B[:, :1], nasal)[0]
    while k <= kmax:
        fk = k * base
        w = np.clip((20000 - fk) / 1500, 0, 1)
        if not np.any(w > 0):
            break
        src = np.exp(-tilt * np.log(max(k, 0.5)))
        if halves and (k * 2) % 2 == 1:
            src = src * sub
        g = envelope_mag(fk, F, B, nasal) / norm
        out += w * src * g * np.sin(k * phi + (k * 1.7) % (2 * np.pi))
        k += step
    out *= amp_v
    # aspiration: noise shaped by the same formants, pulsed with the glottis
    noise = shaped_noise(t, F, B, r, nasal)
    pulse = (0.35 + 0.65 * (0.5 + 0.5 * np.cos(phi)) ** 2)
    nv = noise * pulse * breath * amp
    out += nv * rms(out) / (rms(noise) + 1e-12) if rms(out) > 0 else nv
    if hiss is not None:
        # unvoiced breath ('h', sighs): hiss=1 is as loud as full voicing
        level = rms(out) / (rms(amp) + 1e-12)
        hn = shaped_noise(t, F, B, r, nasal, tilt_db=3)
        out += hiss * hn / (rms(hn) + 1e-12) * level
    return out


def shaped_noise(t, F, B, r, nasal=None, tilt_db=0.0, nfft=1024):
    """White noise filtered by the time-varying formant envelope (STFT)."""
    n = len(t)
    x = r.standard_normal(n + nfft)
    hop = nfft // 4
    f, ft, Z = signal.stft(x, fs=SR, nperseg=nfft, noverlap=nfft - hop)
    idx = np.clip((ft * SR).astype(int), 0, n - 1)
    Fi = F[:, idx][:, None, :]
    Bi = B[:, idx][:, None, :]
    ff = f[:, None]
    H = envelope_mag(ff, Fi, Bi, nasal)
    H = H * (np.maximum(ff, 200) / 1000.0) ** (tilt_db / 6.0)
    H[f < 150] *= 0.1
    _, y = signal.istft(Z * H, fs=SR, nperseg=nfft, noverlap=nfft - hop)
    return y[:n]


def rms(x):
    return float(np.sqrt(np.mean(np.square(x)))) if len(x) else 0.0


def db(x):
    return 20 * np.log10(max(x, 1e-12))


def biquad(x, kind, f, q=0.707, gain_db=0.0):
    """RBJ cookbook biquads: lowpass, highpass, bandpass, peak, lowshelf, highshelf."""
    A = 10 ** (gain_db / 40)
    w = 2 * np.pi * f / SR
    cw, sw = np.cos(w), np.sin(w)
    al = sw / (2 * q)
    if kind == "lowpass":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]; a = [1 + al, -2 * cw, 1 - al]
    elif kind == "highpass":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]; a = [1 + al, -2 * cw, 1 - al]
    elif kind == "bandpass":
        b = [al, 0, -al]; a = [1 + al, -2 * cw, 1 - al]
    elif kind == "peak":
        b = [1 + al * A, -2 * cw, 1 - al * A]; a = [1 + al / A, -2 * cw, 1 - al / A]
    elif kind == "lowshelf":
        s = 2 * np.sqrt(A) * al
        b = [A * ((A + 1) - (A - 1) * cw + s), 2 * A * ((A - 1) - (A + 1) * cw), A * ((A + 1) - (A - 1) * cw - s)]
        a = [(A + 1) + (A - 1) * cw + s, -2 * ((A - 1) + (A + 1) * cw), (A + 1) + (A - 1) * cw - s]
    elif kind == "highshelf":
        s = 2 * np.sqrt(A) * al
        b = [A * ((A + 1) + (A - 1) * cw + s), -2 * A * ((A - 1) + (A + 1) * cw), A * ((A + 1) + (A - 1) * cw - s)]
        a = [(A + 1) - (A - 1) * cw + s, 2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - s]
    else:
        raise ValueError(kind)
    return signal.lfilter(np.array(b) / a[0], np.array(a) / a[0], x, axis=-1)


def room_ir(seconds, seed, channels=1, damp_hz=5000, predelay=0.008):
    """Synthetic diffuse reverb impulse response (exponential noise decay).

    `seconds` is the RT60.  The part above ~damp_hz/3 dies about twice as
    fast as the rest, which is what makes it sound like a room."""
    r = rng(seed)
    n = int(seconds * SR * 1.1)
    t = np.arange(n) / SR
    env = 10 ** (-3 * t / seconds)
    out = []
    env_hi = 10 ** (-3 * t / (seconds * 0.45))
    for c in range(channels):
        x = r.standard_normal(n)
        lo = biquad(x, "lowpass", damp_hz * 0.35)
        y = lo * env + 0.6 * (x - lo) * env_hi
        y = biquad(y, "lowpass", damp_hz)
        y = biquad(y, "highpass", 120)
        pd = int(predelay * SR)
        y = np.concatenate([np.zeros(pd), y])
        # fade in the first few ms of the tail (early reflections build up)
        ramp = np.clip(np.arange(len(y)) / (0.012 * SR), 0, 1)
        out.append(y * ramp)
    out = np.array(out)
    return out / np.sqrt(np.sum(out ** 2) / channels)


def add_reverb(x, ir, wet):
    """Mono x and mono IR -> mono; length grows by the IR tail."""
    y = signal.fftconvolve(x, ir[0])
    dry = np.concatenate([x, np.zeros(len(y) - len(x))])
    return dry + wet * y


def fade(x, fade_in=0.0, fade_out=0.02):
    x = x.copy()
    ni = int(fade_in * SR)
    no = int(fade_out * SR)
    if ni > 0:
        x[:ni] *= np.sin(0.5 * np.pi * np.arange(ni) / ni) ** 2
    if no > 0:
        x[-no:] *= np.cos(0.5 * np.pi * np.arange(1, no + 1) / no) ** 2
    return x


def trim_tail(x, floor_db=-60.0, keep=0.02):
    """Cut the tail once the signal stays below floor_db of its peak."""
    pk = np.max(np.abs(x))
    thr = pk * 10 ** (floor_db / 20)
    loud = np.nonzero(np.abs(x) > thr)[0]
    end = min(len(x), loud[-1] + int(keep * SR)) if len(loud) else len(x)
    return x[:end]


def normalize_peak(x, peak_db=-3.0):
    return x * (10 ** (peak_db / 20) / (np.max(np.abs(x)) + 1e-12))


def compress(x, threshold_db=-14.0, ratio=3.0, attack=0.004, release=0.08):
    """Feed-forward RMS compressor; threshold relative to the peak.  Evens
    out a voice so it carries over the music at the same peak level."""
    thr = np.max(np.abs(x)) * 10 ** (threshold_db / 20)
    a_at = np.exp(-1 / (attack * SR))
    a_re = np.exp(-1 / (release * SR))
    p = x * x
    env = np.empty_like(p)
    e = 0.0
    for i, v in enumerate(p):
        c = a_at if v > e else a_re
        e = c * e + (1 - c) * v
        env[i] = e
    lvl = np.sqrt(env) + 1e-12
    gain = np.where(lvl > thr, (lvl / thr) ** (1 / ratio - 1), 1.0)
    return x * gain


def finish_effect(x, peak_db=-3.0, fade_out=0.03, floor_db=-55.0, fade_in=0.0008, comp=True):
    """Common last step for effects: no DC, evened out, tail trimmed, faded,
    peak set.

    The fade-in is under a millisecond: the sound starts at once but the
    first sample does not jump from zero."""
    x = biquad(x, "highpass", 30)
    if comp:
        x = compress(x)
    x = trim_tail(x, floor_db)
    x = fade(x, fade_in, fade_out)
    return normalize_peak(x, peak_db)


def write_wav(path, x):
    """Float array (n,) or (n, ch) in -1..1 -> 16-bit PCM WAV, TPDF-dithered
    with a fixed seed so the output is repeatable."""
    r = rng(12345)
    d = (r.random(x.shape) - r.random(x.shape))
    y = np.clip(np.round(x * 32767 + d), -32768, 32767).astype(np.int16)
    wavfile.write(path, SR, y)


def write_float_wav(path, x):
    wavfile.write(path, SR, x.astype(np.float32))

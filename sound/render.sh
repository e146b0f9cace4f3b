#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders every sound of the game into ../audio/ from the sources here:
#   effects.py  -> 20 effects (slap.wav stays PCM WAV, the rest become MP3)
#   music.py    -> 3 looping background tunes (MP3)
# Needs /usr/bin/python3 with numpy and scipy, fluidsynth with the
# FluidR3 General MIDI soundfont, and lame.  On Debian:
#   apt-get install python3-numpy python3-scipy fluidsynth fluid-soundfont-gm lame
# Every random choice has a fixed seed, so a render gives the same files.
set -eu
export PYTHONDONTWRITEBYTECODE=1
cd "$(dirname "$0")"
out=../audio
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$out"

/usr/bin/python3 effects.py "$tmp/fx" > "$tmp/fx.log" &
fx=$!
/usr/bin/python3 -W ignore music.py "$tmp/music" > "$tmp/music.log" &
mu=$!
wait $fx || { cat "$tmp/fx.log"; echo "effects failed" >&2; exit 1; }
wait $mu || { cat "$tmp/music.log"; echo "music failed" >&2; exit 1; }
cat "$tmp/fx.log" "$tmp/music.log"

# LAME writes its gapless header (encoder delay and padding); SDL2_mixer's
# mpg123 decoder honours it, so a decoded MP3 has exactly the samples of the
# WAV it came from: effects start at once and the loops close seamlessly.
for f in "$tmp"/fx/*.wav; do
  name=$(basename "$f" .wav)
  if [ "$name" = slap ]; then
    cp "$f" "$out/slap.wav"
  else
    lame --quiet --noreplaygain -V 2 -m m "$f" "$out/$name.mp3"
  fi
done
for f in "$tmp"/music/*.wav; do
  lame --quiet --noreplaygain -V 2 "$f" "$out/$(basename "$f" .wav).mp3"
done
echo "wrote $(ls "$out" | wc -l) files to $(cd "$out" && pwd)"

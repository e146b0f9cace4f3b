#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Re-makes the committed pictures from the game's own art, with ImageMagick and,
# for the screenshots, Xvfb and xdotool:
#   sh packaging/make-pictures.sh            the icon, from images/baby-wakey_smile.png
#   sh packaging/make-pictures.sh BUILD_DIR  also the screenshots in docs/screenshots/,
#                                            from a game played by BUILD_DIR/cradlewick
# The build itself needs neither tool: it installs the committed files.
set -eu
cd "$(dirname "$0")/.."
# The baby's smiling face, trimmed, centred on a transparent square.
convert images/baby-wakey_smile.png -trim +repage -resize 240x240 \
  -background none -gravity center -extent 256x256 -strip \
  packaging/io.github.cradlewick.Cradlewick.png
if [ -n "${1:-}" ]; then
  # The title and each stage, taken by the end-to-end tests' driver as it plays.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    python3 packaging/screenshots.py "$1/cradlewick" docs/screenshots
fi

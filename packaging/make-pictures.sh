#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Re-makes the committed pictures from the game's own art, with ImageMagick and,
# for the screenshots, Xvfb and xdotool:
#   sh packaging/make-pictures.sh            the icons, from images/baby-wakey_smile.png
#   sh packaging/make-pictures.sh BUILD_DIR  also the screenshots in docs/screenshots/,
#                                            from a game played by BUILD_DIR/cradlewick
# The build itself needs neither tool: it installs the committed files.
set -eu
cd "$(dirname "$0")/.."
# The baby's smiling face, trimmed, centred on a transparent square.
convert images/baby-wakey_smile.png -trim +repage -resize 240x240 \
  -background none -gravity center -extent 256x256 -strip \
  packaging/io.github.cradlewick.Cradlewick.png
# The web app's icons: the same face on the page's colour, with room for a round mask.
for size in 192 512; do
  convert images/baby-wakey_smile.png -trim +repage -resize $((size * 3 / 4))x$((size * 3 / 4)) \
    -background '#2b2530' -gravity center -extent ${size}x${size} -strip \
    web/site/icons/icon-$size.png
done
# The page's tab icon (the face alone, small). iOS takes icon-192 for its home screen.
convert images/baby-wakey_smile.png -trim +repage -resize 32x32 \
  -background none -gravity center -extent 32x32 -strip web/site/icons/favicon-32.png
if [ -n "${1:-}" ]; then
  # The title and each stage, taken by the end-to-end tests' driver as it plays.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    python3 packaging/screenshots.py "$1/cradlewick" docs/screenshots
fi

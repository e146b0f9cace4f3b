#!/bin/sh
# Re-makes the committed pictures in packaging/ from the game's own art, with
# ImageMagick (convert, import) and, for the screenshot, Xvfb:
#   sh packaging/make-pictures.sh            the icon, from images/baby-wakey_smile.png
#   sh packaging/make-pictures.sh BUILD_DIR  also the screenshot, from BUILD_DIR/cradlewick
# The build itself needs neither tool: it installs the committed files.
set -eu
cd "$(dirname "$0")/.."
# The baby's smiling face, trimmed, centred on a transparent square.
convert images/baby-wakey_smile.png -trim +repage -resize 240x240 \
  -background none -gravity center -extent 256x256 -strip \
  packaging/io.github.cradlewick.Cradlewick.png
if [ -n "${1:-}" ]; then
  shot=$(mktemp -d)
  # The game puts its 1024x768 window at +100+100 on the screen.
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c \
    "SDL_AUDIODRIVER=dummy '$1/cradlewick' & game=\$!; sleep 3; import -window root '$shot/root.png'; kill \$game"
  convert "$shot/root.png" -crop 1024x768+100+100 +repage -strip packaging/screenshot-title.png
  rm -rf "$shot"
fi

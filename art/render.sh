#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders every picture of the game into images/ from the vector sources.
# Needs python3 and rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")"
/usr/bin/python3 child/make_child.py svg
/usr/bin/python3 scenes/make_scenes.py svg
for f in svg/*.svg; do
  rsvg-convert "$f" -o "../images/$(basename "$f" .svg).png"
done

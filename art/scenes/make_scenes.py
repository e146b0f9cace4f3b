# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the rooms, screens and item pictures of Cradlewick as SVG files.

Run from the art folder:  /usr/bin/python3 scenes/make_scenes.py svg
Each picture becomes svg/<name>.svg, sized in output pixels; render.sh turns
them into images/<name>.png. The output is the same on every run.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))

import items  # noqa: E402
import rooms  # noqa: E402
import screens  # noqa: E402

# name -> (builder, opaque background or None for transparent)
PICTURES = {
    "background": (rooms.nursery, None),
    "tween-bedroom": (rooms.tween_bedroom, None),
    "teen-bedroom": (rooms.teen_bedroom, None),
    "titlescreen": (screens.title, None),
    "palette": (screens.item_shelf, None),
    "whitescreen": (screens.whitescreen, "#ffffff"),
    "crosshairs": (screens.crosshairs, None),
    "hand": (items.hand, None),
    "hand_strike": (items.hand_strike, None),
    "CD": (items.cd, None),
    "money": (items.money, None),
    "keys": (items.keys, None),
    "gun": (items.gun, None),
}


def main(argv):
    if len(argv) < 2 or argv[1] != "svg":
        sys.stderr.write("usage: make_scenes.py svg [name ...]\n")
        return 2
    names = argv[2:] or list(PICTURES)
    out_dir = os.path.join(os.path.dirname(HERE), "svg")
    os.makedirs(out_dir, exist_ok=True)
    for name in names:
        build, background = PICTURES[name]
        doc = build()
        with open(os.path.join(out_dir, name + ".svg"), "w") as f:
            f.write(doc.svg(background))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

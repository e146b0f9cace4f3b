# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Extracts the letter outlines used by the title screen and the banknotes.

Run once (needs python3-fonttools, fonts-lobster and fonts-quicksand):
    /usr/bin/python3 scenes/make_glyphs.py > scenes/glyphs.py
The output is committed, so rendering the pictures needs neither the fonts
nor fontTools. Both fonts are under the SIL Open Font License 1.1: Lobster
Two (c) 2011 Pablo Impallari, Quicksand (c) the Quicksand project authors.
"""

import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

FONTS = {
    "lobster": ("/usr/share/fonts/opentype/lobster/lobster.otf", "Cradlewick"),
    "quicksand": ("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                  "Click to begin$"),
}


def outlines(path, text):
    font = TTFont(path)
    cmap = font.getBestCmap()
    glyphset = font.getGlyphSet()
    chars = sorted(set(text))
    glyphs = {}
    for ch in chars:
        name = cmap[ord(ch)]
        pen = SVGPathPen(glyphset, ntos=lambda v: "%g" % round(v, 1))
        glyphset[name].draw(pen)
        glyphs[ch] = (font["hmtx"][name][0], pen.getCommands())
    kern = {}
    if "kern" in font:
        table = font["kern"].kernTables[0].kernTable
        for a in chars:
            for b in chars:
                value = table.get((cmap[ord(a)], cmap[ord(b)]))
                if value:
                    kern[a + b] = value
    return {"units": font["head"].unitsPerEm,
            "ascent": font["hhea"].ascent, "glyphs": glyphs, "kern": kern}


def main():
    out = sys.stdout
    out.write('"""Letter outlines (font units, y up), made by make_glyphs.py."""\n\n')
    out.write("FONTS = {\n")
    for key, (path, text) in FONTS.items():
        data = outlines(path, text)
        out.write("    %r: {\n" % key)
        out.write("        'units': %d,\n        'ascent': %d,\n"
                  % (data["units"], data["ascent"]))
        out.write("        'kern': %r,\n" % data["kern"])
        out.write("        'glyphs': {\n")
        for ch, (adv, d) in data["glyphs"].items():
            out.write("            %r: (%d, %r),\n" % (ch, adv, d))
        out.write("        },\n    },\n")
    out.write("}\n")


if __name__ == "__main__":
    main()

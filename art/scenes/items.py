# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The item pictures: 256 x 256, transparent, bold silhouettes.

The game draws each one 190 px wide on the bar and as the cursor, centred
on the pointer, so every item keeps its middle near the centre of the
square and a thick outline that survives being shrunk.
"""

import math

from palette import OUTLINE, SKIN, SKIN_SHADE
from scene_colours import ITEM
from svgkit import Doc, circle, ellipse, num, path, rect, rounded_poly

S = 256
LW = 7


def new_item():
    return Doc(S, S, LW)


def capsule_d(x0, y0, x1, y1, r):
    """A stadium (a rounded bar) from (x0, y0) to (x1, y1), radius r."""
    length = math.hypot(x1 - x0, y1 - y0) or 1.0
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy * r, ux * r
    return ("M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % (
        num(x0 + nx), num(y0 + ny), num(x1 + nx), num(y1 + ny), num(r), num(r),
        num(x1 - nx), num(y1 - ny), num(x0 - nx), num(y0 - ny), num(r), num(r),
        num(x0 + nx), num(y0 + ny)))


# ---------------------------------------------------------------- hands

FINGERS = [  # base (x, y), tip (x, y), radius: index to little finger
    ((104, 118), (86, 34), 17),
    ((130, 112), (128, 22), 17.5),
    ((155, 116), (168, 32), 16.5),
    ((176, 128), (202, 62), 14.5),
]
THUMB = ((108, 160), (44, 114), 18)


def hand_shapes():
    palm = path("M80 120 C78 100 96 96 128 96 C166 96 188 104 188 132"
                " C188 170 178 196 160 214 L100 214 C86 196 78 170 80 120 Z")
    shapes = [palm]
    for base, tip, r in FINGERS + [THUMB]:
        shapes.append(path(capsule_d(base[0], base[1], tip[0], tip[1], r)))
    return palm, shapes


def draw_hand(doc, palm_tint=None):
    """An open right hand, palm toward the viewer, with a sleeve cuff."""
    palm, shapes = hand_shapes()
    cuff = rect(88, 200, 84, 46, 14)
    doc.paint(cuff, "#8cc7f0", "#6aa9d8", off=(-8, 0))
    doc.blob(shapes, SKIN, SKIN_SHADE, off=(8, 6))
    if palm_tint:
        doc.fill(palm, palm_tint, opacity=0.4)
        doc.fill(ellipse(134, 154, 40, 36), palm_tint, opacity=0.45)
        doc.fill(ellipse(128, 150, 24, 20), palm_tint, opacity=0.5)
    # creases and finger joints
    doc.line([(98, 150), (126, 142), (150, 150)], lw=3.5, smooth=True,
             stroke=SKIN_SHADE if not palm_tint else "#c84f4f")
    doc.line([(110, 178), (134, 166), (160, 160)], lw=3.5, smooth=True,
             stroke=SKIN_SHADE if not palm_tint else "#c84f4f")
    for base, tip, r in FINGERS:
        t = 0.5
        jx, jy = base[0] + (tip[0] - base[0]) * t, base[1] + (tip[1] - base[1]) * t
        ux, uy = (tip[1] - base[1]), -(tip[0] - base[0])
        n = math.hypot(ux, uy)
        ux, uy = ux / n * r * 0.45, uy / n * r * 0.45
        doc.line([(jx - ux, jy - uy), (jx + ux, jy + uy)], lw=3, stroke=SKIN_SHADE)
    doc.line([(92, 206), (168, 206)], lw=LW)


def hand():
    doc = new_item()
    draw_hand(doc)
    return doc


def hand_strike():
    doc = new_item()
    # motion lines trailing behind the swing
    for (x0, y0, x1, y1, w) in ((14, 64, 60, 40, 8), (8, 120, 58, 104, 9),
                                (22, 178, 62, 168, 8)):
        doc.line([(x0, y0), ((x0 + x1) / 2, (y0 + y1) / 2 - 6), (x1, y1)],
                 lw=w + 7, smooth=True)
        doc.line([(x0, y0), ((x0 + x1) / 2, (y0 + y1) / 2 - 6), (x1, y1)],
                 lw=w, smooth=True, stroke=ITEM["motion"])
    doc.group("translate(20,6) rotate(18 128 150) scale(0.92)",
              lambda: draw_hand(doc, palm_tint=ITEM["palm_red"]))
    # a small impact burst at the finger tips
    burst = []
    for i in range(16):
        r = 30 if i % 2 == 0 else 15
        a = math.radians(i * 22.5 + 8)
        burst.append((226 + r * math.cos(a), 46 + r * math.sin(a)))
    doc.paint(rounded_poly(burst, 3), "#ffe066", lw=4)
    return doc


# ---------------------------------------------------------------- CD

def cd():
    doc = new_item()
    c = ITEM
    cx, cy, r, hole = 128, 128, 114, 16
    ring = "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
        num(cx - r), num(cy), num(r), num(r), num(2 * r), num(r), num(r),
        num(-2 * r))
    ring += "M%s %sa%s %s 0 1 1 %s 0a%s %s 0 1 1 %s 0Z" % (
        num(cx - hole), num(cy), num(hole), num(hole), num(2 * hole), num(hole),
        num(hole), num(-2 * hole))
    disc = path(ring)
    disc.attrs["fill_rule"] = "evenodd"
    doc.paint(disc, c["silver"], lw=0)

    def sheen():
        doc.fill(circle(cx + 16, cy + 20, r), c["silver_shade"])
        doc.fill(circle(cx - 4, cy - 4, r - 6), c["silver"])
        for start in (22, 202):
            for i, col in enumerate(c["rainbow"]):
                a0 = math.radians(start + i * 7)
                a1 = math.radians(start + i * 7 + 7.5)
                wedge = "M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
                    num(cx), num(cy), num(cx + r * math.cos(a0)),
                    num(cy + r * math.sin(a0)), num(r), num(r),
                    num(cx + r * math.cos(a1)), num(cy + r * math.sin(a1)))
                doc.add(path(wedge).el(fill=col, opacity=0.8))
        for start, width in ((118, 10), (300, 6)):
            a0, a1 = math.radians(start), math.radians(start + width)
            doc.add(path("M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
                num(cx), num(cy), num(cx + r * math.cos(a0)),
                num(cy + r * math.sin(a0)), num(r), num(r),
                num(cx + r * math.cos(a1)), num(cy + r * math.sin(a1))))
                .el(fill=c["silver_light"], opacity=0.9))
        doc.paint(circle(cx, cy, 40), "#eef2f6", lw=0)
        doc.add(circle(cx, cy, 40).el(fill="none", stroke=c["silver_shade"],
                                      stroke_width=3))
        doc.add(circle(cx, cy, 27).el(fill="none", stroke=c["silver_shade"],
                                      stroke_width=2.5))
    doc.clipped(disc, sheen)
    doc.add(circle(cx, cy, r).el(fill="none", stroke=OUTLINE, stroke_width=LW))
    doc.add(circle(cx, cy, hole).el(fill="none", stroke=OUTLINE, stroke_width=5))
    return doc


# ---------------------------------------------------------------- money

def banknote(doc):
    """One banknote standing upright, 100 x 176, centred on the origin."""
    c = ITEM
    w, h = 100, 176
    doc.paint(rect(-w / 2, -h / 2, w, h, 10), c["note"], c["note_shade"],
              off=(-8, 0))
    doc.add(rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 6).el(
        fill="none", stroke=c["note_dark"], stroke_width=3))
    doc.paint(ellipse(0, 0, 30, 44), c["note_light"], lw=3.5,
              stroke=c["note_dark"])
    doc.text("quicksand", "$", 0, 22, 64, c["note_dark"])
    for sx, sy in ((-1, -1), (1, 1)):
        doc.paint(circle(sx * 30, sy * 66, 9), c["note_light"], lw=2.5,
                  stroke=c["note_dark"])


def money():
    doc = new_item()
    for angle in (-26, 0, 26):
        doc.group("translate(128,236) rotate(%d) translate(0,-100)" % angle,
                  lambda: banknote(doc))
    # a paper band holding the stack
    doc.group("translate(128,236) translate(0,-52)", lambda: doc.paint(
        rect(-58, -12, 116, 24, 6), "#f6e7c8", "#e0c99c", off=(0, -5), lw=5))
    return doc


# ---------------------------------------------------------------- keys

def key(doc, bow_x, bow_y, angle, length, metal, shade):
    """A key hanging from its bow at (bow_x, bow_y), pointing at angle."""
    def build():
        doc.blob([path(capsule_d(0, 0, length, 0, 12)),
                  rect(length - 44, 8, 12, 22, 3), rect(length - 24, 8, 12, 15, 3),
                  circle(0, 0, 30)],
                 metal, shade, off=(0, -6))
        doc.line([(36, 0), (length - 8, 0)], lw=3, stroke=shade)
        doc.paint(circle(-10, 0, 10), OUTLINE, lw=0)
    doc.group("translate(%s,%s) rotate(%s) translate(10,0)"
              % (num(bow_x), num(bow_y), num(angle)), build)


def keys():
    doc = new_item()
    # drawn a little large, then fitted into the square
    doc.group("translate(128,128) scale(0.86) translate(-134,-139)",
              lambda: draw_keys(doc))
    return doc


def draw_keys(doc):
    c = ITEM
    rx, ry, rr = 84, 80, 44

    def on_ring(deg):
        a = math.radians(deg)
        return rx + rr * math.cos(a), ry + rr * math.sin(a)

    # the fob, hanging from a little chain on the left of the ring
    fx, fy = on_ring(150)
    doc.line([(fx, fy), (50, 150)], lw=LW + 6)
    doc.line([(fx, fy), (50, 150)], lw=6, stroke=c["steel"])
    doc.group("rotate(10 50 190)", lambda: (
        doc.paint(rounded_poly([(16, 146), (84, 146), (84, 240), (16, 240)], 24),
                  c["fob"], c["fob_shade"], off=(-8, 0)),
        doc.paint(circle(50, 162, 7), OUTLINE, lw=0),
        doc.paint(rounded_poly([(50, 180), (58, 198), (78, 200), (63, 213),
                                (68, 232), (50, 222), (32, 232), (37, 213),
                                (22, 200), (42, 198)], 2), "#ffe066", lw=3.5)))
    key(doc, *on_ring(62), 58, 120, c["steel"], c["steel_shade"])
    key(doc, *on_ring(28), 32, 136, c["brass"], c["brass_shade"])
    # the split ring over everything
    doc.add(circle(rx, ry, rr).el(fill="none", stroke=OUTLINE, stroke_width=19))
    doc.add(circle(rx, ry, rr).el(fill="none", stroke=c["steel"], stroke_width=8))
    doc.add(path("M%s %s A%s %s 0 0 1 %s %s" % (
        num(rx - rr * 0.7), num(ry - rr * 0.7), num(rr), num(rr),
        num(rx + rr * 0.2), num(ry - rr * 0.98))).el(
        fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round"))


# ---------------------------------------------------------------- gun

def gun():
    doc = new_item()
    doc.group("translate(-14,-16)", lambda: draw_gun(doc))
    return doc


def draw_gun(doc):
    c = ITEM
    # grip
    doc.paint(path("M70 126 L124 126 C120 150 118 176 122 204 C124 222 112 232"
                   " 94 232 L62 232 C44 232 36 220 40 204 C48 176 58 150 70 126 Z"),
              c["grip"], c["grip_shade"], off=(-9, 0))
    for y in (156, 176, 196):
        doc.line([(64, y), (108, y + 4)], lw=3, stroke=c["grip_shade"])
    doc.paint(circle(88, 212, 7), c["brass"], lw=3)
    # trigger guard and trigger
    doc.add(path("M112 138 C112 176 150 182 158 150").el(
        fill="none", stroke=OUTLINE, stroke_width=20, stroke_linecap="round"))
    doc.add(path("M112 138 C112 176 150 182 158 150").el(
        fill="none", stroke=c["gun_metal"], stroke_width=8, stroke_linecap="round"))
    doc.paint(path("M130 138 C134 150 132 160 124 166 C136 162 144 152 142 138 Z"),
              c["gun_shade"], lw=4)
    # hammer
    doc.paint(path("M66 94 L52 64 C50 58 58 54 62 58 L88 86 Z"), c["gun_shade"])
    # frame
    doc.paint(rounded_poly([(60, 86), (168, 86), (168, 142), (150, 142),
                            (122, 130), (66, 130)], 12),
              c["gun_metal"], c["gun_shade"], off=(0, -9))
    # barrel with a front sight and a rib
    doc.paint(rect(150, 82, 98, 30, 8), c["gun_metal"], c["gun_shade"],
              off=(0, -8))
    doc.paint(rect(226, 68, 14, 18, 4), c["gun_shade"], lw=5)
    doc.line([(160, 92), (236, 92)], lw=3, stroke=c["gun_light"])
    doc.paint(rect(150, 112, 70, 16, 7), c["gun_shade"], lw=5)
    # cylinder with flutes
    doc.paint(rounded_poly([(96, 80), (156, 80), (156, 136), (96, 136)], 16),
              c["gun_light"], c["gun_metal"], off=(0, -10))
    for y in (98, 118):
        doc.line([(106, y), (146, y)], lw=4, stroke=c["gun_shade"])
    doc.paint(circle(126, 108, 7), c["gun_shade"], lw=3)

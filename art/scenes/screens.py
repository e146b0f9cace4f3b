# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The title screen, the item bar's shelf, the crosshairs and the fade."""

import math

from palette import (EYE, EYE_LIGHT, HAIR, HAIR_SHADE, MONSTER, MONSTER_PURPLE,
                     MONSTER_SHADE, OUTLINE)
from room_kit import Lcg, cloud
from rooms import heart, moon, star
from scene_colours import ITEM, NURSERY, SHELF, TITLE
from svgkit import Doc, circle, ellipse, num, path, rect, smooth_d, star_points


# ---------------------------------------------------------------- title

def title():
    c = TITLE
    doc = Doc(1024, 768, 5)
    doc.fill(rect(0, 0, 1024, 768), c["sky"])
    for r, col in zip((470, 360, 260), c["halo"]):
        doc.fill(circle(512, 360, r), col)
    rnd = Lcg(5)
    for _ in range(70):
        x, y = rnd.between(10, 1014), rnd.between(10, 758)
        if abs(x - 512) < 300 and 260 < y < 500:
            continue
        r = rnd.between(1.5, 3.5)
        doc.fill(circle(x, y, r), c["star"], opacity=round(rnd.between(0.4, 0.9), 2))
    for x, y, r in ((96, 120, 14), (930, 90, 12), (170, 470, 10), (880, 420, 15),
                    (70, 300, 9), (960, 600, 10)):
        doc.fill(path(smooth_d(star_points(x, y, r, r * 0.25, n=4), closed=True)),
                 c["star"])

    title_mobile(doc, c)
    title_crib(doc, c)

    # the name, with a soft drop shadow
    doc.text("lobster", "Cradlewick", 518, 398, 176, c["title_shadow"], lw=14,
             stroke=c["title_shadow"])
    doc.text("lobster", "Cradlewick", 512, 390, 176, c["title"], lw=12)
    # the call to action on a pill button
    doc.paint(rect(372, 430, 280, 64, 32), "#f7b6c8", "#e597ae", off=(0, -7), lw=5)
    doc.text("quicksand", "Click to begin", 512, 473, 38, OUTLINE)
    return doc


def monster_charm(doc, cx, cy, r):
    """The one odd piece on the mobile: a little horned monster head."""
    for side in (-1, 1):
        doc.paint(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(cx + side * r * 0.45), num(cy - r * 0.6),
            num(cx + side * r * 1.05), num(cy - r * 1.05),
            num(cx + side * r * 0.95), num(cy - r * 1.6),
            num(cx + side * r * 0.75), num(cy - r * 0.95),
            num(cx + side * r * 0.2), num(cy - r * 0.85))),
            "#f3e6c8", "#d8c59c", off=(side * 2, -2), lw=3.5)
    doc.paint(circle(cx, cy, r), MONSTER, MONSTER_SHADE, off=(-5, -5), lw=4)
    doc.paint(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        num(cx - r * 0.55), num(cy - r * 0.7), num(cx - r * 0.2), num(cy - r * 1.3),
        num(cx + r * 0.1), num(cy - r * 0.95), num(cx + r * 0.35),
        num(cy - r * 1.35), num(cx + r * 0.55), num(cy - r * 0.72),
        num(cx), num(cy - r * 0.55), num(cx - r * 0.55), num(cy - r * 0.7))),
        HAIR, HAIR_SHADE, off=(0, -3), lw=3)
    for side in (-1, 1):
        doc.paint(ellipse(cx + side * r * 0.36, cy - r * 0.08, r * 0.2, r * 0.24),
                  "#ffe066", lw=3)
        doc.fill(ellipse(cx + side * r * 0.36, cy - r * 0.06, r * 0.06, r * 0.17),
                 EYE)
    doc.paint(path("M%s %s Q%s %s %s %s Z" % (
        num(cx - r * 0.5), num(cy + r * 0.3), num(cx), num(cy + r * 0.85),
        num(cx + r * 0.5), num(cy + r * 0.3))), MONSTER_PURPLE, lw=3)
    for side in (-1, 1):
        doc.paint(path("M%s %s L%s %s L%s %s Z" % (
            num(cx + side * r * 0.32), num(cy + r * 0.33),
            num(cx + side * r * 0.22), num(cy + r * 0.62),
            num(cx + side * r * 0.12), num(cy + r * 0.36))), EYE_LIGHT, lw=2)


def title_mobile(doc, c):
    n = NURSERY
    cx, hub = 512, 80
    doc.line([(cx, -4), (cx, hub)], lw=3, stroke=c["string"])
    for arm, drop in ((230, 26), (116, 12)):
        pts_ = [(cx - arm, hub + drop), (cx, hub), (cx + arm, hub + drop)]
        doc.line(pts_, lw=10, smooth=True)
        doc.line(pts_, lw=4, stroke=c["crib"], smooth=True)
    doc.paint(circle(cx, hub, 13), n["heart"], n["heart_shade"], off=(-3, -3), lw=4)
    pieces = ((-230, 26, 110, "star"), (-116, 12, 78, "cloud"),
              (0, 0, 128, "monster"), (116, 12, 84, "moon"),
              (230, 26, 104, "heart"))
    for dx, drop, length, kind in pieces:
        x, y0 = cx + dx, hub + drop
        y = y0 + length
        doc.line([(x, y0), (x, y - 24)], lw=2.5, stroke=c["string"])
        if kind == "star":
            star(doc, x, y, 36, n["star"], n["star_shade"], lw=4)
        elif kind == "cloud":
            cloud(doc, x, y + 2, 26, "#ffffff", n["sheet"], lw=4)
        elif kind == "moon":
            moon(doc, x, y, 32, n["moon"], n["star_shade"], lw=4)
        elif kind == "heart":
            heart(doc, x, y + 4, 28, n["heart"], n["heart_shade"], lw=4)
        else:
            monster_charm(doc, x, y + 6, 28)


def title_crib(doc, c):
    """The top of a crib along the bottom edge, with a tail slipping out."""
    left, right, rail = 236, 788, 600
    # blanket heaped inside
    doc.paint(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s L%s %s Z" % (
        num(left + 40), num(rail), num(left + 70), num(rail - 60), num(420),
        num(rail - 44), num(520), num(rail - 58), num(640), num(rail - 80),
        num(right - 50), num(rail - 40), num(right - 40), num(rail),
        num(right - 40), num(rail + 20), num(left + 40), num(rail + 20))),
        c["blanket"], c["blanket_shade"], off=(0, -10), lw=5)
    for x in range(300, 740, 70):
        heart(doc, x + 20, rail - 20 - 12 * math.sin(x / 60.0), 9, "#ffffff", None,
              lw=0)
    # slats
    n = 12
    for i in range(1, n):
        x = left + (right - left) * i / float(n)
        doc.paint(rect(x - 8, rail, 16, 200, 6), c["crib"], c["crib_shade"],
                  off=(-5, 0), lw=5)
    # the tail, curling out between two slats
    tail = [(640, rail + 20), (660, rail + 90), (700, rail + 120), (744, rail + 104),
            (748, rail + 72), (724, rail + 66)]
    doc.line(tail, lw=34, smooth=True)
    doc.line(tail, lw=24, stroke=MONSTER, smooth=True)
    doc.line(tail[:4], lw=7, stroke=MONSTER_SHADE, smooth=True, opacity=0.8)
    for (x, y) in ((664, rail + 96), (700, rail + 118), (736, rail + 112)):
        doc.paint(path("M%s %s L%s %s L%s %s Z" % (num(x - 7), num(y - 10),
                                                   num(x), num(y - 24),
                                                   num(x + 7), num(y - 10))),
                  MONSTER_PURPLE, lw=3)
    # rails and posts
    doc.paint(rect(left - 10, rail - 12, right - left + 20, 30, 12), c["crib"],
              c["crib_shade"], off=(0, -8), lw=5)
    for x in (left, right):
        doc.paint(rect(x - 20, rail - 40, 40, 220, 14), c["crib"], c["crib_shade"],
                  off=(-8, 0), lw=5)
        doc.paint(circle(x, rail - 54, 22), c["crib"], c["crib_shade"],
                  off=(-5, -5), lw=5)


# ---------------------------------------------------------------- item shelf

SHELF_W, SHELF_H = 205, 768
ITEM_CENTRES = (123, 315, 507, 699)  # y of the four items on the bar


def item_shelf():
    """The bar's background: a wooden toy shelf with a cubby per item."""
    c = SHELF
    doc = Doc(SHELF_W, SHELF_H, 4)
    doc.fill(rect(0, 0, SHELF_W, SHELF_H), c["frame"])
    planks = [cy + 91 for cy in ITEM_CENTRES[:3]]  # tops, just under each item
    tops = [16] + [p + 18 for p in planks]
    bottoms = planks + [SHELF_H + 20]
    for i, (y0, y1) in enumerate(zip(tops, bottoms)):
        cubby = rect(14, y0, SHELF_W - 28, y1 - y0, 12)

        def grain(y0=y0, y1=y1, i=i):
            doc.fill(rect(0, y0, SHELF_W, y1 - y0), c["back"])
            rnd = Lcg(40 + i)
            x = 22
            while x < SHELF_W - 14:
                w = rnd.between(-5, 5)
                doc.line([(x, y0), (x + w, (y0 + y1) / 2), (x - w * 0.5, y1)],
                         lw=2, stroke=c["back_line"], smooth=True)
                x += rnd.between(18, 30)
            knot_y = rnd.between(y0 + 40, y1 - 40)
            doc.add(ellipse(rnd.between(50, 150), knot_y, 9, 5).el(
                fill="none", stroke=c["back_line"], stroke_width=2))
            doc.fill(rect(0, y0, SHELF_W, 14), c["back_shade"])
            doc.fill(rect(14, y0, 8, y1 - y0), c["back_shade"])
        doc.clipped(cubby, grain)
        doc.add(cubby.el(fill="none", stroke=OUTLINE, stroke_width=4))
    for y in planks:
        doc.paint(rect(6, y, SHELF_W - 12, 18, 6), c["plank"], c["plank_shade"],
                  off=(0, -6), lw=4)
        doc.line([(14, y + 4), (SHELF_W - 14, y + 4)], lw=2.5, stroke=c["plank_top"])
    for y in [8] + [p + 9 for p in planks]:
        for x in (7, SHELF_W - 7):
            doc.paint(circle(x, y, 4), c["peg"], lw=2)
    # edge toward the room
    doc.fill(rect(0, 0, 5, SHELF_H), OUTLINE)
    doc.fill(rect(5, 0, 3, SHELF_H), c["frame_shade"])
    return doc


# ---------------------------------------------------------------- crosshairs

def crosshairs():
    """A thin ring on the scope's rim with four gapped lines, clear inside.

    The game draws this 25.9 world units across around a scope disk of
    radius 12, so the ring sits at 12 / 25.9 of the square's width.
    """
    c = ITEM
    doc = Doc(256, 256, 0)
    cx = cy = 128
    ring_r = 256 * 12 / 25.9 - 2
    spokes = []
    for a in range(0, 360, 90):
        ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
        spokes.append([(cx + ux * 22, cy + uy * 22), (cx + ux * 100, cy + uy * 100)])
        spokes.append([(cx + ux * (ring_r - 8), cy + uy * (ring_r - 8)),
                       (cx + ux * 127, cy + uy * 127)])
    ticks = []
    for a in range(0, 360, 90):
        ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
        for r in (50, 75):
            px, py = cx + ux * r, cy + uy * r
            ticks.append([(px - uy * 7, py + ux * 7), (px + uy * 7, py - ux * 7)])
    for colour, extra in ((c["cross_light"], 4), (c["cross_dark"], 0)):
        doc.add(circle(cx, cy, ring_r).el(fill="none", stroke=colour,
                                          stroke_width=3 + extra))
        for seg in spokes:
            doc.line(seg, lw=3 + extra, stroke=colour)
        for seg in ticks:
            doc.line(seg, lw=2.5 + extra, stroke=colour)
    doc.fill(circle(cx, cy, 3.5), c["cross_light"])
    doc.fill(circle(cx, cy, 2), "#e8505b")
    return doc


# ---------------------------------------------------------------- fade

def whitescreen():
    return Doc(16, 16, 0)

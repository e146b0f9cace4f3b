# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The three rooms: the baby's nursery, the tween's and the teen's bedrooms."""

import math

from palette import CHEEK, OUTLINE
from room_kit import (CORNER_X, LW, THIN, WALL_Y, H, P, W,
                      books, box, bunting, cloud, depth_at, dots,
                      floor_shadow, left_wall_band, poster, rug, shelf, shell,
                      string_lights, wall_x_at, window)
from scene_colours import NURSERY, TEEN, TWEEN
from svgkit import (Doc, circle, ellipse, heart_d, num, path, poly, rect,
                    rounded_poly, smooth_d, star_points)


def new_room():
    return Doc(W, H, LW)


# ---------------------------------------------------------------- small props

def star(doc, cx, cy, r, fill, shade, lw=THIN, turn=-90):
    doc.paint(rounded_poly(star_points(cx, cy, r, r * 0.5, turn=turn), r * 0.12),
              fill, shade, off=(-r * 0.12, r * 0.16), lw=lw)


def moon(doc, cx, cy, r, fill, shade, lw=THIN):
    """A crescent moon opening to the right."""
    top, bottom = (cx + r * 0.2, cy - r * 0.98), (cx + r * 0.2, cy + r * 0.98)
    d = ("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 0 1 %s %s Z"
         % (num(top[0]), num(top[1]), num(r), num(r), num(bottom[0]),
            num(bottom[1]), num(r * 1.3), num(r * 1.3), num(top[0]), num(top[1])))
    doc.paint(path(d), fill, shade, off=(-r * 0.12, -r * 0.12), lw=lw)


def heart(doc, cx, cy, s, fill, shade, lw=THIN):
    doc.paint(path(heart_d(cx, cy, s)), fill, shade, off=(-s * 0.15, s * 0.2),
              lw=lw)


def cube(doc, x, y, s, fill, decal=None):
    """A toy block standing on the floor, front face centred at x, bottom y."""
    wx = wall_x_at(x, y)
    d1 = depth_at(y)
    k = 1.0 / (1.0 - d1)
    sw = s / k
    d0 = d1 - sw / 700.0
    f = box(doc, wx - sw / 2, wx + sw / 2, WALL_Y - sw, WALL_Y, d0, d1, fill,
            _darker(fill), _lighter(fill), r=3, lw=THIN)
    if decal:
        (x0, y0), (x1, y1) = f["front"][0], f["front"][2]
        decal((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.3)


def _mix(colour, other, t):
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % int(round(x + (y - x) * t)) for x, y in zip(a, b))


def _darker(colour, t=0.18):
    return _mix(colour, OUTLINE, t)


def _lighter(colour, t=0.35):
    return _mix(colour, "#ffffff", t)


def ball(doc, cx, cy, r, fill, band):
    floor_shadow(doc, cx, cy + r * 0.95, r * 1.05, r * 0.28)
    body = circle(cx, cy, r)
    doc.paint(body, fill, _darker(fill), off=(-r * 0.18, -r * 0.2))
    doc.clipped(body, lambda: doc.add(
        path("M%s %s Q%s %s %s %s" % (num(cx - r), num(cy - r * 0.25), num(cx),
                                      num(cy + r * 0.35), num(cx + r),
                                      num(cy - r * 0.25)))
        .el(fill="none", stroke=band, stroke_width=r * 0.36)))
    doc.add(body.el(fill="none", stroke=OUTLINE, stroke_width=LW))
    doc.fill(ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.2, r * 0.12), "#ffffff",
             opacity=0.7)


def plush_bunny(doc, cx, base_y, s, c):
    """A sitting plush bunny about 2.4 s tall, bottom at base_y."""
    body, shade, ear = c["bunny"], c["bunny_shade"], c["bunny_ear"]
    for side in (-1, 1):
        doc.group("rotate(%s %s %s)" % (num(side * 12), num(cx + side * s * 0.25),
                                        num(base_y - s * 1.55)),
                  lambda side=side: (
                      doc.paint(ellipse(cx + side * s * 0.25, base_y - s * 2.05,
                                        s * 0.2, s * 0.5), body, lw=THIN),
                      doc.fill(ellipse(cx + side * s * 0.25, base_y - s * 2.0,
                                       s * 0.09, s * 0.35), ear)))
    doc.blob([ellipse(cx, base_y - s * 0.48, s * 0.55, s * 0.5),
              circle(cx - s * 0.42, base_y - s * 0.1, s * 0.18),
              circle(cx + s * 0.42, base_y - s * 0.1, s * 0.18)],
             body, shade, off=(-s * 0.1, -s * 0.1))
    doc.paint(circle(cx, base_y - s * 1.25, s * 0.45), body, shade,
              off=(-s * 0.08, -s * 0.08))
    for side in (-1, 1):
        doc.fill(circle(cx + side * s * 0.17, base_y - s * 1.3, s * 0.06), OUTLINE)
        doc.fill(circle(cx + side * s * 0.27, base_y - s * 1.12, s * 0.08), CHEEK,
                 opacity=0.7)
    doc.fill(ellipse(cx, base_y - s * 1.16, s * 0.06, s * 0.045), c["bunny_ear"])


def teddy(doc, cx, base_y, s, fur, shade, muzzle):
    for side in (-1, 1):
        doc.paint(circle(cx + side * s * 0.36, base_y - s * 1.62, s * 0.17), fur,
                  lw=THIN)
    doc.blob([ellipse(cx, base_y - s * 0.45, s * 0.5, s * 0.47),
              circle(cx - s * 0.4, base_y - s * 0.1, s * 0.2),
              circle(cx + s * 0.4, base_y - s * 0.1, s * 0.2)],
             fur, shade, off=(-s * 0.1, -s * 0.1), lw=THIN)
    doc.paint(circle(cx, base_y - s * 1.25, s * 0.45), fur, shade,
              off=(-s * 0.08, -s * 0.08), lw=THIN)
    doc.paint(ellipse(cx, base_y - s * 1.12, s * 0.2, s * 0.15), muzzle, lw=2)
    doc.fill(ellipse(cx, base_y - s * 1.17, s * 0.07, s * 0.05), OUTLINE)
    for side in (-1, 1):
        doc.fill(circle(cx + side * s * 0.17, base_y - s * 1.35, s * 0.055), OUTLINE)


# ---------------------------------------------------------------- nursery

def nursery():
    c = NURSERY
    doc = new_room()
    rail_y = 340

    def wall_art():
        dots(doc, CORNER_X + 20, 26, W, rail_y, 52, 6, c["wall_dot"])
        doc.fill(rect(CORNER_X, rail_y, W, WALL_Y - rail_y), c["wainscot"])
        x = CORNER_X + 34
        while x < W:
            doc.paint(rect(x, rail_y + 26, 58, WALL_Y - rail_y - 58, 8),
                      c["wainscot"], c["wainscot_shade"], off=(-3, -3), lw=2,
                      stroke=c["wainscot_shade"])
            x += 84
        doc.paint(rect(CORNER_X - 2, rail_y - 8, W, 14, 4), c["rail"], lw=THIN)

    def left_art():
        doc.fill(left_wall_band(rail_y, WALL_Y), c["wainscot_shade"])
        doc.paint(left_wall_band(rail_y - 8, rail_y + 6), c["rail"], lw=THIN)

    shell(doc, c, wall_art, left_art, seed=11)

    def sky():
        cloud(doc, 190, 130, 34, c["cloud"], "#e6f2fb")
        cloud(doc, 262, 214, 22, c["cloud"], "#e6f2fb")
    window(doc, 128, 92, 170, 196, c, sky)
    bunting(doc, CORNER_X + 6, 560, 18, 46, c["bunting"], 11)

    # wall shelf above the baby's head
    top = shelf(doc, 342, 160, 150, c)
    books(doc, 352, top, c["book"], [46, 40, 52, 38])
    plush_bunny(doc, 458, top, 30, c)

    crib(doc, c)
    mobile(doc, c, 686, 30)

    # the play mat under the baby (body centre 410, 507; bottom near 660)
    rug(doc, 410, 650, 300, 74, c["rug"], c["rug_shade"], scallop=True)
    for i in range(8):
        a = math.pi * (i + 0.5) / 4
        star(doc, 410 + 250 * math.cos(a), 650 + 60 * math.sin(a), 9,
             c["star"], c["star_shade"], lw=2, turn=-90 + 10 * i)

    stacking_rings(doc, 118, 712, c)
    cube(doc, 672, 742, 62, c["block"][0],
         lambda x, y, r: heart(doc, x, y + r * 0.1, r * 0.8, "#ffffff", None))
    cube(doc, 742, 712, 54, c["block"][1],
         lambda x, y, r: star(doc, x, y, r * 1.1, "#ffffff", None, lw=2))
    cube(doc, 710, 676, 46, c["block"][2],
         lambda x, y, r: doc.paint(circle(x, y, r * 0.8), "#ffffff", lw=2))
    return doc


def crib(doc, c):
    """The crib in the back right corner, long side facing the room."""
    wx0, wx1 = 556.0, 730.0
    d0, d1 = 0.02, 0.2
    rail, mattress = 312.0, 396.0
    foot = WALL_Y
    wood, shade = c["crib"], c["crib_shade"]
    floor_shadow(doc, *P((wx0 + wx1) / 2, foot, (d0 + d1) / 2), 150, 22)
    # far long side, seen through the near slats
    back_l, back_r = P(wx0, rail, d0), P(wx1, rail, d0)
    back_low = P(wx0, mattress, d0)[1]
    for i in range(1, 14):
        x = back_l[0] + (back_r[0] - back_l[0]) * i / 14.0
        doc.fill(rect(x - 3.5, back_l[1] + 8, 7, back_low - back_l[1]), shade)
    doc.paint(rect(back_l[0], back_l[1], back_r[0] - back_l[0], 11, 5), shade,
              lw=2.5)
    # the mattress: its top between the long sides, its side behind the slats
    top = [P(wx0, mattress, d0), P(wx1, mattress, d0), P(wx1, mattress, d1),
           P(wx0, mattress, d1)]
    doc.paint(rounded_poly(top, 6), c["sheet"], lw=THIN)
    ml, mr = P(wx0, mattress, d1), P(wx1, mattress, d1)
    doc.paint(rect(ml[0], ml[1], mr[0] - ml[0], 34), c["sheet_shade"], lw=THIN)
    pl, pr = P(wx0 + 14, mattress, d0 + 0.03), P(wx0 + 70, mattress, d0 + 0.03)
    doc.paint(rect(pl[0], pl[1] - 20, pr[0] - pl[0], 26, 12), "#ffffff",
              c["sheet"], off=(-3, -4), lw=THIN)
    plush_bunny(doc, P(wx1 - 34, mattress, 0.08)[0], P(wx1, mattress, 0.1)[1],
                26, c)
    # blanket folded back over the foot of the mattress
    bl = [P(wx0 + 86, mattress - 4, d0 + 0.02), P(wx1 - 60, mattress - 4, d0 + 0.02),
          P(wx1 - 60, mattress - 2, d1), P(wx0 + 86, mattress - 2, d1)]
    doc.paint(rounded_poly(bl, 8), c["heart"], c["heart_shade"], off=(0, -6),
              lw=THIN)
    # near end (left), seen from the side: a solid panel with an arched top
    e0t, e1t = P(wx0, rail - 24, d0), P(wx0, rail - 24, d1)
    e1b, e0b = P(wx0, foot - 30, d1), P(wx0, foot - 30, d0)
    doc.paint(path("M%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        num(e0t[0]), num(e0t[1] + 18), num((e0t[0] + e1t[0]) / 2),
        num(min(e0t[1], e1t[1]) - 26), num(e1t[0]), num(e1t[1] + 18),
        num(e1b[0]), num(e1b[1]), num(e0b[0]), num(e0b[1]))), shade, lw=LW)
    # near long side: slats between two rails, posts with round knobs
    fl, fr = P(wx0, rail, d1), P(wx1, rail, d1)
    low = P(wx0, foot - 34, d1)[1]
    bottom = P(wx0, foot, d1)[1]
    n = 11
    for i in range(1, n):
        x = fl[0] + (fr[0] - fl[0]) * i / float(n)
        doc.paint(rect(x - 5, fl[1] + 6, 10, low - fl[1] - 6, 3), wood, lw=THIN)
    doc.paint(rect(fl[0], low - 4, fr[0] - fl[0], 22, 6), wood, shade,
              off=(0, -6), lw=LW)
    doc.paint(rect(fl[0] - 4, fl[1] - 6, fr[0] - fl[0] + 8, 18, 8), wood, shade,
              off=(0, -5), lw=LW)
    for (px, _) in (fl, fr):
        doc.paint(rect(px - 11, fl[1] - 18, 22, bottom - fl[1] + 18, 8), wood,
                  shade, off=(-6, 0), lw=LW)
        doc.paint(circle(px, fl[1] - 28, 14), wood, shade, off=(-4, -4), lw=LW)
    hx = (fl[0] + fr[0]) / 2
    heart(doc, hx, fl[1] + 3, 9, c["heart"], c["heart_shade"], lw=2.5)


def mobile(doc, c, cx, top):
    """A baby mobile hanging from the ceiling: star, moon, cloud, heart."""
    hub_y = top + 70
    doc.line([(cx, -4), (cx, hub_y)], lw=2.5, stroke=c["string"])
    arm = 96
    doc.line([(cx - arm, hub_y + 16), (cx, hub_y), (cx + arm, hub_y + 16)],
             lw=5, stroke=OUTLINE, smooth=True)
    doc.line([(cx - arm, hub_y + 16), (cx, hub_y), (cx + arm, hub_y + 16)],
             lw=2, stroke=c["crib"], smooth=True)
    doc.line([(cx - 44, hub_y + 8), (cx, hub_y - 4), (cx + 44, hub_y + 8)],
             lw=5, stroke=OUTLINE, smooth=True)
    doc.line([(cx - 44, hub_y + 8), (cx, hub_y - 4), (cx + 44, hub_y + 8)],
             lw=2, stroke=c["crib"], smooth=True)
    doc.paint(circle(cx, hub_y - 4, 9), c["heart"], lw=THIN)
    pieces = [(-arm, hub_y + 16, 100, "star"), (-44, hub_y + 8, 56, "moon"),
              (44, hub_y + 8, 78, "cloud"), (arm, hub_y + 16, 44, "heart")]
    for dx, y0, length, kind in pieces:
        x = cx + dx
        y = y0 + length
        doc.line([(x, y0), (x, y - 20)], lw=2, stroke=c["string"])
        if kind == "star":
            star(doc, x, y, 26, c["star"], c["star_shade"])
        elif kind == "moon":
            moon(doc, x, y, 24, c["moon"], c["star_shade"])
        elif kind == "cloud":
            cloud(doc, x, y + 4, 20, "#ffffff", c["sheet"])
        else:
            heart(doc, x, y + 2, 20, c["heart"], c["heart_shade"])


def stacking_rings(doc, cx, base_y, c):
    floor_shadow(doc, cx, base_y + 2, 52, 12)
    doc.paint(ellipse(cx, base_y - 6, 46, 14), c["ring_colours"][3], lw=THIN)
    doc.paint(rect(cx - 6, base_y - 120, 12, 110, 6), c["rail"], lw=THIN)
    y = base_y - 14
    for i, col in enumerate(c["ring_colours"]):
        w = 40 - i * 7
        doc.paint(rect(cx - w, y - 22, 2 * w, 22, 11), col, _darker(col, 0.12),
                  off=(0, -5), lw=THIN)
        y -= 22
    doc.paint(circle(cx, y - 10, 12), c["star"], c["star_shade"], off=(-3, -3),
              lw=THIN)


# ---------------------------------------------------------------- bedrooms

def bed(doc, c, wx0, wx1, d1, mattress=404.0, unmade=False):
    """A bed with its head against the back wall, foot toward the room."""
    d0 = 0.0
    frame, fshade = c["bed_frame"], c["bed_frame_shade"]
    top_w = mattress - 96
    # headboard against the wall
    hl, hr = P(wx0 - 8, top_w, 0.005), P(wx1 + 8, top_w, 0.005)
    doc.paint(path("M%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        num(hl[0]), num(hl[1] + 30), num((hl[0] + hr[0]) / 2), num(hl[1] - 40),
        num(hr[0]), num(hr[1] + 30), num(hr[0]), num(WALL_Y),
        num(hl[0]), num(WALL_Y))), frame, fshade, off=(-8, -8))
    floor_shadow(doc, *P((wx0 + wx1) / 2, WALL_Y, d1 / 2), 200, 40, 0.16)
    # base and mattress
    box(doc, wx0, wx1, mattress + 26, WALL_Y - 14, d0, d1, frame, fshade, frame)
    for wx in (wx0 + 6, wx1 - 6):
        fx, fy = P(wx, WALL_Y - 14, d1)
        doc.paint(rect(fx - 8, fy - 4, 16, P(wx, WALL_Y, d1)[1] - fy + 4, 4),
                  fshade, lw=THIN)
    box(doc, wx0 + 4, wx1 - 4, mattress, mattress + 26, d0, d1 - 0.01,
        c["sheet"], c["sheet_shade"], c["sheet"], r=10)
    # pillow near the headboard
    pl, pr = P(wx0 + 20, mattress - 2, 0.05), P(wx1 - 20, mattress - 2, 0.05)
    doc.paint(rect(pl[0], pl[1] - 30, pr[0] - pl[0], 40, 18), c["pillow"],
              c["pillow_shade"], off=(-4, -6))
    # blanket over the front two thirds, hanging over the foot and the side
    dm = d1 * 0.38
    m, hang = mattress - 5, mattress + 46
    front = d1 + 0.006
    if unmade:
        back = [P(wx1 + 2, m - 10, dm - 0.03), P(wx0 + 150, m - 4, dm + 0.02),
                P(wx0 + 70, m - 22, dm), P(wx0 - 2, m - 6, dm + 0.04)]
    else:
        back = [P(wx1 + 2, m, dm), P(wx0 - 2, m, dm)]
    top = back + [P(wx0 - 2, m, front), P(wx1 + 2, m, front)]
    face = [P(wx0 - 2, m, front), P(wx1 + 2, m, front), P(wx1 + 2, hang, front),
            P(wx0 - 2, hang, front)]
    side = [back[-1], P(wx0 - 2, m, front), P(wx0 - 2, hang, front),
            P(wx0 - 2, hang - 6, dm + 0.03)]
    doc.paint(rounded_poly(side, 6), c["blanket_shade"])
    doc.paint(rounded_poly(top, 6) if not unmade else
              path(smooth_d(back, False) + "L%s %s L%s %s Z" % (
                  num(top[-2][0]), num(top[-2][1]), num(top[-1][0]),
                  num(top[-1][1]))), c["blanket"])
    blanket_face = rounded_poly(face, 6)
    doc.paint(blanket_face, c["blanket"])
    if not unmade:
        y0, y1 = face[0][1], face[2][1]
        doc.clipped(blanket_face, lambda: doc.fill(
            rect(face[0][0], y0 + (y1 - y0) * 0.35, face[1][0] - face[0][0],
                 (y1 - y0) * 0.22), c["blanket_stripe"]))
        doc.add(blanket_face.el(fill="none", stroke=OUTLINE, stroke_width=LW))
        for t in (0.3, 0.62):
            a = P(wx0 - 2, m, dm + (d1 - dm) * t)
            b = P(wx1 + 2, m, dm + (d1 - dm) * t)
            doc.line([a, b], lw=10, stroke=c["blanket_stripe"])
    else:
        a = P(wx0 + 40, m - 6, dm + 0.1)
        b = P(wx0 + 150, m - 6, dm + 0.2)
        doc.line([a, ((a[0] + b[0]) / 2, a[1] - 8), b], lw=2.5,
                 stroke=c["blanket_shade"], smooth=True)


def rocket_poster(c):
    def draw(doc):
        rnd = [(14, 20), (96, 30), (30, 120), (100, 126), (70, 14), (20, 70)]
        for x, y in rnd:
            doc.fill(circle(x, y, 2.5), "#ffffff")
        doc.group("rotate(32 60 80)", lambda: rocket(doc, 60, 80, c))
        doc.paint(circle(94, 130, 18), c["yellow"], "#e0b23c", off=(-4, -4),
                  lw=THIN)
        doc.fill(ellipse(60, 160, 90, 26), "#3d5a94")
    return draw


def rocket(doc, x, y, c):
    doc.paint(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        num(x - 12), num(y + 44), num(x - 20), num(y + 70), num(x), num(y + 84),
        num(x), num(y + 84), num(x + 20), num(y + 70), num(x + 12), num(y + 44))),
        c["flame"], lw=THIN)
    for side in (-1, 1):
        doc.paint(path("M%s %s L%s %s L%s %s Z" % (
            num(x + side * 14), num(y + 10), num(x + side * 30), num(y + 46),
            num(x + side * 12), num(y + 40))), c["red"], c["red_shade"],
            off=(side * 2, -3), lw=THIN)
    doc.paint(path("M%s %s C%s %s %s %s %s %s L%s %s L%s %s C%s %s %s %s %s %s Z"
                   % (num(x), num(y - 52), num(x + 26), num(y - 30),
                      num(x + 20), num(y + 10), num(x + 14), num(y + 44),
                      num(x - 14), num(y + 44), num(x - 14), num(y + 44),
                      num(x - 20), num(y + 10), num(x - 26), num(y - 30),
                      num(x), num(y - 52))),
              c["rocket"], c["rocket_shade"], off=(-6, 0), lw=THIN)
    doc.paint(path("M%s %s C%s %s %s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        num(x), num(y - 52), num(x + 14), num(y - 40), num(x + 18), num(y - 32),
        num(x + 19), num(y - 26), num(x), num(y - 20), num(x - 19), num(y - 26),
        num(x - 18), num(y - 32), num(x), num(y - 52))), c["red"], lw=THIN)
    doc.paint(circle(x, y - 2, 9), c["sky"], lw=THIN)


def dino_poster(c):
    def draw(doc):
        doc.fill(rect(0, 92, 140, 30), "#9bd27a")
        # a friendly long-necked dinosaur
        body = [ellipse(72, 76, 38, 22), circle(38, 40, 12)]
        doc.add(path("M56 66 C48 52 40 48 40 40").el(
            fill="none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round"))
        doc.add(path("M108 72 Q132 76 136 90").el(
            fill="none", stroke=OUTLINE, stroke_width=15, stroke_linecap="round"))
        for lx in (52, 64, 84, 96):
            doc.paint(rect(lx - 6, 84, 12, 22, 5), c["dino_shade"], lw=THIN)
        doc.add(path("M56 66 C48 52 40 48 40 40").el(
            fill="none", stroke=c["dino"], stroke_width=10, stroke_linecap="round"))
        doc.add(path("M108 72 Q132 76 136 90").el(
            fill="none", stroke=c["dino"], stroke_width=8, stroke_linecap="round"))
        doc.blob(body, c["dino"], c["dino_shade"], off=(0, -6), lw=THIN)
        for i in range(4):
            doc.paint(poly([(58 + i * 12, 56 - (i % 2) * 2), (64 + i * 12, 46),
                            (70 + i * 12, 56)]), c["yellow"], lw=2)
        doc.fill(circle(34, 38, 2.8), OUTLINE)
        doc.line([(40, 46), (46, 47)], lw=2)
        doc.fill(circle(118, 22, 12), c["sun"])
    return draw


def toy_car(doc, cx, base_y, s, body, body_shade, window_col):
    floor_shadow(doc, cx, base_y + 2, s * 1.1, s * 0.18)
    doc.paint(path("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
                   % (num(cx - s), num(base_y - s * 0.25),
                      num(cx - s), num(base_y - s * 0.55),
                      num(cx - s * 0.95), num(base_y - s * 0.72), num(cx - s * 0.6),
                      num(base_y - s * 0.72),
                      num(cx - s * 0.35), num(base_y - s * 1.1),
                      num(cx + s * 0.1), num(base_y - s * 1.15), num(cx + s * 0.35),
                      num(base_y - s * 0.75),
                      num(cx + s * 0.9), num(base_y - s * 0.7),
                      num(cx + s * 1.05), num(base_y - s * 0.6), num(cx + s),
                      num(base_y - s * 0.25))),
              body, body_shade, off=(0, -s * 0.12))
    doc.paint(path("M%s %s L%s %s Q%s %s %s %s Z" % (
        num(cx - s * 0.28), num(base_y - s * 0.76), num(cx - s * 0.2),
        num(base_y - s * 1.0), num(cx + s * 0.08), num(base_y - s * 1.04),
        num(cx + s * 0.24), num(base_y - s * 0.76))), window_col, lw=THIN)
    for wx in (cx - s * 0.55, cx + s * 0.55):
        doc.paint(circle(wx, base_y - s * 0.22, s * 0.24), "#3b3b4a", lw=THIN)
        doc.fill(circle(wx, base_y - s * 0.22, s * 0.1), "#d6dbe3")


def robot(doc, cx, base_y, s, c):
    doc.paint(rect(cx - s * 0.45, base_y - s * 0.95, s * 0.9, s * 0.95, s * 0.12),
              c["robot"], c["robot_shade"], off=(-s * 0.12, 0), lw=THIN)
    doc.paint(rect(cx - s * 0.2, base_y - s * 0.7, s * 0.4, s * 0.3, 3), c["red"],
              lw=2)
    doc.line([(cx, base_y - s * 1.75), (cx, base_y - s * 1.95)], lw=2.5)
    doc.paint(circle(cx, base_y - s * 1.98, s * 0.1), c["red"], lw=2)
    doc.paint(rect(cx - s * 0.5, base_y - s * 1.75, s * 1.0, s * 0.75, s * 0.15),
              c["robot"], c["robot_shade"], off=(-s * 0.12, 0), lw=THIN)
    for side in (-1, 1):
        doc.paint(circle(cx + side * s * 0.2, base_y - s * 1.4, s * 0.12),
                  c["yellow"], lw=2)
    doc.line([(cx - s * 0.18, base_y - s * 1.16), (cx + s * 0.18, base_y - s * 1.16)],
             lw=2)


def toy_box(doc, c, wx0, wx1, d0, d1):
    top = WALL_Y - 64
    floor_shadow(doc, *P((wx0 + wx1) / 2, WALL_Y, (d0 + d1) / 2), 80, 14)
    # toys sticking out of the open box
    bx, by = P(wx0 + 18, top, (d0 + d1) / 2)
    doc.paint(circle(bx + 10, by - 8, 20), c["yellow"], "#e0b23c", off=(-4, -4),
              lw=THIN)
    tx, ty = P(wx1 - 24, top, d0 + 0.02)
    doc.group("rotate(-18 %s %s)" % (num(tx), num(ty)), lambda: (
        doc.paint(rect(tx - 5, ty - 60, 10, 64, 4), c["blue"], lw=THIN),
        doc.paint(star_poly(tx, ty - 66, 14), c["yellow"], lw=THIN)))
    f = box(doc, wx0, wx1, top, WALL_Y, d0, d1, c["red"], c["red_shade"],
            c["red_shade"])
    (x0, y0), (x1, y1) = f["front"][0], f["front"][2]
    doc.paint(rect(x0 + 8, y0 + 10, x1 - x0 - 16, 14, 6), c["yellow"], lw=2)
    star(doc, (x0 + x1) / 2, (y0 + y1) / 2 + 12, 14, "#ffffff", None, lw=2)


def star_poly(cx, cy, r):
    return rounded_poly(star_points(cx, cy, r, r * 0.5), r * 0.12)


def tween_bedroom():
    c = dict(TWEEN)
    c["sheet"], c["sheet_shade"] = "#ffffff", "#dfe9ee"
    doc = new_room()
    band = 318

    def wall_art():
        doc.fill(rect(CORNER_X, band, W, 12), c["stripe"])
        doc.fill(rect(CORNER_X, band + 12, W, 6), c["stripe2"])
        rnd = [(470, 60), (560, 40), (300, 36), (790, 64), (610, 282), (860, 200)]
        for x, y in rnd:
            star(doc, x, y, 10, "#d9f1fb", None, lw=0)

    def left_art():
        doc.fill(left_wall_band(band, band + 12), "#e8bd4c")
        doc.fill(left_wall_band(band + 12, band + 18), "#e07a58")

    shell(doc, c, wall_art, left_art, board=44, seed=23)

    def sky():
        doc.paint(circle(246, 136, 26), c["sun"], "#f2bf2e", off=(-4, -4),
                  lw=THIN)
        cloud(doc, 176, 206, 26, c["cloud"], "#e3f3fc")
        doc.fill(rect(120, 252, 200, 60), "#8fd18a")
    window(doc, 130, 100, 160, 186, c, sky)

    poster(doc, 410, 170, 120, 160, -4, c["poster_space"], rocket_poster(c))
    poster(doc, 660, 152, 140, 110, 3, c["poster_dino"], dino_poster(c))

    # shelf with a robot and books between the posters and the bed
    top = shelf(doc, 470, 292, 120, {"shelf": c["shelf"],
                                     "shelf_shade": c["shelf_shade"]})
    books(doc, 480, top, c["book"][:4], [44, 36, 50, 40], [14, 16, 14, 16])
    robot(doc, 560, top, 36, c)

    toy_box(doc, c, 110, 200, 0.02, 0.12)
    bed(doc, c, 570, 770, 0.4)

    rug(doc, 392, 628, 280, 76, c["rug"], c["rug_shade"])
    ball(doc, 50, 548, 24, c["red"], "#ffffff")
    toy_car(doc, 96, 726, 46, c["blue"], c["blue_shade"], "#d9f1fb")
    return doc


def flat_on_floor(doc, cx, cy, s, angle, build, squash=0.5):
    """Draw build() (in units of s, about -1..1) lying flat on the floor."""
    doc.group("translate(%s,%s) scale(%s,%s) rotate(%s)" % (
        num(cx), num(cy), num(s), num(s * squash), num(angle)), build)


def clothes_shirt(doc, cx, cy, s, fill, shade, angle=0):
    """A T-shirt dropped on the floor."""
    lw = THIN / s * 1.2

    def build():
        d = ("M-0.28 -0.55 Q0 -0.36 0.28 -0.55 L0.62 -0.45 L0.98 -0.12"
             " L0.74 0.18 L0.5 0.02 L0.52 0.62 Q0 0.7 -0.52 0.62 L-0.5 0.02"
             " L-0.74 0.18 L-0.98 -0.12 L-0.62 -0.45 Z")
        doc.paint(path(d), fill, shade,
                  shade_shape=[path("M-1 -0.12 L-0.74 0.18 L-0.5 0.02 L-0.6 -0.2 Z"),
                               path("M-0.6 0.45 L0.6 0.45 L0.6 0.8 L-0.6 0.8 Z")],
                  lw=lw)
        doc.add(path("M-0.28 -0.55 Q0 -0.26 0.28 -0.55").el(
            fill="none", stroke=OUTLINE, stroke_width=lw))
        doc.paint(path(heart_d(0, 0.18, 0.16)), "#ffffff", lw=0)
    flat_on_floor(doc, cx, cy, s, angle, build, 0.55)


def clothes_jeans(doc, cx, cy, s, fill, shade, angle=0):
    """A pair of jeans, one leg folded across."""
    lw = THIN / s * 1.2

    def build():
        d = ("M-0.42 -0.75 L0.42 -0.75 L0.5 0.1 L0.95 0.5 L0.78 0.74"
             " L0.14 0.22 L0.02 -0.05 L-0.12 0.8 L-0.52 0.78 Z")
        doc.paint(path(d), fill, shade,
                  shade_shape=path("M0.3 0.05 L1 0.5 L0.8 0.8 L0.1 0.3 Z"),
                  lw=lw)
        doc.add(path("M-0.42 -0.6 L0.43 -0.6 M0.02 -0.6 L0.02 -0.2").el(
            fill="none", stroke=OUTLINE, stroke_width=lw * 0.7))
        doc.fill(circle(0.0, -0.67, 0.04), "#f2c14e")
    flat_on_floor(doc, cx, cy, s, angle, build, 0.55)


def clothes_sock(doc, cx, cy, s, c, angle=0):
    lw = THIN / s * 1.2

    def build():
        d = ("M-0.22 -0.7 L0.22 -0.7 L0.24 0.22 Q0.3 0.62 -0.05 0.64"
             " L-0.62 0.6 Q-0.86 0.32 -0.5 0.2 L-0.22 0.14 Z")
        doc.paint(path(d), c["sock"], c["sock_shade"],
                  shade_shape=path("M-0.9 0.42 L0.4 0.42 L0.4 0.8 L-0.9 0.8 Z"),
                  lw=lw)
        for y in (-0.5, -0.3):
            doc.add(rect(-0.22, y, 0.45, 0.1).el(fill=c["sock_stripe"]))
        doc.add(path("M-0.22 -0.7 L0.22 -0.7").el(
            fill="none", stroke=OUTLINE, stroke_width=lw))
    flat_on_floor(doc, cx, cy, s, angle, build, 0.6)


def desk(doc, c, wx0, wx1, d0, d1):
    top = 396.0
    floor_shadow(doc, *P((wx0 + wx1) / 2, WALL_Y, (d0 + d1) / 2), 110, 16)
    # legs and a drawer block on the right
    for wx in (wx0 + 6,):
        for d in (d1 - 0.01,):
            x, y = P(wx, top + 14, d)
            doc.paint(rect(x - 7, y, 14, P(wx, WALL_Y, d)[1] - y, 3),
                      c["desk_shade"], lw=THIN)
    box(doc, wx1 - 56, wx1, top + 14, WALL_Y, d0 + 0.01, d1 - 0.01, c["desk"],
        c["desk_shade"], c["desk"])
    dx0, dy0 = P(wx1 - 50, top + 30, d1 - 0.01)
    dx1, dy1 = P(wx1 - 6, top + 30, d1 - 0.01)
    for i in range(2):
        y = dy0 + i * 30
        doc.paint(rect(dx0, y, dx1 - dx0, 24, 3), c["desk_shade"], lw=2)
        doc.fill(rect((dx0 + dx1) / 2 - 7, y + 9, 14, 5, 2), OUTLINE)
    box(doc, wx0, wx1, top, top + 14, d0, d1, c["desk_top"], c["desk_shade"],
        c["desk_top"])
    return top


def lamp(doc, c, bx, by):
    """A desk lamp standing at (bx, by), its head bent over the desk."""
    hx, hy = bx + 30, by - 96
    for r, o in ((170, 0.06), (120, 0.08), (78, 0.1), (44, 0.14)):
        doc.fill(circle(hx + 10, hy + 14, r), c["glow"], opacity=o)
    doc.fill(ellipse(hx + 30, by - 2, 70, 14), c["glow"], opacity=0.25)
    doc.paint(ellipse(bx, by - 4, 24, 8), c["lamp"], c["lamp_shade"], off=(0, -3))
    arm = [(bx, by - 8), (bx - 14, by - 62), (hx - 6, hy - 10)]
    doc.line(arm, lw=LW + 5)
    doc.line(arm, lw=5, stroke=c["lamp"])
    doc.paint(circle(bx - 14, by - 62, 6), c["lamp_shade"], lw=2)
    doc.group("rotate(28 %s %s)" % (num(hx), num(hy)), lambda: (
        doc.paint(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            num(hx - 12), num(hy - 22), num(hx), num(hy - 32), num(hx + 12),
            num(hy - 22), num(hx + 26), num(hy + 12), num(hx), num(hy + 20),
            num(hx - 26), num(hy + 12))), c["lamp"], c["lamp_shade"], off=(-5, 0)),
        doc.paint(ellipse(hx, hy + 13, 25, 7), c["bulb"], lw=THIN)))


def laptop(doc, c, x, y, w):
    h = w * 0.62
    doc.fill(rect(x - 10, y - h - 24, w + 20, h + 30, 10), c["screen"], opacity=0.15)
    doc.paint(rect(x, y - h - 8, w, h, 6), c["laptop"], c["laptop_shade"],
              off=(-4, 0))
    doc.fill(rect(x + 6, y - h - 2, w - 12, h - 12, 3), c["screen"])
    for i, lw_ in enumerate((0.6, 0.4, 0.7)):
        doc.fill(rect(x + 12, y - h + 6 + i * 10, (w - 24) * lw_, 4, 2), "#ffffff",
                 opacity=0.6)
    doc.paint(poly([(x - 10, y - 8), (x + w + 10, y - 8), (x + w + 16, y),
                    (x - 16, y)]), c["laptop_shade"], lw=THIN)


def skull_poster(c):
    def draw(doc):
        doc.paint(rect(-4, 108, 130, 60), c["poster_shade"], lw=0)
        doc.paint(path("M30 60 C30 28 92 28 92 60 C92 74 86 80 80 84 L80 96"
                       " L42 96 L42 84 C36 80 30 74 30 60 Z"),
                  c["skull"], "#cfc6b5", off=(-5, -2), lw=THIN)
        for ex in (48, 74):
            doc.fill(ellipse(ex, 64, 9, 10), c["poster_shade"])
        doc.fill(poly([(61, 72), (56, 82), (66, 82)]), c["poster_shade"])
        for tx in (50, 58, 66, 74):
            doc.line([(tx, 88), (tx, 96)], lw=2)
        doc.paint(poly([(98, 8), (80, 40), (92, 40), (82, 66), (110, 30),
                        (98, 30), (108, 8)]), c["bolt"], lw=THIN)
        doc.paint(poly([(14, 100), (4, 118), (12, 118), (6, 134), (24, 112),
                        (16, 112), (22, 100)]), c["bolt"], lw=2)
    return draw


def teen_bedroom():
    c = dict(TEEN)
    c["sheet"], c["sheet_shade"] = "#7f7aa8", "#6a6593"
    c["bed_frame"], c["bed_frame_shade"] = "#2b2945", "#211f38"
    c["blanket"], c["blanket_shade"] = c["bed"], c["bed_shade"]
    doc = new_room()

    def wall_art():
        x = CORNER_X + 30
        while x < W:
            doc.fill(rect(x, 0, 26, WALL_Y), c["wall_dot"], opacity=0.55)
            x += 92

    shell(doc, c, wall_art, None, board=44, seed=31)

    def sky():
        doc.fill(circle(210, 290, 150), c["sky_far"])
        moon(doc, 244, 150, 28, c["moon"], "#d9d2a0")
        for x, y, r in ((160, 130, 3), (190, 220, 2.5), (268, 226, 2.5),
                        (150, 180, 2), (280, 110, 2)):
            doc.fill(circle(x, y, r), c["star"])
        star(doc, 176, 150, 7, c["star"], None, lw=0)
        for x, w_, h_ in ((136, 40, 70), (178, 34, 46), (216, 46, 84),
                          (264, 40, 56)):
            doc.fill(rect(x, 300 - h_, w_, h_), "#141735")
            for wy in range(int(300 - h_ + 10), 290, 16):
                doc.fill(rect(x + 8, wy, 7, 7), "#f7d774", opacity=0.8)
    window(doc, 130, 100, 160, 186, c, sky)

    poster(doc, 414, 178, 122, 160, 3, c["poster"], skull_poster(c),
           border="#e8e4f0", tape="#b9b4d6")
    string_lights(doc, CORNER_X + 4, 812, 28, 52, c["fairy_wire"], c["fairy"], 17)

    top = desk(doc, c, 540, 690, 0.0, 0.2)
    lx, ly = P(560, top, 0.06)
    lamp(doc, c, lx, ly)
    laptop(doc, c, P(610, top, 0.09)[0], P(610, top, 0.09)[1], 62)
    mx, my = P(672, top, 0.12)
    doc.paint(rect(mx - 10, my - 24, 20, 24, 4), c["mug"], lw=THIN)
    doc.line([(mx + 10, my - 18), (mx + 17, my - 14), (mx + 10, my - 6)], lw=THIN)
    # books piled on the floor by the desk
    bx, by = P(520, WALL_Y, 0.12)
    for i, col in enumerate(c["book"][:3]):
        doc.paint(rect(bx - 28 + i * 3, by - 12 - i * 12, 56 - i * 6, 12, 3), col,
                  lw=THIN)

    bed(doc, c, 740, 940, 0.42, mattress=412.0, unmade=True)

    rug(doc, 404, 640, 290, 78, c["rug"], c["rug_shade"])
    clothes_shirt(doc, 168, 712, 92, c["shirt"], c["shirt_shade"], angle=-12)
    clothes_jeans(doc, 664, 712, 90, c["jeans"], c["jeans_shade"], angle=-70)
    clothes_sock(doc, 150, 566, 40, c, angle=-60)
    clothes_sock(doc, 610, 560, 34, c, angle=40)
    return doc

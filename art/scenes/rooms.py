"""The three rooms: the baby's nursery, the tween's and the teen's bedrooms."""

import math

from palette import CHEEK, OUTLINE
from room_kit import (BAR_X, CORNER_X, LW, THIN, VPX, WALL_Y, H, P, W,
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
    d = ("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 1 %s %s Z"
         % (num(cx + r * 0.2), num(cy - r * 0.98), num(r), num(r),
            num(cx + r * 0.2), num(cy + r * 0.98), num(r * 0.78), num(r * 0.78),
            num(cx + r * 0.2), num(cy - r * 0.98)))
    doc.paint(path(d), fill, shade, off=(-r * 0.1, -r * 0.12), lw=lw)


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
    mobile(doc, c, 706, 30)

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
    wx0, wx1 = 560.0, 770.0
    d0, d1 = 0.02, 0.2
    rail, mattress = 312.0, 420.0
    foot = WALL_Y
    wood, shade = c["crib"], c["crib_shade"]
    floor_shadow(doc, *P((wx0 + wx1) / 2, foot, (d0 + d1) / 2), 170, 22)
    # far long side: top rail only shows above the bedding
    back_l, back_r = P(wx0, rail, d0), P(wx1, rail, d0)
    doc.paint(rect(back_l[0], back_l[1], back_r[0] - back_l[0], 12, 5), wood,
              lw=THIN)
    for i in range(1, 12):
        x = back_l[0] + (back_r[0] - back_l[0]) * i / 12.0
        doc.paint(rect(x - 4, back_l[1] + 10, 8, 60), shade, lw=2)
    # bedding: the mattress top between the two long sides
    bed = [P(wx0, mattress, d0), P(wx1, mattress, d0), P(wx1, mattress, d1),
           P(wx0, mattress, d1)]
    doc.paint(rounded_poly(bed, 8), c["sheet"], lw=THIN)
    plush_bunny(doc, P(wx1 - 40, mattress, 0.08)[0], P(wx1, mattress, 0.1)[1],
                30, c)
    # blanket folded over the front edge
    bl = [P(wx0 + 20, mattress - 6, d0 + 0.06), P(wx1 - 90, mattress - 6, d0 + 0.06),
          P(wx1 - 90, mattress + 30, d1), P(wx0 + 20, mattress + 30, d1)]
    doc.paint(rounded_poly(bl, 10), c["heart"], c["heart_shade"],
              off=(0, -8), lw=THIN)
    # near end (left), seen from the side: a solid panel with an arched top
    e0t, e1t = P(wx0, rail - 24, d0), P(wx0, rail - 24, d1)
    e1b, e0b = P(wx0, foot - 30, d1), P(wx0, foot - 30, d0)
    doc.paint(path("M%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        num(e0t[0]), num(e0t[1] + 18), num((e0t[0] + e1t[0]) / 2),
        num(min(e0t[1], e1t[1]) - 26), num(e1t[0]), num(e1t[1] + 18),
        num(e1b[0]), num(e1b[1]), num(e0b[0]), num(e0b[1]))), shade, lw=LW)
    hx, hy = ((e0t[0] + e1t[0]) / 2, (e0t[1] + e1b[1]) / 2 - 12)
    heart(doc, hx, hy, 14, c["heart"], c["heart_shade"])
    # near long side: slats between two rails, posts with round knobs
    fl, fr = P(wx0, rail, d1), P(wx1, rail, d1)
    low = P(wx0, foot - 34, d1)[1]
    bottom = P(wx0, foot, d1)[1]
    n = 13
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
    bx = P(wx0, rail, d0)[0]
    doc.paint(rect(bx - 8, P(wx0, rail - 24, d0)[1], 16,
                   P(wx0, foot, d0)[1] - P(wx0, rail - 24, d0)[1], 6),
              shade, lw=THIN)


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

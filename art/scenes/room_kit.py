# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The shared geometry and furniture of the three rooms.

Every room is the same box seen from the same place: a back wall facing
the viewer, a narrow left wall, and a wooden floor in one-point
perspective. A point is given in back-wall coordinates (wx, wy: where it
would be on the back wall, in window pixels) and a depth d (0 on the back
wall, growing toward the viewer); P() projects it onto the window.
The child walks on the floor in front of the back wall (its feet reach up
to about y 540), so everything standing at depth below 0.3 stays behind it.
"""

import math

from svgkit import circle, ellipse, num, path, poly, rect, rounded_poly, smooth_d

W, H = 1024, 768
VPX, VPY = 470.0, 340.0     # vanishing point: the eye height of a small child
WALL_Y = 478.0              # back wall meets the floor
CORNER_X = 90.0             # back wall meets the left wall
BAR_X = 819                 # the item bar covers x from here to the right edge
LW = 4                      # outline width of room furniture
THIN = 3


def P(wx, wy, d):
    k = 1.0 / (1.0 - d)
    return (VPX + (wx - VPX) * k, VPY + (wy - VPY) * k)


def depth_at(y):
    """Depth of the floor point shown at window height y."""
    return 1.0 - (WALL_Y - VPY) / (y - VPY)


def wall_x_at(x, y):
    """Back-wall x of the floor point shown at (x, y)."""
    k = (y - VPY) / (WALL_Y - VPY)
    return VPX + (x - VPX) / k


def left_wall_floor_y():
    k = VPX / (VPX - CORNER_X)
    return VPY + (WALL_Y - VPY) * k


def left_wall_band(y0, y1):
    """The strip of the left wall between back-wall heights y0 and y1."""
    d = 1.0 - (VPX - CORNER_X) / VPX + 0.02  # reaches past x = 0
    return poly([P(CORNER_X, y0, 0), P(CORNER_X, y0, d), P(CORNER_X, y1, d),
                 P(CORNER_X, y1, 0)])


class Lcg:
    """A tiny deterministic random source for scattering details."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0

    def between(self, lo, hi):
        return lo + (hi - lo) * self.next()


def shell(doc, c, wall_art=None, left_art=None, board=40, seed=7):
    """Back wall, left wall, skirting and the plank floor."""
    yl = left_wall_floor_y()
    doc.fill(rect(CORNER_X, 0, W - CORNER_X, WALL_Y), c["wall"])
    if wall_art:
        wall_art()
    left = poly([(0, -10), (CORNER_X, -10), (CORNER_X, WALL_Y), (0, yl)])
    doc.fill(left, c["wall_shade"])
    if left_art:
        doc.clipped(left, left_art)

    floor = poly([(0, yl), (CORNER_X, WALL_Y), (W, WALL_Y), (W, H), (0, H)])
    doc.fill(floor, c["floor"])

    def planks():
        # a soft shadow where the floor meets the walls
        doc.fill(poly([(0, yl), (CORNER_X, WALL_Y), (W, WALL_Y), (W, WALL_Y + 9),
                       (CORNER_X + 6, WALL_Y + 9), (0, yl + 12)]),
                 c["floor_shade"])
        d_end = depth_at(H + 2)
        wx = CORNER_X - board
        lines = []
        while wx < W + board:
            lines.append(wx)
            wx += board
        for wx in lines:
            doc.line([P(wx, WALL_Y, 0), P(wx, WALL_Y, d_end)], lw=2.5,
                     stroke=c["floor_line"])
        rnd = Lcg(seed)
        for a, b in zip(lines, lines[1:]):
            d = rnd.between(0.0, 0.2)
            while d < d_end:
                doc.line([P(a, WALL_Y, d), P(b, WALL_Y, d)], lw=2.5,
                         stroke=c["floor_line"])
                d += rnd.between(0.17, 0.26)
    doc.clipped(floor, planks)

    # skirting boards
    doc.paint(rect(CORNER_X, WALL_Y - 16, W - CORNER_X + 10, 16),
              c["skirting"], lw=THIN)
    doc.paint(left_wall_band(WALL_Y - 16, WALL_Y), c["skirting_shade"], lw=THIN)
    doc.line([(CORNER_X, -5), (CORNER_X, WALL_Y)], lw=THIN)
    doc.line([(CORNER_X, WALL_Y), (0, yl)], lw=THIN)


def dots(doc, x0, y0, x1, y1, step, r, colour):
    row = 0
    y = y0
    while y < y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1:
            doc.fill(circle(x, y, r), colour)
            x += step
        y += step * 0.8
        row += 1


def window(doc, x, y, w, h, c, scenery, curtains=True):
    """A window on the back wall with a sill and tied-back curtains."""
    doc.paint(rect(x - 10, y - 10, w + 20, h + 20, 10), c["frame"],
              c["frame_shade"], off=5, lw=LW)
    pane = rect(x + 4, y + 4, w - 8, h - 8, 4)
    doc.fill(pane, c["sky"])
    doc.clipped(pane, scenery)
    doc.add(pane.el(fill="none", stroke="#2b1d1a", stroke_width=THIN))
    doc.paint(rect(x + w / 2 - 5, y + 2, 10, h - 4), c["frame"], lw=THIN)
    doc.paint(rect(x + 2, y + h * 0.45 - 5, w - 4, 10), c["frame"], lw=THIN)
    doc.paint(rect(x - 22, y + h + 6, w + 44, 16, 5), c["frame"],
              c["frame_shade"], off=4, lw=LW)
    if curtains:
        rod_y = y - 24
        doc.paint(rect(x - 50, rod_y - 4, w + 100, 8, 4), c["frame_shade"],
                  lw=THIN)
        doc.paint(circle(x - 52, rod_y, 9), c["frame"], lw=THIN)
        doc.paint(circle(x + w + 52, rod_y, 9), c["frame"], lw=THIN)
        for side in (-1, 1):
            curtain(doc, x, y, w, h, side, c)


def curtain(doc, x, y, w, h, side, c):
    """One curtain, gathered by a tie; side -1 is the left one."""
    top = y - 22
    bottom = y + h + 34
    tie_y = y + h * 0.6
    if side < 0:
        outer, inner, tie_x = x - 44, x + w * 0.24, x + 8
    else:
        outer, inner, tie_x = x + w + 44, x + w * 0.76, x + w - 8
    d = (
        "M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s"
        " Q%s %s %s %s Q%s %s %s %s C%s %s %s %s %s %s Z"
        % (num(outer), num(top), num(inner), num(top),
           num(inner), num(top + h * 0.3), num(tie_x), num(tie_y - 40),
           num(tie_x), num(tie_y),
           num(tie_x + side * 6), num(tie_y + 40), num(tie_x - side * 14),
           num(bottom - 30), num(tie_x - side * 8), num(bottom),
           num((tie_x + outer) / 2), num(bottom + 10), num((tie_x + outer) / 2),
           num(bottom - 2),
           num(outer + (tie_x - outer) * 0.1), num(bottom + 6), num(outer),
           num(bottom),
           num(outer - side * 4), num(tie_y), num(outer), num(top + 60),
           num(outer), num(top)))
    shape = path(d)
    fold = (outer + tie_x) / 2
    shade = path("M%s %s L%s %s L%s %s L%s %s Z" % (
        num(outer), num(top - 5), num(outer + (fold - outer) * 0.45), num(top - 5),
        num(outer + (fold - outer) * 0.5), num(bottom + 20), num(outer),
        num(bottom + 20)))
    doc.paint(shape, c["curtain"], c["curtain_shade"], shade_shape=shade, lw=LW)
    for t in (0.35, 0.7):
        fx = outer + (tie_x - outer) * t
        doc.line([(fx, top + 14), (fx + side * 4, tie_y - 40 * (1 - t)),
                  (fx + (tie_x - fx) * 0.5, tie_y)],
                 lw=2.5, stroke=c["curtain_shade"], smooth=True)
    doc.paint(rect(tie_x - 16, tie_y - 6, 32, 12, 6), c["curtain_shade"],
              lw=THIN)


def cloud(doc, cx, cy, s, fill, shade=None, lw=THIN):
    """A cartoon cloud about 2.6 s wide."""
    parts = [ellipse(cx, cy + s * 0.2, s * 1.3, s * 0.42),
             circle(cx - s * 0.55, cy, s * 0.45),
             circle(cx + s * 0.15, cy - s * 0.2, s * 0.6),
             circle(cx + s * 0.8, cy + s * 0.05, s * 0.4)]
    doc.blob(parts, fill, shade, off=(0, s * 0.2), lw=lw)


def poster(doc, cx, cy, w, h, angle, bg, content, border="#ffffff",
           tape="#fff6d0"):
    """A poster taped to the wall; content() draws in 0..w, 0..h."""
    def build():
        doc.paint(rect(-w / 2 - 8, -h / 2 - 8, w + 16, h + 16, 3), border,
                  "#00000022", off=(-4, -5), lw=LW)
        inner = rect(-w / 2, -h / 2, w, h)
        doc.fill(inner, bg)
        doc.clipped(inner, lambda: doc.group(
            "translate(%s,%s)" % (num(-w / 2), num(-h / 2)), lambda: content(doc)))
        doc.add(inner.el(fill="none", stroke="#2b1d1a", stroke_width=2))
        for tx in (-w / 2, w / 2):
            doc.group("translate(%s,%s) rotate(%s)" % (
                num(tx), num(-h / 2 - 6), num(-30 if tx < 0 else 30)),
                lambda: doc.fill(rect(-14, -7, 28, 14), tape, opacity=0.85))
    doc.group("translate(%s,%s) rotate(%s)" % (num(cx), num(cy), num(angle)),
              build)


def rug(doc, cx, cy, rx, ry, colours, shade, lw=LW, scallop=False):
    """A round rug lying on the floor (an ellipse) with coloured rings."""
    doc.fill(ellipse(cx, cy + 7, rx, ry), shade)
    outer = ellipse(cx, cy, rx, ry)
    if scallop:
        n = 34
        pts_ = []
        for i in range(n * 2):
            a = math.pi * i / n
            r = 1.0 if i % 2 == 0 else 0.955
            pts_.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
        outer = path(smooth_d(pts_, closed=True))
        doc.add(path(smooth_d([(x, y + 7) for x, y in pts_], closed=True))
                .el(fill=shade, stroke="#2b1d1a", stroke_width=lw))
    doc.paint(outer, colours[0], lw=lw)
    for i, col in enumerate(colours[1:], 1):
        f = 1.0 - 0.22 * i
        doc.paint(ellipse(cx, cy, rx * f, ry * f), col, lw=2.5)


def box_faces(wx0, wx1, top, bottom, d0, d1):
    """Faces of an upright box: front (at d1), top, and the side facing
    the middle of the room. Heights are back-wall y values."""
    front = [P(wx0, top, d1), P(wx1, top, d1), P(wx1, bottom, d1),
             P(wx0, bottom, d1)]
    top_face = [P(wx0, top, d0), P(wx1, top, d0), P(wx1, top, d1),
                P(wx0, top, d1)]
    if wx0 > VPX:
        side = [P(wx0, top, d0), P(wx0, top, d1), P(wx0, bottom, d1),
                P(wx0, bottom, d0)]
    elif wx1 < VPX:
        side = [P(wx1, top, d0), P(wx1, top, d1), P(wx1, bottom, d1),
                P(wx1, bottom, d0)]
    else:
        side = None
    return {"front": front, "top": top_face, "side": side}


def box(doc, wx0, wx1, top, bottom, d0, d1, front, side, top_fill, r=4,
        lw=LW):
    f = box_faces(wx0, wx1, top, bottom, d0, d1)
    if f["side"]:
        doc.paint(rounded_poly(f["side"], r), side, lw=lw)
    if top < VPY:
        pass  # top face is above the eye and hidden
    else:
        doc.paint(rounded_poly(f["top"], r), top_fill, lw=lw)
    doc.paint(rounded_poly(f["front"], r), front, lw=lw)
    return f


def floor_shadow(doc, cx, cy, rx, ry, opacity=0.18):
    doc.fill(ellipse(cx, cy, rx, ry), "#2b1d1a", opacity=opacity)


def shelf(doc, x, y, w, c, depth=14):
    """A wall shelf: plank with two brackets; returns the top y."""
    for bx in (x + 18, x + w - 30):
        doc.paint(poly([(bx, y + 8), (bx + 12, y + 8), (bx + 12, y + 36)]),
                  c["shelf_shade"], lw=THIN)
    doc.paint(rect(x, y, w, depth, 4), c["shelf"], c["shelf_shade"], off=(0, 4),
              lw=LW)
    return y


def books(doc, x, y, colours, heights, widths=None, lean_last=True):
    """Books standing on a shelf whose top is at y; returns the x after."""
    widths = widths or [16] * len(heights)
    for i, (col, hh, ww) in enumerate(zip(colours, heights, widths)):
        if lean_last and i == len(heights) - 1:
            doc.group("rotate(14 %s %s)" % (num(x), num(y)), lambda: (
                doc.paint(rect(x, y - hh, ww, hh, 2), col, lw=THIN),
                doc.line([(x + 3, y - hh + 8), (x + ww - 3, y - hh + 8)], lw=2)))
            x += ww + 6
            continue
        doc.paint(rect(x, y - hh, ww, hh, 2), col, lw=THIN)
        doc.line([(x + 3, y - hh + 8), (x + ww - 3, y - hh + 8)], lw=2)
        x += ww + 1
    return x


def string_lights(doc, x0, x1, y, sag, wire, colours, n):
    pts_ = []
    for i in range(41):
        t = i / 40.0
        pts_.append((x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)))
    doc.line(pts_, lw=2.5, stroke=wire, smooth=True)
    for i in range(n):
        t = (i + 0.5) / n
        bx = x0 + (x1 - x0) * t
        by = y + sag * 4 * t * (1 - t)
        col = colours[i % len(colours)]
        doc.fill(circle(bx, by + 9, 16), col, opacity=0.18)
        doc.paint(rect(bx - 3, by - 1, 6, 6, 1), wire, lw=0)
        doc.paint(ellipse(bx, by + 10, 5.5, 7.5), col, lw=2)


def bunting(doc, x0, x1, y, sag, colours, n, size=30):
    pts_ = []
    for i in range(41):
        t = i / 40.0
        pts_.append((x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)))
    doc.line(pts_, lw=2.5, stroke="#b49a8a", smooth=True)
    for i in range(n):
        t = (i + 0.5) / n
        bx = x0 + (x1 - x0) * t
        by = y + sag * 4 * t * (1 - t)
        slope = sag * 4 * (1 - 2 * t) / (x1 - x0)
        a = math.degrees(math.atan(slope))
        col = colours[i % len(colours)]
        doc.group("translate(%s,%s) rotate(%s)" % (num(bx), num(by), num(a)),
                  lambda col=col: doc.paint(
                      rounded_poly([(-size / 2, 0), (size / 2, 0), (0, size * 1.2)],
                                   4), col, lw=THIN))

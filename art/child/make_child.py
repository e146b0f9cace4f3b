#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Generator of the child's 42 pictures (baby, tween, teen, monster parts).

Run from art/:  /usr/bin/python3 child/make_child.py svg
Writes one editable SVG per picture into art/svg/<name>.svg (512 x 512,
transparent). render.sh turns them into images/<name>.png.

Every picture is built from the shape functions below and the colours of
palette.py, so a change of a head, a colour or a limb reaches every picture
that shows it. Output is deterministic.

Coordinates are SVG pixels of the 512 x 512 square, y down. How the game
places the squares (in units of the child's square, y up, body centre at 0):
  body        centred on (0, 0)
  baby face   centred on (0, 0.5), size 1
  tween face  centred on (0, 0.6), size 1
  teen face   centred on (0.0255, 0.595), size 0.85
  monster head  the face's place, 0.6 of the face's size
  tails       (+-0.5, 0), tentacles (0.5, 0.4) and (-0.5, 0.2)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
sys.path.insert(0, ART)

import palette as P  # noqa: E402

W = 512
C = 256  # centre of the square
LW = P.LINE
LT = P.LINE_THIN


# ---------------------------------------------------------------- paths --

def num(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pt(p):
    return num(p[0]) + "," + num(p[1])


def smooth(pts, closed=True, tension=1.0):
    """Catmull-Rom curve through pts as cubic Beziers.

    A point given as (x, y, True) is a corner: the curve arrives and leaves
    it with no tangent, which makes the tips of hair tufts, horns and claws.
    """
    P_ = [(p[0], p[1]) for p in pts]
    corner = [len(p) > 2 and p[2] for p in pts]
    n = len(P_)

    def tan(i):
        if corner[i]:
            return (0.0, 0.0)
        if closed:
            a, b = P_[(i - 1) % n], P_[(i + 1) % n]
        else:
            a = P_[max(i - 1, 0)]
            b = P_[min(i + 1, n - 1)]
        return ((b[0] - a[0]) * tension / 6.0, (b[1] - a[1]) * tension / 6.0)

    d = ["M" + pt(P_[0])]
    last = n if closed else n - 1
    for i in range(last):
        j = (i + 1) % n
        t1, t2 = tan(i), tan(j)
        c1 = (P_[i][0] + t1[0], P_[i][1] + t1[1])
        c2 = (P_[j][0] - t2[0], P_[j][1] - t2[1])
        d.append("C" + pt(c1) + " " + pt(c2) + " " + pt(P_[j]))
    if closed:
        d.append("Z")
    return "".join(d)


def ellipse(cx, cy, rx, ry=None, rot=0.0):
    """Closed ellipse path (optionally turned by rot degrees)."""
    ry = rx if ry is None else ry
    k = 0.5523
    pts = [(rx, 0), (rx, ry * k), (rx * k, ry), (0, ry), (-rx * k, ry),
           (-rx, ry * k), (-rx, 0), (-rx, -ry * k), (-rx * k, -ry), (0, -ry),
           (rx * k, -ry), (rx, -ry * k), (rx, 0)]
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)
    q = [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]
    d = "M" + pt(q[0])
    for i in range(4):
        d += "C" + pt(q[3 * i + 1]) + " " + pt(q[3 * i + 2]) + " " + pt(q[3 * i + 3])
    return d + "Z"


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(pts, closed=True):
    d = "M" + " L".join(pt(p) for p in pts)
    return d + ("Z" if closed else "")


def capsule(a, b, ra, rb):
    """Limb from a (radius ra) to b (radius rb) with round ends."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1.0
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    pts = []
    for i in range(9):  # half circle around b
        t = -math.pi / 2 + math.pi * i / 8
        c, s = math.cos(t), math.sin(t)
        pts.append((b[0] + rb * (ux * c - nx * s), b[1] + rb * (uy * c - ny * s)))
    for i in range(9):  # half circle around a
        t = math.pi / 2 + math.pi * i / 8
        c, s = math.cos(t), math.sin(t)
        pts.append((a[0] + ra * (ux * c - nx * s), a[1] + ra * (uy * c - ny * s)))
    return smooth(pts, True, 1.0)


def sleeve_shape(a, b, ra, rb):
    """Tube from a (round end, radius ra) to b (flat hem, half width rb):
    sleeves and shorts legs."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1.0
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    pts = [(b[0] + nx * rb, b[1] + ny * rb, True), (b[0] + ux * 3, b[1] + uy * 3),
           (b[0] - nx * rb, b[1] - ny * rb, True)]
    for i in range(1, 8):  # round end around a
        t = math.pi / 2 + math.pi * i / 8
        c, s_ = math.cos(t), math.sin(t)
        pts.append((a[0] + ra * (ux * c - nx * s_), a[1] + ra * (uy * c - ny * s_)))
    return smooth(pts)


def rot(p, ang, about=(0.0, 0.0)):
    a = math.radians(ang)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a),
            about[1] + x * math.sin(a) + y * math.cos(a))


class Pic:
    """One SVG picture under construction."""

    def __init__(self, name):
        self.name = name
        self.defs = []
        self.out = []
        self.n = 0
        self.collect = None  # when a list, part() records its outlines here

    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def raw(self, s):
        self.out.append(s)

    def fill(self, d, col, extra=""):
        self.out.append('<path d="%s" fill="%s"%s/>' % (d, col, extra))

    def line(self, d, col=P.OUTLINE, w=LW, extra=""):
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                        'stroke-linecap="round" stroke-linejoin="round"%s/>'
                        % (d, col, num(w), extra))

    def outline(self, d, w=LW):
        self.line(d, P.OUTLINE, w)

    def stroke_shape(self, d, col, w, ow=LW):
        """A thick stroked line drawn with its own dark outline around it."""
        self.line(d, P.OUTLINE, w + 2 * ow)
        self.line(d, col, w)

    def begin_clip(self, d):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        self.out.append('<g clip-path="url(#%s)">' % cid)

    def end(self):
        self.out.append("</g>")

    def begin(self, transform):
        self.out.append('<g transform="%s">' % transform)

    def part(self, d, col, shade=None, light=(-12, -14), inner=None, w=LW):
        """Flat fill, one shade tone on the side away from the light, outline.

        The shade is the shape's own fill seen through a copy of it shifted
        towards the light (upper left), so it hugs the lower right edge.
        inner(pic) may draw more inside the shape (stripes, patterns).
        """
        if self.collect is not None:
            self.collect.append(d)
        if shade or inner:
            self.begin_clip(d)
            if shade:
                self.fill(d, shade)
                self.fill(d, col, ' transform="translate(%s,%s)"'
                          % (num(light[0]), num(light[1])))
            else:
                self.fill(d, col)
            if inner:
                inner(self)
            self.end()
        else:
            self.fill(d, col)
        if w:
            self.outline(d, w)

    def dim(self, paths, opacity=0.22):
        """Darken the union of paths: the far limb, a step away from the light."""
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>'
                         % (cid, "".join('<path d="%s"/>' % d for d in paths)))
        self.out.append('<rect width="512" height="512" fill="%s" opacity="%s" clip-path="url(#%s)"/>'
                        % (P.OUTLINE, num(opacity), cid))

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" '
                'viewBox="0 0 512 512">\n')
        body = ""
        if self.defs:
            body += "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n"
        body += "\n".join(self.out) + "\n"
        return head + "<!-- %s: generated by art/child/make_child.py -->\n" % self.name + body + "</svg>\n"


# ================================================================= FACES ==
# Shared features. Positions are given per stage by a small dict (geometry),
# the expression by keyword names.

def eye_open(p, cx, cy, rx, ry, look=(0, 0)):
    """Big dark eye with an iris glint and two highlights."""
    d = ellipse(cx, cy, rx, ry)

    def inner(q):
        q.fill(ellipse(cx + look[0], cy + ry * 0.55 + look[1], rx * 0.8, ry * 0.55), P.EYE_IRIS)
        q.fill(ellipse(cx + look[0], cy + ry * 0.1 + look[1], rx * 0.62, ry * 0.66), P.EYE)
    p.part(d, P.EYE, inner=inner, w=LW)
    p.fill(ellipse(cx - rx * 0.32 + look[0], cy - ry * 0.36 + look[1], rx * 0.36, ry * 0.3), P.EYE_LIGHT)
    p.fill(circle(cx + rx * 0.34 + look[0], cy + ry * 0.3 + look[1], rx * 0.16), P.EYE_LIGHT)


def eye_wide(p, cx, cy, rx, ry):
    """Shocked eye: white with a small pupil."""
    p.part(ellipse(cx, cy, rx, ry), P.EYE_WHITE, shade=P.EYE_WHITE_SHADE, light=(-5, -7))
    p.fill(circle(cx, cy + 2, rx * 0.42), P.EYE)
    p.fill(circle(cx - rx * 0.15, cy - ry * 0.1, rx * 0.14), P.EYE_LIGHT)


def eye_lidded(p, cx, cy, rx, ry, side, lid=0.45, tilt=18):
    """Eye with the upper lid lowered (evil, frustrated, bored).

    side: -1 for the eye on the picture's left, +1 for the right; the lid
    slopes down towards the nose by tilt degrees.
    """
    d = ellipse(cx, cy, rx, ry)
    lidy = cy - ry + 2 * ry * lid
    t = math.tan(math.radians(tilt)) * rx * 1.3
    lid_pts = [(cx - rx * 1.4, lidy + side * t), (cx + rx * 1.4, lidy - side * t)]
    lid_poly = poly([(cx - rx * 1.5, cy - ry * 2), (cx + rx * 1.5, cy - ry * 2),
                     lid_pts[1], lid_pts[0]])

    def inner(q):
        q.fill(ellipse(cx, cy + ry * 0.55, rx * 0.8, ry * 0.55), P.EYE_IRIS)
        q.fill(ellipse(cx, cy + ry * 0.1, rx * 0.62, ry * 0.66), P.EYE)
        q.fill(circle(cx + rx * 0.3, cy + ry * 0.35, rx * 0.18), P.EYE_LIGHT)
        q.fill(lid_poly, P.SKIN)
    p.begin_clip(d)
    inner(p)
    p.end()
    # outline of the visible part: clip the eye outline by the area below the lid
    below = poly([lid_pts[0], lid_pts[1], (cx + rx * 1.5, cy + ry * 2), (cx - rx * 1.5, cy + ry * 2)])
    p.begin_clip(below)
    p.outline(d)
    p.end()
    p.begin_clip(d)
    p.line(poly(lid_pts, closed=False), P.OUTLINE, LW + 1)
    p.end()


def eye_closed_down(p, cx, cy, rx, lashes=True):
    """Sleeping eye: a soft downward arc with two lashes."""
    d = "M%s Q%s %s" % (pt((cx - rx, cy - 4)), pt((cx, cy + rx * 0.75)), pt((cx + rx, cy - 4)))
    p.line(d, P.OUTLINE, LW + 1)
    if lashes:
        for s in (-1, 1):
            a = (cx + s * rx * 0.95, cy - 2)
            p.line("M%s L%s" % (pt(a), pt((a[0] + s * 12, a[1] + 9))), P.OUTLINE, LT)


def eye_happy(p, cx, cy, rx):
    """Smiling closed eye: an upward arc."""
    d = "M%s Q%s %s" % (pt((cx - rx, cy + 8)), pt((cx, cy - rx * 0.95)), pt((cx + rx, cy + 8)))
    p.line(d, P.OUTLINE, LW + 2)


def eye_squeeze(p, cx, cy, rx, side):
    """Squeezed shut crying eye, '>' or '<' pointing to the nose."""
    s = side  # -1 left eye draws '>', +1 right eye draws '<'
    tip = (cx - s * rx * 0.65, cy)
    a = (cx + s * rx * 0.7, cy - rx * 0.55)
    b = (cx + s * rx * 0.7, cy + rx * 0.5)
    d = "M%s Q%s %s Q%s %s" % (pt(a), pt((cx, cy - rx * 0.15)), pt(tip),
                               pt((cx, cy + rx * 0.15)), pt(b))
    p.line(d, P.OUTLINE, LW + 2)


def brow(p, cx, cy, half, ang, col=None, thick=12, arch=4):
    """A short rounded brow stroke centred at (cx, cy) turned by ang."""
    a = rot((cx - half, cy), ang, (cx, cy))
    b = rot((cx + half, cy), ang, (cx, cy))
    m = rot((cx, cy - arch), ang, (cx, cy))
    d = "M%s Q%s %s" % (pt(a), pt(m), pt(b))
    if col is None:
        p.line(d, P.OUTLINE, thick)
    else:
        p.stroke_shape(d, col, thick, 4)


def cheeks(p, pts, rx, ry, col=None, opacity=None):
    for (x, y) in pts:
        extra = ' opacity="%s"' % opacity if opacity else ""
        p.fill(ellipse(x, y, rx, ry), col or P.CHEEK, extra)


def freckles(p, cx, cy, spread):
    for (dx, dy, r) in ((-1.0, 0, 4.2), (-0.62, -0.45, 3.6), (-0.55, 0.4, 3.8),
                        (-0.15, -0.1, 3.4)):
        for s in (-1, 1):
            p.fill(circle(cx + s * (spread * 0.55 + abs(dx) * spread * 0.5), cy + dy * 14, r), P.FRECKLE)


def tear_drop(p, x, y, s=1.0):
    d = smooth([(x, y - 22 * s, True), (x + 12 * s, y), (x, y + 12 * s), (x - 12 * s, y)])
    p.part(d, P.TEAR, shade=P.TEAR_SHADE, light=(-4 * s, -4 * s), w=4)
    p.fill(ellipse(x - 4 * s, y - 2 * s, 3 * s, 5 * s), P.EYE_LIGHT)


def tear_stream(p, top, length, sway, w=18):
    """A tear running down a cheek from top, widening a little."""
    x, y = top
    pts_l = [(x - w * 0.35, y), (x - w * 0.45 + sway * 0.5, y + length * 0.5),
             (x - w * 0.55 + sway, y + length)]
    pts_r = [(x + w * 0.55 + sway, y + length), (x + w * 0.45 + sway * 0.5, y + length * 0.5),
             (x + w * 0.35, y)]
    d = smooth(pts_l + [(x + sway, y + length + w * 0.6)] + pts_r)
    p.part(d, P.TEAR, shade=P.TEAR_SHADE, light=(-5, -3), w=4)
    p.line("M%s Q%s %s" % (pt((x - 2, y + 8)), pt((x - 4 + sway * 0.3, y + length * 0.4)),
                            pt((x - 3 + sway * 0.5, y + length * 0.6))), P.EYE_LIGHT, 4)


# --- mouths -------------------------------------------------------------
# All mouths take the mouth centre (cx, cy) and a size unit u (about the
# half width of a neutral mouth).

def mouth_line(p, cx, cy, u, curve=0.0, tilt=0.0):
    """Closed mouth: a line, curve > 0 smiles, < 0 frowns."""
    a = (cx - u, cy - curve * u * 0.35 - tilt)
    b = (cx + u, cy - curve * u * 0.35 + tilt)
    m = (cx, cy + curve * u * 0.55)
    p.line("M%s Q%s %s" % (pt(a), pt(m), pt(b)), P.OUTLINE, LW + 1)
    if curve > 0.5:  # dimples at the corners
        for s, e in ((-1, a), (1, b)):
            p.line("M%s Q%s %s" % (pt((e[0] - s * 3, e[1] - 9)), pt((e[0] + s * 4, e[1] - 2)),
                                    pt((e[0] - s * 2, e[1] + 7))), P.OUTLINE, LT)


def mouth_open(p, d, teeth_top=None, teeth_bottom=None, tongue=None):
    """Open mouth of outline d with dark inside, optional teeth and tongue."""
    def inner(q):
        if tongue:
            q.fill(tongue, P.TONGUE)
        if teeth_top:
            q.fill(teeth_top, P.TEETH)
        if teeth_bottom:
            q.fill(teeth_bottom, P.TEETH)
    p.part(d, P.MOUTH, inner=inner, w=LW)


def mouth_smile_open(p, cx, cy, u, h=1.0, teeth=True):
    """'D' shaped laughing mouth, flat-ish top, round bottom."""
    top = cy - u * 0.25
    d = smooth([(cx - u * 1.1, top - u * 0.12, True), (cx - u * 0.5, top + u * 0.04),
                (cx + u * 0.5, top + u * 0.04), (cx + u * 1.1, top - u * 0.12, True),
                (cx + u * 0.75, top + u * 0.75 * h), (cx, top + u * 1.15 * h),
                (cx - u * 0.75, top + u * 0.75 * h)])
    tongue = ellipse(cx + u * 0.1, top + u * 1.12 * h, u * 0.62, u * 0.45 * h)
    teeth_d = poly([(cx - u * 1.2, top - u * 0.5), (cx + u * 1.2, top - u * 0.5),
                    (cx + u * 1.2, top + u * 0.22), (cx - u * 1.2, top + u * 0.22)]) if teeth else None
    mouth_open(p, d, teeth_top=teeth_d, tongue=tongue)


def mouth_oval(p, cx, cy, rx, ry, tongue=True, teeth=False):
    d = ellipse(cx, cy, rx, ry)
    tg = ellipse(cx, cy + ry * 0.8, rx * 0.7, ry * 0.45) if tongue else None
    tt = poly([(cx - rx, cy - ry * 1.2), (cx + rx, cy - ry * 1.2),
               (cx + rx, cy - ry * 0.72), (cx - rx, cy - ry * 0.72)]) if teeth else None
    mouth_open(p, d, teeth_top=tt, tongue=tg)


def mouth_frown_open(p, cx, cy, u, h=1.0, wobble=True):
    """Crying mouth: wide, corners pulled down, wobbly top lip."""
    top = [(cx - u * 1.15, cy + u * 0.55 * h, True), (cx - u * 0.6, cy - u * 0.2 * h),
           (cx, cy - u * 0.38 * h), (cx + u * 0.6, cy - u * 0.2 * h),
           (cx + u * 1.15, cy + u * 0.55 * h, True)]
    bottom = [(cx + u * 0.6, cy + u * 0.35 * h), (cx, cy + u * 0.22 * h),
              (cx - u * 0.6, cy + u * 0.35 * h)]
    d = smooth(top + bottom)
    tg = ellipse(cx, cy + u * 0.35 * h, u * 0.55, u * 0.28 * h)
    mouth_open(p, d, tongue=tg)


def mouth_wah(p, cx, cy, u):
    """Bawling mouth: big, wide open, top teeth row, tongue."""
    d = smooth([(cx - u * 1.25, cy - u * 0.55, True), (cx - u * 0.4, cy - u * 0.85),
                (cx + u * 0.4, cy - u * 0.85), (cx + u * 1.25, cy - u * 0.55, True),
                (cx + u * 1.0, cy + u * 0.45), (cx, cy + u * 0.95), (cx - u * 1.0, cy + u * 0.45)])
    tg = ellipse(cx, cy + u * 0.75, u * 0.75, u * 0.45)
    mouth_open(p, d, tongue=tg)


def mouth_grin(p, cx, cy, u, evil=True):
    """Wide toothy grin, one corner higher: mischief."""
    lift = u * 0.3 if evil else 0
    d = smooth([(cx - u * 1.3, cy - u * 0.45 - lift, True), (cx - u * 0.4, cy - u * 0.05),
                (cx + u * 0.5, cy - u * 0.15), (cx + u * 1.3, cy - u * 0.75, True),
                (cx + u * 0.6, cy + u * 0.45), (cx - u * 0.3, cy + u * 0.6),
                (cx - u * 1.0, cy + u * 0.2)])
    teeth = poly([(cx - u * 1.5, cy - u * 1.5), (cx + u * 1.5, cy - u * 1.5),
                  (cx + u * 1.5, cy + u * 0.15), (cx - u * 1.5, cy + u * 0.35)])

    def inner(q):
        q.fill(teeth, P.TEETH)
        for i in range(-2, 3):  # gaps between teeth
            x = cx + i * u * 0.42
            q.line("M%s L%s" % (pt((x, cy - u)), pt((x, cy + u * 0.3))), P.OUTLINE, 3)
    p.part(d, P.MOUTH, inner=inner)
    # corner creases
    p.line("M%s q%s" % (pt((cx + u * 1.3, cy - u * 0.75)), "10,-6"), P.OUTLINE, LT)
    p.line("M%s q%s" % (pt((cx - u * 1.3, cy - u * 0.45 - lift)), "-10,-2"), P.OUTLINE, LT)


def mouth_wavy(p, cx, cy, u):
    """Worried, wobbly closed mouth."""
    d = "M%s C%s %s %s S%s %s" % (pt((cx - u, cy + 4)), pt((cx - u * 0.6, cy - 10)),
                                  pt((cx - u * 0.2, cy - 8)), pt((cx, cy)),
                                  pt((cx + u * 0.6, cy + 10)), pt((cx + u, cy - 3)))
    p.line(d, P.OUTLINE, LW + 1)


def mouth_clench(p, cx, cy, u):
    """Frustrated: clenched teeth in a flat box with a frown."""
    d = smooth([(cx - u * 1.05, cy + u * 0.3, True), (cx - u * 0.5, cy - u * 0.3),
                (cx + u * 0.5, cy - u * 0.3), (cx + u * 1.05, cy + u * 0.3, True),
                (cx + u * 0.5, cy + u * 0.25), (cx - u * 0.5, cy + u * 0.25)])

    def inner(q):
        q.fill(d, P.TEETH)
        q.line("M%s Q%s %s" % (pt((cx - u * 1.1, cy + u * 0.05)), pt((cx, cy - u * 0.12)),
                               pt((cx + u * 1.1, cy + u * 0.05))), P.OUTLINE, 3)
        for i in (-2, -1, 0, 1, 2):
            x = cx + i * u * 0.36
            q.line("M%s L%s" % (pt((x, cy - u)), pt((x, cy + u))), P.OUTLINE, 3)
    p.part(d, P.TEETH, inner=inner)


# ================================================================== BABY ==

BABY_HEAD = dict(cx=C, cy=270, rx=220, ry=210)


def baby_head_shape():
    h = BABY_HEAD
    cx, cy, rx, ry = h["cx"], h["cy"], h["rx"], h["ry"]
    # a baby's head: wide full cheeks, soft chin
    pts = [(cx, cy - ry), (cx + rx * 0.72, cy - ry * 0.72), (cx + rx, cy - ry * 0.02),
           (cx + rx * 0.9, cy + ry * 0.55), (cx + rx * 0.5, cy + ry * 0.92), (cx, cy + ry),
           (cx - rx * 0.5, cy + ry * 0.92), (cx - rx * 0.9, cy + ry * 0.55),
           (cx - rx, cy - ry * 0.02), (cx - rx * 0.72, cy - ry * 0.72)]
    return smooth(pts)


def baby_head(p):
    h = BABY_HEAD
    cx, cy = h["cx"], h["cy"]
    # ears
    for s in (-1, 1):
        ex = cx + s * (h["rx"] - 14)
        d = ellipse(ex, cy + 25, 34, 44, rot=s * 12)
        p.part(d, P.SKIN, shade=P.SKIN_SHADE, light=(-s * 6, -8))
        p.line("M%s Q%s %s" % (pt((ex + s * 12, cy + 8)), pt((ex - s * 6, cy + 20)), pt((ex + s * 8, cy + 48))),
               P.SKIN_SHADE, 8)
    d = baby_head_shape()
    p.part(d, P.SKIN, shade=P.SKIN_SHADE, light=(-18, -20))
    # the one curl of hair
    top = (cx + 6, cy - h["ry"] + 4)
    curl = "M%s C%s %s %s C%s %s %s C%s %s %s" % (
        pt((top[0] - 24, top[1] + 8)),
        pt((top[0] - 30, top[1] - 30)), pt((top[0] + 20, top[1] - 52)), pt((top[0] + 40, top[1] - 30)),
        pt((top[0] + 58, top[1] - 8)), pt((top[0] + 30, top[1] + 14)), pt((top[0] + 14, top[1] - 2)),
        pt((top[0] + 2, top[1] - 14)), pt((top[0] + 16, top[1] - 30)), pt((top[0] + 28, top[1] - 22)))
    p.stroke_shape(curl, P.HAIR, 15)
    p.line("M%s Q%s %s" % (pt((top[0] - 14, top[1] - 20)), pt((top[0] + 2, top[1] - 36)),
                            pt((top[0] + 22, top[1] - 36))), P.HAIR_LIGHT, 5)
    # a few soft wisps
    for dx in (-46, 52):
        p.line("M%s q%s" % (pt((cx + dx, cy - h["ry"] + 14)), "%d,-14" % (dx // 6)), P.HAIR, 6)


BABY_EYE_Y = 292
BABY_EYE_DX = 86
BABY_MOUTH = (C, 392)


def baby_face(name, eyes, mouth, tears=False):
    p = Pic(name)
    baby_head(p)
    cx = C
    ey = BABY_EYE_Y
    cheek_col = P.CHEEK_FLUSH if eyes == "squeeze" else P.CHEEK
    cheeks(p, [(cx - 150, 358), (cx + 150, 358)], 44, 28, cheek_col, opacity="0.85")
    # nose
    p.line("M%s Q%s %s" % (pt((cx - 12, 344)), pt((cx, 354)), pt((cx + 12, 344))), P.SKIN_SHADE, 7)
    for s in (-1, 1):
        ex = cx + s * BABY_EYE_DX
        if eyes == "open":
            eye_open(p, ex, ey, 39, 47)
            brow(p, ex + s * 4, ey - 78, 22, s * 8, P.HAIR, 8, 3)
        elif eyes == "drowsy":  # yawning while awake: heavy lids
            eye_lidded(p, ex, ey + 6, 36, 40, s, lid=0.42, tilt=-6)
            brow(p, ex + s * 4, ey - 74, 22, -s * 6, P.HAIR, 8, 3)
        elif eyes == "closed":
            eye_closed_down(p, ex, ey + 4, 34)
            brow(p, ex + s * 4, ey - 70, 22, -s * 4, P.HAIR, 8, 3)
        elif eyes == "squeeze":
            eye_squeeze(p, ex, ey + 2, 40, s)
            brow(p, ex - s * 6, ey - 66, 24, s * 20, P.HAIR, 8, 2)
            # wrinkles of squeezing
            p.line("M%s q%s" % (pt((ex + s * 32, ey + 30)), "%d,6" % (s * 10)), P.OUTLINE, 3)
    mx, my = BABY_MOUTH
    if mouth == "neutral":
        mouth_line(p, mx, my, 20, curve=0.4)
    elif mouth == "smile":
        mouth_smile_open(p, mx, my - 4, 50, h=0.95)
    elif mouth == "yawn":
        mouth_oval(p, mx, my + 8, 34, 46)
    elif mouth == "frown":
        mouth_line(p, mx, my + 6, 32, curve=-1.2)
    elif mouth == "oh":
        mouth_oval(p, mx, my + 4, 26, 32)
    elif mouth == "wah":
        mouth_wah(p, mx, my + 8, 56)
    if eyes == "squeeze":
        for s in (-1, 1):
            ex = cx + s * BABY_EYE_DX
            if tears:
                tear_stream(p, (ex + s * 26, ey + 16), 120, s * 18, 22)
                tear_drop(p, ex + s * 92, ey - 30, 1.0)
                tear_drop(p, ex + s * 110, ey + 18, 0.7)
            else:
                tear_drop(p, ex + s * 34, ey + 28, 0.8)
    return p


def baby_faces():
    return [
        baby_face("baby-wakey_neutral", "open", "neutral"),
        baby_face("baby-wakey_smile", "open", "smile"),
        baby_face("baby-wakey_yawn", "drowsy", "yawn"),
        baby_face("baby-sleepy_neutral", "closed", "neutral"),
        baby_face("baby-sleepy_smile", "closed", "smile"),
        baby_face("baby-sleepy_yawn", "closed", "yawn"),
        baby_face("baby-crying_neutral", "squeeze", "frown"),
        baby_face("baby-crying_oh", "squeeze", "oh"),
        baby_face("baby-crying_wah", "squeeze", "wah", tears=True),
    ]


def baby_body():
    p = Pic("baby-body")
    cx = C
    # neck (mostly under the chin)
    p.part(ellipse(cx, 205, 56, 34), P.SKIN, shade=P.SKIN_SHADE)
    # legs, sitting, thighs spread a little
    for s in (-1, 1):
        leg = capsule((cx + s * 56, 420), (cx + s * 150, 452), 52, 42)
        p.part(leg, P.ONESIE, shade=P.ONESIE_SHADE, light=(-10, -12))
    torso = smooth([(cx - 66, 196), (cx - 116, 222), (cx - 142, 300), (cx - 152, 380),
                    (cx - 118, 432), (cx, 448), (cx + 118, 432), (cx + 152, 380),
                    (cx + 142, 300), (cx + 116, 222), (cx + 66, 196)])
    p.part(torso, P.ONESIE, shade=P.ONESIE_SHADE, light=(-16, -18))
    # bib with a heart
    bib = smooth([(cx - 92, 214), (cx - 80, 282), (cx, 318), (cx + 80, 282), (cx + 92, 214),
                  (cx, 226)])
    p.part(bib, P.BIB, shade=P.BIB_SHADE, light=(-8, -10))
    p.begin_clip(bib)
    p.line(smooth([(cx - 92, 214), (cx - 80, 282), (cx, 318), (cx + 80, 282), (cx + 92, 214)], False),
           P.BIB_TRIM, 14)
    p.end()
    p.outline(bib)
    heart = smooth([(cx, 262), (cx + 12, 246), (cx + 26, 250), (cx + 24, 268), (cx, 290, True),
                    (cx - 24, 268), (cx - 26, 250), (cx - 12, 246)])
    p.part(heart, P.CHEEK, w=4)
    # little bare feet, soles to us, big toes inwards
    for s in (-1, 1):
        fx, fy, tilt = cx + s * 186, 446, s * 16
        foot = smooth([rot((fx + s * x, fy + y), tilt, (fx, fy)) for x, y in
                       ((-30, -30), (0, -42), (30, -30), (34, 10), (22, 44), (-4, 50), (-26, 34))])
        p.part(foot, P.SKIN, shade=P.SKIN_SHADE, light=(-7, -9))
        for tx, ty, r in ((-26, -38, 11), (-6, -48, 9), (11, -48, 8), (25, -42, 7), (35, -32, 6)):
            q = rot((fx + s * tx, fy + ty), tilt, (fx, fy))
            p.part(circle(q[0], q[1], r), P.SKIN, w=4)
        # the sole's soft pads
        q = rot((fx + s * 2, fy + 26), tilt, (fx, fy))
        p.fill(ellipse(q[0], q[1], 18, 13, rot=tilt), P.SKIN_SHADE, ' opacity="0.55"')
    # arms reaching a little out, hands open
    for s in (-1, 1):
        sh = (cx + s * 112, 236)
        hand = (cx + s * 196, 328)
        arm = capsule(sh, hand, 36, 28)
        p.part(arm, P.ONESIE, shade=P.ONESIE_SHADE, light=(-10, -12))
        cuff_c = (sh[0] + (hand[0] - sh[0]) * 0.78, sh[1] + (hand[1] - sh[1]) * 0.78)
        hd = ellipse(hand[0] + s * 6, hand[1] + 10, 30, 32)
        p.part(hd, P.SKIN, shade=P.SKIN_SHADE, light=(-6, -8))
        thumb = ellipse(hand[0] - s * 18, hand[1] + 2, 11, 15, rot=-s * 30)
        p.part(thumb, P.SKIN, w=4)
        p.line("M%s L%s" % (pt((cuff_c[0] - 24, cuff_c[1] + 16 * s)), pt((cuff_c[0] + 24, cuff_c[1] - 16 * s))),
               P.ONESIE_SHADE, 5)
    # snaps
    for y in (350, 384):
        p.fill(circle(cx, y, 7), P.ONESIE_SHADE)
        p.outline(circle(cx, y, 7), 3)
    return p


# ========================================================= TWEEN & TEEN ==

TWEEN = dict(head=(C, 282, 194, 202), eye_y=306, eye_dx=80, eye_r=(34, 42),
             brow_y=240, mouth=(C, 404), u=34, nose_y=352, cheek_y=362, cheek_dx=128)
TEEN = dict(head=(C, 280, 184, 210), eye_y=302, eye_dx=76, eye_r=(30, 37),
            brow_y=238, mouth=(C, 408), u=32, nose_y=352, cheek_y=360, cheek_dx=118)


def head_skin_shape(cx, cy, rx, ry, jaw=0.5):
    """Face outline: round cranium, cheeks, a chin that is rounder when young."""
    pts = [(cx, cy - ry), (cx + rx * 0.75, cy - ry * 0.7), (cx + rx, cy - ry * 0.05),
           (cx + rx * 0.92, cy + ry * 0.45), (cx + rx * jaw, cy + ry * 0.88), (cx, cy + ry),
           (cx - rx * jaw, cy + ry * 0.88), (cx - rx * 0.92, cy + ry * 0.45),
           (cx - rx, cy - ry * 0.05), (cx - rx * 0.75, cy - ry * 0.7)]
    return smooth(pts)


def ear(p, x, y, s, rx=30, ry=40):
    d = ellipse(x, y, rx, ry, rot=s * 10)
    p.part(d, P.SKIN, shade=P.SKIN_SHADE, light=(-s * 5, -7))
    p.line("M%s Q%s %s" % (pt((x + s * 8, y - 18)), pt((x - s * 8, y - 4)), pt((x + s * 6, y + 22))),
           P.SKIN_SHADE, 7)


def rel(pts, cx=C, cy=0):
    return [(cx + p[0], cy + p[1]) + tuple(p[2:]) for p in pts]


TWEEN_HAIR = rel([
    (-184, 270, True), (-200, 222), (-228, 178, True), (-210, 146), (-232, 100, True),
    (-196, 96), (-190, 44, True), (-150, 58), (-104, 14, True), (-70, 40), (-14, 12, True),
    (20, 38), (92, 18, True), (116, 52), (188, 54, True), (196, 94), (238, 128, True),
    (214, 166), (230, 210, True), (196, 224), (190, 270, True), (172, 226),
    (156, 178), (122, 214, True), (92, 172), (38, 214, True), (8, 170), (-52, 204, True),
    (-82, 168), (-134, 210, True), (-152, 184), (-172, 230)])

# strands drawn on the hair in the shade tone (messiness)
TWEEN_STRANDS = [
    [(-130, 150), (-140, 110), (-170, 76)], [(-50, 160), (-60, 100), (-96, 44)],
    [(40, 160), (24, 100), (-4, 44)], [(120, 150), (112, 110), (96, 60)],
    [(176, 160), (186, 120), (200, 100)], [(-186, 200), (-186, 160), (-206, 128)]]


def cowlick(p, x, y, size=1.0):
    """The baby's curl, still there on the crown as the child grows."""
    k = size
    d = "M%s C%s %s %s C%s %s %s" % (
        pt((x - 10 * k, y + 24 * k)), pt((x - 16 * k, y - 10 * k)), pt((x + 24 * k, y - 34 * k)),
        pt((x + 40 * k, y - 14 * k)), pt((x + 52 * k, y + 2 * k)), pt((x + 30 * k, y + 16 * k)),
        pt((x + 20 * k, y + 2 * k)))
    p.stroke_shape(d, P.HAIR, 13 * k)


def tween_head(p):
    cx, cy, rx, ry = TWEEN["head"]
    # the back of the hair shows around the head
    back = smooth(rel([(-200, 280), (-214, 170), (-160, 70), (0, 40), (160, 70), (214, 170),
                       (200, 280), (0, 250)]))
    p.part(back, P.HAIR_SHADE)
    for s in (-1, 1):
        ear(p, cx + s * (rx - 2), 318, s)
    p.part(head_skin_shape(cx, cy, rx, ry, 0.55), P.SKIN, shade=P.SKIN_SHADE, light=(-16, -18))
    hair = smooth(TWEEN_HAIR)

    def inner(q):
        for st in TWEEN_STRANDS:
            q.line(smooth(rel(st), False), P.HAIR_SHADE, 7)
        q.line(smooth(rel([(-150, 96), (-90, 64), (-20, 56)]), False), P.HAIR_LIGHT, 10)
    p.part(hair, P.HAIR, shade=P.HAIR_SHADE, light=(-14, -16), inner=inner)
    cowlick(p, C - 30, 30, 1.0)


# The teen's hair: long, a side-swept fringe hiding the left eye (the
# picture's left), the ends falling over the ears to the jaw.
TEEN_HAIR_BACK = rel([(-212, 420, True), (-226, 300), (-214, 170), (-150, 80), (-30, 50),
                      (110, 54), (200, 130), (226, 240), (214, 300, True), (150, 300),
                      (0, 280), (-150, 400)])
TEEN_HAIR = rel([
    # from the parting on the upper right, over the crown to the left
    (100, 34, True), (10, 18), (-90, 32), (-176, 90), (-218, 180), (-228, 280),
    (-218, 372), (-206, 426, True), (-184, 390), (-170, 432, True), (-146, 380),
    # the fringe's lower edge, sweeping up to the right over the left eye
    (-118, 372, True), (-100, 350), (-58, 384, True), (-34, 334), (-10, 288),
    (8, 300, True), (16, 252), (40, 206), (56, 214, True), (66, 172), (100, 134),
    (140, 124), (176, 150), (196, 210), (206, 262, True), (224, 230), (226, 160),
    (196, 88), (150, 50)])
TEEN_STRANDS = [
    [(60, 60), (-30, 120), (-90, 250), (-110, 360)],
    [(10, 40), (-90, 100), (-170, 240), (-186, 380)],
    [(80, 80), (20, 160), (-20, 260)],
    [(130, 70), (180, 130), (204, 220)],
    [(-196, 200), (-204, 320), (-196, 400)]]


def teen_hair_front(p):
    def inner(q):
        for st in TEEN_STRANDS:
            q.line(smooth(rel(st), False), P.HAIR_SHADE, 7)
        q.line(smooth(rel([(-20, 52), (-110, 90), (-170, 170)]), False), P.HAIR_LIGHT, 10)
        q.line(smooth(rel([(130, 56), (180, 100)]), False), P.HAIR_LIGHT, 8)
    p.part(smooth(TEEN_HAIR), P.HAIR, shade=P.HAIR_SHADE, light=(-14, -16), inner=inner)
    cowlick(p, C + 4, 38, 0.95)


def face_features(p, g, eyes, brows, mouth, sides=(-1, 1), blush=1.0, extra=()):
    """Draw an expression with the stage geometry g.

    eyes: open, look_side, happy, squeeze, lidded, evil, wide, cry_open
    brows: flat, up (worried, inner ends raised), down (angry), high
    mouth: line, smile, smile_open, open_small, laugh, frown_open, wavy,
           clench, grin, oh
    sides: which eyes are visible (the teen hides the left one)
    """
    cx = C
    ey, edx = g["eye_y"], g["eye_dx"]
    rx, ry = g["eye_r"]
    # cheeks and freckles first, under everything else
    cheek_col = P.CHEEK_FLUSH if blush > 1 else P.CHEEK
    cheeks(p, [(cx - g["cheek_dx"], g["cheek_y"]), (cx + g["cheek_dx"], g["cheek_y"])],
           34 * (1.15 if blush > 1 else 1), 21, cheek_col, opacity="0.8")
    for s in (-1, 1):
        for (dx, dy, r) in ((-22, -8, 4.3), (0, 4, 4.6), (20, -6, 4.0), (-8, 16, 3.6), (14, 14, 3.4)):
            p.fill(circle(cx + s * (g["cheek_dx"] - 44) + dx, g["cheek_y"] - 20 + dy, r), P.FRECKLE)
    # nose
    ny = g["nose_y"]
    p.line("M%s Q%s %s" % (pt((cx - 10, ny - 8)), pt((cx + 2, ny + 6)), pt((cx + 13, ny - 6))),
           P.SKIN_SHADE, 7)
    for s in sides:
        ex = cx + s * edx
        by = g["brow_y"]
        if brows == "flat":
            brow(p, ex + s * 2, by, 27, s * 4, P.BROW, 12, 4)
        elif brows == "up":
            brow(p, ex - s * 2, by - 6, 27, s * 24, P.BROW, 12, 3)
        elif brows == "down":
            brow(p, ex - s * 4, by + 8, 30, -s * 28, P.BROW, 13, 2)
        elif brows == "high":
            brow(p, ex + s * 2, by - 20, 27, s * 6, P.BROW, 12, 8)
        elif brows == "relaxed":
            brow(p, ex + s * 2, by + 2, 27, s * 2, P.BROW, 12, 3)
        if eyes == "open":
            eye_open(p, ex, ey, rx, ry)
        elif eyes == "look_side":
            eye_open(p, ex, ey, rx, ry, look=(-8, -2))
        elif eyes == "happy":
            eye_happy(p, ex, ey + 4, rx * 1.05)
        elif eyes == "squeeze":
            eye_squeeze(p, ex, ey + 2, rx * 1.1, s)
        elif eyes == "lidded":
            eye_lidded(p, ex, ey, rx, ry, s, lid=0.38, tilt=0)
        elif eyes == "evil":
            eye_lidded(p, ex, ey, rx, ry, s, lid=0.45, tilt=24)
        elif eyes == "frustrated":
            eye_lidded(p, ex, ey, rx, ry, s, lid=0.4, tilt=16)
        elif eyes == "wide":
            eye_wide(p, ex, ey, rx * 1.08, ry * 1.08)
        elif eyes == "cry_open":
            eye_open(p, ex, ey, rx, ry)
    mx, my = g["mouth"]
    u = g["u"]
    if mouth == "line":
        mouth_line(p, mx, my, u * 0.75, curve=0.1)
    elif mouth == "smile":
        mouth_line(p, mx, my - 4, u * 1.05, curve=1.3)
    elif mouth == "smile_open":
        mouth_smile_open(p, mx, my - 2, u * 1.15, h=0.85)
    elif mouth == "open_small":
        mouth_oval(p, mx, my + 2, u * 0.62, u * 0.5)
    elif mouth == "laugh":
        mouth_smile_open(p, mx, my - 4, u * 1.45, h=1.15)
    elif mouth == "frown_open":
        mouth_frown_open(p, mx, my + 4, u * 1.1, h=1.1)
    elif mouth == "wavy":
        mouth_wavy(p, mx, my, u * 0.8)
    elif mouth == "clench":
        mouth_clench(p, mx, my, u * 1.0)
    elif mouth == "grin":
        mouth_grin(p, mx, my - 2, u * 1.2)
    elif mouth == "oh":
        mouth_oval(p, mx, my + 6, u * 0.6, u * 0.85)
    for e in extra:
        e(p, g)


def sweat(p, g):
    x, y = C + 150, 214
    d = smooth([(x, y - 26, True), (x + 13, y), (x, y + 14), (x - 13, y)])
    p.part(d, P.TEAR, shade=P.TEAR_SHADE, light=(-4, -4), w=4)
    p.fill(ellipse(x - 4, y - 2, 3, 5), P.EYE_LIGHT)


def anger_mark(p, g):
    x, y = C + 152, 216
    for a in (0, 90, 180, 270):
        q = [rot(v, a, (0, 0)) for v in ((8, -22), (9, -8), (22, -9))]
        d = "M%s Q%s %s" % (pt((x + q[0][0], y + q[0][1])), pt((x + q[1][0], y + q[1][1])),
                            pt((x + q[2][0], y + q[2][1])))
        p.line(d, P.ANGER, 7)


def cry_tears(sides=(-1, 1), from_hair=False):
    def draw(p, g):
        for s in sides:
            ex = C + s * g["eye_dx"]
            top = (ex + s * 10, g["eye_y"] + 22)
            if from_hair and s == -1:
                top = (ex + 8, g["eye_y"] + 50)
            tear_stream(p, top, 118, s * 14, 20)
        tear_drop(p, C + sides[-1] * (g["eye_dx"] + 70), g["eye_y"] - 20, 0.8)
    return draw


def laugh_sparkle(p, g):
    x, y = C + g["eye_dx"] + 56, g["eye_y"] - 6
    p.part(smooth([(x, y - 16, True), (x + 5, y - 4), (x + 16, y, True), (x + 5, y + 4),
                   (x, y + 16, True), (x - 5, y + 4), (x - 16, y, True), (x - 5, y - 4)]), P.TEAR, w=3)


def tween_face(name, eyes, brows, mouth, blush=1.0, extra=()):
    p = Pic(name)
    tween_head(p)
    face_features(p, TWEEN, eyes, brows, mouth, blush=blush, extra=extra)
    return p


def tween_faces():
    return [
        tween_face("tween-happy", "open", "relaxed", "smile"),
        tween_face("tween-happy_open", "happy", "relaxed", "smile_open"),
        tween_face("tween-neutral_closed", "open", "flat", "line"),
        tween_face("tween-neutral_open", "open", "flat", "open_small"),
        tween_face("tween-worried", "look_side", "up", "wavy", extra=(sweat,)),
        tween_face("tween-frustrated", "frustrated", "down", "clench", blush=2, extra=(anger_mark,)),
        tween_face("tween-cry", "squeeze", "up", "frown_open", blush=2, extra=(cry_tears(),)),
        tween_face("tween-evil", "evil", "down", "grin"),
    ]


def teen_face(name, eyes, brows, mouth, blush=1.0, extra=()):
    p = Pic(name)
    cx, cy, rx, ry = TEEN["head"]
    # draw features under the fringe: the hair is drawn last so it hides the
    # left eye; the head itself is drawn first
    p.part(smooth(TEEN_HAIR_BACK), P.HAIR_SHADE)
    ear(p, cx + rx - 2, 318, 1, 28, 38)
    p.part(head_skin_shape(cx, cy, rx, ry, 0.46), P.SKIN, shade=P.SKIN_SHADE, light=(-16, -18))
    face_features(p, TEEN, eyes, brows, mouth, blush=blush, extra=extra)
    teen_hair_front(p)
    return p


def teen_faces():
    return [
        teen_face("teen-happy", "open", "relaxed", "smile_open"),
        teen_face("teen-laugh", "happy", "relaxed", "laugh", blush=2, extra=(laugh_sparkle,)),
        teen_face("teen-shocked", "wide", "high", "oh", extra=(sweat,)),
        teen_face("teen-neutral_closed", "lidded", "flat", "line"),
        teen_face("teen-neutral_open", "lidded", "flat", "open_small"),
        teen_face("teen-cry", "squeeze", "up", "frown_open", blush=2, extra=(cry_tears(from_hair=True),)),
        teen_face("teen-evil", "evil", "down", "grin"),
    ]


# ================================================================ BODIES ==
# Tween and teen bodies share one construction: a fixed torso (same pixels
# in every frame of a stage, so walking never jitters) and legs (and the
# tween's arms) turned about fixed joints. Angles are degrees from straight
# down, positive towards the picture's right.

def limb_dir(ang):
    a = math.radians(ang)
    return (math.sin(a), math.cos(a))


def along(a, ang, dist):
    v = limb_dir(ang)
    return (a[0] + v[0] * dist, a[1] + v[1] * dist)


def sneaker(p, ankle, facing, tilt, style):
    """Side view shoe at the ankle, pointing to facing (+1 right, -1 left),
    turned by tilt degrees (toe up when negative for a right-facing shoe)."""
    f = facing
    ax, ay = ankle
    if style == "tween":
        shape = [(-30, -20), (-12, -30), (8, -24), (26, -14), (50, -8), (64, 6),
                 (62, 22, True), (-32, 22, True), (-36, 2)]
        col, shade = P.SNEAKER, P.SNEAKER_SHADE
    else:
        shape = [(-30, -34), (-8, -40), (12, -30), (24, -14), (48, -8), (64, 6),
                 (62, 22, True), (-32, 22, True), (-36, 0)]
        col, shade = P.SHOE, P.SHOE_SHADE

    def tr(q):
        x, y = q[0] * f, q[1]
        x, y = rot((x, y), tilt * f, (0, 0))
        return (ax + x, ay + y) + tuple(q[2:])
    d = smooth([tr(q) for q in shape])
    sole = poly([tr(q) for q in ((-60, 8), (80, 8), (80, 40), (-60, 40))])
    toe = smooth([tr(q) for q in ((34, 40), (34, 6), (46, -6), (66, 4), (70, 40))])

    def inner(q):
        q.fill(sole, P.SOLE)
        q.fill(toe, P.SOLE)
        q.line(poly([tr((-60, 8)), tr((80, 8))], False), P.OUTLINE, 4)
        if style == "tween":
            for i in range(3):  # laces
                a = tr((-6 + i * 12, -24 + i * 4))
                b = tr((2 + i * 12, -14 + i * 4))
                q.line("M%s L%s" % (pt(a), pt(b)), P.SOLE, 5)
            q.line(smooth([tr((-30, -2)), tr((-4, -6)), tr((20, 0))], False), P.SOLE, 6)
        else:
            q.fill(circle(*tr((-22, -16)), 6), P.SOLE)  # ankle patch of a high-top
            for i in range(3):
                a = tr((-2 + i * 10, -30 + i * 7))
                b = tr((8 + i * 10, -22 + i * 7))
                q.line("M%s L%s" % (pt(a), pt(b)), P.SOLE, 4)
    p.part(d, col, shade=shade, light=(-6 * f, -8), inner=inner)


def tween_leg(p, hip, thigh, shin, facing, shoe_tilt):
    knee = along(hip, thigh, 60)
    ankle = along(knee, shin, 60)
    p.part(capsule(knee, ankle, 17, 15), P.SKIN, shade=P.SKIN_SHADE, light=(-6, -6))
    p.part(capsule(hip, knee, 19, 17), P.SKIN, shade=P.SKIN_SHADE, light=(-6, -6))
    if abs(thigh - shin) > 1:  # hide the seam of a bent knee
        p.fill(circle(knee[0], knee[1], 14), P.SKIN)
    # sock
    sock_top = along(knee, shin, 30)
    p.part(capsule(sock_top, ankle, 17, 17), P.SOCK, shade=P.SOCK_SHADE, light=(-5, -5))
    p.line("M%s L%s" % (pt(along(sock_top, shin + 90, 14)), pt(along(sock_top, shin - 90, 14))),
           P.SOCK_SHADE, 4)
    sneaker(p, (ankle[0], ankle[1] + 4), facing, shoe_tilt, "tween")
    # shorts leg: a wide tube from the hip to above the knee
    a = along(hip, thigh, -14)
    b = along(hip, thigh, 44)
    p.part(sleeve_shape(a, b, 30, 28), P.SHORTS, shade=P.SHORTS_SHADE, light=(-8, -8))
    hem = (along(b, thigh, -7))
    p.line("M%s L%s" % (pt(along(hem, thigh + 90, 24)), pt(along(hem, thigh - 90, 24))), P.SHORTS_SHADE, 4)


def tween_arm(p, sh, ang):
    wrist = along(sh, ang, 106)
    p.part(capsule(sh, wrist, 18, 15), P.SKIN, shade=P.SKIN_SHADE, light=(-6, -6))
    hand = along(sh, ang, 118)
    p.part(circle(hand[0], hand[1], 22), P.SKIN, shade=P.SKIN_SHADE, light=(-5, -5))
    # thumb towards the body's front
    th = along(sh, ang + (8 if sh[0] < C else -8), 106)
    p.part(ellipse(th[0] + (10 if sh[0] < C else -10), th[1] + 4, 8, 12), P.SKIN, w=4)
    # striped short sleeve
    s1 = along(sh, ang, -6)
    s2 = along(sh, ang, 46)
    sleeve = sleeve_shape(s1, s2, 30, 28)

    def inner(q):
        for k in range(-2, 4):
            c = along(sh, ang, k * 22 + 6)
            v = limb_dir(ang)
            n = (-v[1] * 40, v[0] * 40)
            q.line("M%s L%s" % (pt((c[0] - n[0], c[1] - n[1])), pt((c[0] + n[0], c[1] + n[1]))),
                   P.TEE_STRIPE, 10)
    p.part(sleeve, P.TEE, shade=P.TEE_SHADE, light=(-7, -7), inner=inner)


TWEEN_TORSO = rel([(-46, 186), (-84, 196), (-100, 226), (-92, 280), (-94, 334), (-50, 340),
                   (0, 342), (50, 340), (94, 334), (92, 280), (100, 226), (84, 196),
                   (46, 186)])
TWEEN_SEAT = rel([(-90, 320), (90, 320), (96, 356, True), (36, 366), (0, 356, True),
                  (-36, 366), (-96, 356, True)])


def tween_torso(p, facing):
    # neck
    p.part(capsule((C, 140), (C, 196), 30, 30), P.SKIN, shade=P.SKIN_SHADE, light=(-8, -8))
    p.part(smooth(TWEEN_SEAT), P.SHORTS, shade=P.SHORTS_SHADE, light=(-10, -10))
    tee = smooth(TWEEN_TORSO)

    def inner(q):
        for k in range(6):
            y = 212 + k * 28
            q.line("M%s Q%s %s" % (pt((C - 130, y)), pt((C + 20 * facing, y + 10)), pt((C + 130, y))),
                   P.TEE_STRIPE, 13)
        # collar
        q.fill(ellipse(C, 184, 44, 20), P.TEE_SHADE)
    p.part(tee, P.TEE, shade=P.TEE_SHADE, light=(-14, -14), inner=inner)
    p.line("M%s Q%s %s" % (pt((C - 42, 188)), pt((C, 214)), pt((C + 42, 188))), P.OUTLINE, LW)
    # belt line of the shorts peeking under the hem, and the fly
    p.line("M%s L%s" % (pt((C + 8 * facing, 344)), pt((C + 8 * facing, 358))), P.SHORTS_SHADE, 5)


def tween_body(name, facing, pose):
    """pose: 'stand', 'walk1' (far leg forward), 'walk2' (near leg forward)."""
    p = Pic(name)
    f = facing
    # in a stride the hips turn with the walk and the legs pass close by
    hx = 22 if pose == "stand" else 4
    hip_near = (C - f * hx, 346)
    hip_far = (C + f * hx, 346)
    sh_near = (C - f * 86, 212)
    sh_far = (C + f * 86, 212)
    # legs: (thigh angle, shin angle, shoe tilt); arms: angle
    fwd = (f * 24, f * 24, -16)        # leading leg, straight, heel down, toe up
    back = (-f * 16, -f * 50, 32)      # trailing leg, knee bent, toe pushing off
    if pose == "stand":
        legs = dict(near=(-f * 2, -f * 2, 0), far=(f * 3, f * 3, 0))
        arms = dict(near=-f * 10, far=f * 10)
    elif pose == "walk1":
        legs = dict(near=back, far=fwd)
        arms = dict(near=f * 20, far=-f * 6)
    else:
        legs = dict(near=fwd, far=back)
        arms = dict(near=-f * 34, far=f * 34)
    p.collect = []
    tween_arm(p, sh_far, arms["far"])
    tween_leg(p, hip_far, legs["far"][0], legs["far"][1], f, legs["far"][2])
    p.dim(p.collect)
    p.collect = None
    tween_leg(p, hip_near, legs["near"][0], legs["near"][1], f, legs["near"][2])
    tween_torso(p, f)
    tween_arm(p, sh_near, arms["near"])
    return p


def tween_bodies():
    out = []
    for f, side in ((-1, "left"), (1, "right")):
        out.append(tween_body("tween-body_stand_" + side, f, "stand"))
        out.append(tween_body("tween-body_walk_%s_1" % side, f, "walk1"))
        out.append(tween_body("tween-body_walk_%s_2" % side, f, "walk2"))
    return out


TEEN_NECK_X = C + 8  # the teen's head sits a little right of the body centre
TEEN_HOODIE = rel([(-60, 168), (-108, 180), (-132, 214), (-134, 280), (-128, 350),
                   (-124, 372, True), (0, 380), (124, 372, True), (128, 350), (134, 280),
                   (132, 214), (108, 180), (60, 168)])
TEEN_SEAT = rel([(-100, 350), (100, 350), (106, 394, True), (40, 402), (0, 392, True),
                 (-40, 402), (-106, 394, True)])
TEEN_POUCH = rel([(-66, 282, True), (66, 282, True), (84, 346, True), (-84, 346, True)])


def teen_leg(p, hip, thigh, shin, facing, shoe_tilt):
    knee = along(hip, thigh, 48)
    ankle = along(knee, shin, 52)
    p.part(capsule(knee, along(knee, shin, 44), 23, 22), P.JEANS, shade=P.JEANS_SHADE, light=(-6, -6))
    p.part(capsule(hip, knee, 25, 23), P.JEANS, shade=P.JEANS_SHADE, light=(-6, -6))
    if abs(thigh - shin) > 1:
        p.fill(circle(knee[0], knee[1], 19), P.JEANS)
        p.line("M%s q%s" % (pt(along(knee, shin + 90, 10)), "%d,4" % (8 * facing)), P.JEANS_SHADE, 4)
    # side seam
    p.line("M%s L%s" % (pt(along(along(hip, thigh + 90 * facing, -13), thigh, 14)),
                        pt(along(along(knee, thigh + 90 * facing, -13), thigh, 0))), P.JEANS_SEAM, 3)
    sneaker(p, (ankle[0], ankle[1] + 2), facing, shoe_tilt, "teen")
    # rolled hem over the top of the shoe
    c = along(knee, shin, 40)
    p.part(ellipse(c[0], c[1], 26, 10, rot=-shin), P.JEANS_SHADE, w=LW)


def teen_torso(p):
    nx = TEEN_NECK_X
    # hood bunched behind the neck
    # the hood, bunched up high behind the neck: under the teen's head it is
    # hidden, under the smaller monster head it frames the neck
    hood = smooth(rel([(-118, 192), (-116, 130), (-70, 96), (0, 86), (80, 96), (124, 132),
                       (126, 192), (0, 206)]))
    p.part(hood, P.HOODIE_SHADE, shade=P.HOODIE_DARK, light=(-10, -10))
    p.line(smooth(rel([(-82, 156), (0, 118), (88, 154)]), False), P.HOODIE_DARK, 6)
    # neck: long enough to carry the monster head as well
    neck = capsule((nx, 50), (nx, 184), 44, 44)

    def neck_inner(q):
        # only shown under the monster head: a few scales creeping down
        scale_patch(q, smooth([(nx - 24, 40), (nx + 30, 40), (nx + 26, 96), (nx + 4, 120),
                               (nx - 20, 100)]), 11)
        q.fill(ellipse(nx, 154, 44, 16), P.SKIN_SHADE)
    p.part(neck, P.SKIN, shade=P.SKIN_SHADE, light=(-10, -4), inner=neck_inner)
    # the hood's sides roll forward round the neck like a thick collar
    for s in (-1, 1):
        side = smooth([(nx + s * 130, 196), (nx + s * 124, 130), (nx + s * 92, 98), (nx + s * 58, 104),
                       (nx + s * 40, 140), (nx + s * 30, 186, True)])
        p.part(side, P.HOODIE, shade=P.HOODIE_SHADE, light=(-8, -8))
        p.line(smooth([(nx + s * 100, 120), (nx + s * 76, 128), (nx + s * 60, 160)], False),
               P.HOODIE_SHADE, 5)
    p.part(smooth(TEEN_SEAT), P.JEANS, shade=P.JEANS_SHADE, light=(-10, -10))
    # belt loops / button peeking below the hem
    p.fill(circle(C, 386, 6), P.JEANS_SEAM)
    body = smooth(TEEN_HOODIE)

    def inner(q):
        # ribbed waistband and the collar opening
        q.fill(poly(rel([(-150, 352), (150, 352), (150, 400), (-150, 400)])), P.HOODIE_SHADE)
        for k in range(-10, 11):
            x = C + k * 12
            q.line("M%s L%s" % (pt((x, 358)), pt((x, 378))), P.HOODIE_DARK, 3)
    p.part(body, P.HOODIE, shade=P.HOODIE_SHADE, light=(-16, -14), inner=inner)
    p.line("M%s L%s" % (pt((C - 128, 352)), pt((C + 128, 352))), P.OUTLINE, LT)
    # collar: a soft V where the hood meets
    p.part(smooth(rel([(-52, 170), (-20, 196), (8, 208, True), (34, 194), (64, 170), (8, 180)])),
           P.SKIN, shade=P.SKIN_SHADE, light=(-6, -6))
    # drawstrings
    for s, ln in ((-1, 70), (1, 58)):
        a = (nx + s * 22, 196)
        b = (nx + s * 26, 196 + ln)
        p.stroke_shape("M%s Q%s %s" % (pt(a), pt((a[0] + s * 6, a[1] + ln * 0.5)), pt(b)), P.STRING, 6, 3)
        p.part(capsule(b, (b[0], b[1] + 12), 5, 5), P.AGLET, w=3)
    # arms: slouched, hands deep in the front pocket
    for s in (-1, 1):
        sh = (C + s * 112, 196)
        el = (C + s * 132, 290)
        hand = (C + s * 64, 318)
        p.part(capsule(el, hand, 26, 24), P.HOODIE, shade=P.HOODIE_SHADE, light=(-8, -8))
        p.part(capsule(sh, el, 30, 27), P.HOODIE, shade=P.HOODIE_SHADE, light=(-8, -8))
        p.fill(circle(el[0], el[1], 22), P.HOODIE)
        p.line("M%s Q%s %s" % (pt((el[0] - s * 10, el[1] - 18)), pt((el[0] - s * 4, el[1] - 4)),
                                pt((el[0] - s * 16, el[1] + 8))), P.HOODIE_SHADE, 5)
    # the pouch, over the wrists
    p.part(smooth(TEEN_POUCH), P.HOODIE, shade=P.HOODIE_SHADE, light=(-8, -8))
    for s in (-1, 1):
        p.line("M%s Q%s %s" % (pt((C + s * 66, 282)), pt((C + s * 88, 300)), pt((C + s * 84, 346))),
               P.OUTLINE, LW)
        p.fill(smooth(rel([(s * 66, 286), (s * 84, 300), (s * 82, 342), (s * 74, 318)])), P.HOODIE_DARK)


def teen_body(name, facing, pose):
    p = Pic(name)
    f = facing
    hx = 28 if pose == "stand" else 5
    hip_near = (C - f * hx, 374)
    hip_far = (C + f * hx, 374)
    fwd = (f * 20, f * 20, -14)
    back = (-f * 12, -f * 46, 20)
    if pose == "stand":  # weight on one leg, the other knee loose
        legs = dict(near=(-f * 4, -f * 2, 0), far=(f * 6, f * 2, 0))
    elif pose == "walk1":
        legs = dict(near=back, far=fwd)
    else:
        legs = dict(near=fwd, far=back)
    p.collect = []
    teen_leg(p, hip_far, legs["far"][0], legs["far"][1], f, legs["far"][2])
    p.dim(p.collect)
    p.collect = None
    teen_leg(p, hip_near, legs["near"][0], legs["near"][1], f, legs["near"][2])
    teen_torso(p)
    return p


def teen_bodies():
    out = []
    for f, side in ((-1, "left"), (1, "right")):
        out.append(teen_body("teen-body_stand_" + side, f, "stand"))
        out.append(teen_body("teen-body_walk_%s_1" % side, f, "walk1"))
        out.append(teen_body("teen-body_walk_%s_2" % side, f, "walk2"))
    return out


# =============================================================== MONSTER ==

def spline_samples(pts, per=12):
    """Points along a Catmull-Rom curve through pts (open)."""
    n = len(pts)
    out = []
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        for k in range(per):
            t = k / float(per)
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t +
                                    (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(tuple(pts[-1]))
    return out


class Tube:
    """A tapering tube along a spine: tails, tentacles, horns."""

    def __init__(self, spine, r0, r1, power=1.0, per=12):
        self.s = spline_samples(spine, per)
        L = [0.0]
        for a, b in zip(self.s, self.s[1:]):
            L.append(L[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        self.len = L[-1]
        self.t = [x / self.len for x in L]
        self.r = [r1 + (r0 - r1) * (1 - t) ** power for t in self.t]
        self.n = []
        for i in range(len(self.s)):
            a = self.s[max(i - 1, 0)]
            b = self.s[min(i + 1, len(self.s) - 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            m = math.hypot(dx, dy) or 1.0
            self.n.append((-dy / m, dx / m))  # left normal (picture coords)

    def at(self, t, off=0.0):
        """Point at fraction t along the spine, off radii towards the left normal."""
        i = min(int(t * (len(self.s) - 1)), len(self.s) - 2)
        for j in range(len(self.t) - 1):
            if self.t[j + 1] >= t:
                i = j
                break
        a, b = self.t[i], self.t[i + 1]
        u = 0.0 if b == a else (t - a) / (b - a)
        x = self.s[i][0] + (self.s[i + 1][0] - self.s[i][0]) * u
        y = self.s[i][1] + (self.s[i + 1][1] - self.s[i][1]) * u
        r = self.r[i] + (self.r[i + 1] - self.r[i]) * u
        nx, ny = self.n[i]
        return (x + nx * r * off, y + ny * r * off), (nx, ny), r

    def outline(self):
        """Closed outline with round caps at both ends."""
        def cap(p, n, r, forward):
            # from the left edge (+n) round the end to the right edge (-n) at
            # the tip; from the right edge round to the left one at the base
            f = (n[1], -n[0]) if forward else (-n[1], n[0])
            degs = (45, 90, 135) if forward else (135, 90, 45)
            return [(p[0] + (n[0] * math.cos(math.radians(d)) + f[0] * math.sin(math.radians(d))) * r,
                     p[1] + (n[1] * math.cos(math.radians(d)) + f[1] * math.sin(math.radians(d))) * r)
                    for d in degs]
        idx = list(range(0, len(self.s), 2))
        if idx[-1] != len(self.s) - 1:
            idx.append(len(self.s) - 1)
        left = [(self.s[i][0] + self.n[i][0] * self.r[i], self.s[i][1] + self.n[i][1] * self.r[i]) for i in idx]
        right = [(self.s[i][0] - self.n[i][0] * self.r[i], self.s[i][1] - self.n[i][1] * self.r[i]) for i in idx]
        tip_cap = cap(self.s[-1], self.n[-1], self.r[-1], True)
        base_cap = cap(self.s[0], self.n[0], self.r[0], False)
        return smooth(left + tip_cap + right[::-1] + base_cap)

    def band(self, off_a, off_b, t0=0.0, t1=1.0):
        """Strip between two offsets (in radii) along part of the tube."""
        a, b = [], []
        for p, n, r, t in zip(self.s, self.n, self.r, self.t):
            if t0 <= t <= t1:
                a.append((p[0] + n[0] * r * off_a, p[1] + n[1] * r * off_a))
                b.append((p[0] + n[0] * r * off_b, p[1] + n[1] * r * off_b))
        return smooth(a + b[::-1])


def scales_on(p, tube, col, t0, t1, rows=(-0.45, 0.05, 0.5), step=0.06, size=0.32):
    t = t0
    while t < t1:
        for j, off in enumerate(rows):
            tt = t + (step * 0.5 if j % 2 else 0)
            if tt > t1:
                continue
            (x, y), n, r = tube.at(tt, off)
            s = r * size
            fwd = (n[1], -n[0])
            a = (x + n[0] * s - fwd[0] * s * 0.3, y + n[1] * s - fwd[1] * s * 0.3)
            b = (x - n[0] * s - fwd[0] * s * 0.3, y - n[1] * s - fwd[1] * s * 0.3)
            m = (x + fwd[0] * s * 0.9, y + fwd[1] * s * 0.9)
            p.line("M%s Q%s %s" % (pt(a), pt(m), pt(b)), col, max(3, r * 0.09))
        t += step


def spike(p, tube, t, side, size, col, shade):
    (x, y), n, r = tube.at(t, side * 0.8)
    fwd = (n[1], -n[0])
    out = (n[0] * side, n[1] * side)
    base_a = (x - fwd[0] * size * 0.6, y - fwd[1] * size * 0.6)
    base_b = (x + fwd[0] * size * 0.6, y + fwd[1] * size * 0.6)
    tip = (x + out[0] * size * 1.25 + fwd[0] * size * 0.55, y + out[1] * size * 1.25 + fwd[1] * size * 0.55)
    d = smooth([base_a, (tip[0], tip[1], True), base_b, (x - out[0] * size * 0.4, y - out[1] * size * 0.4)])
    p.part(d, col, shade=shade, light=(-4, -5), w=5)


def monster_tail(name, side):
    """Tail growing from the lower back (at the picture's inner edge) out and
    up to a spade tip. side +1: picture right of the body; -1: left."""
    p = Pic(name)

    def X(x):
        return x if side > 0 else W - x
    spine = [(X(x), y) for x, y in ((14, 318), (110, 352), (214, 392), (318, 380), (392, 316),
                                    (420, 232), (404, 160), (372, 118))]
    tube = Tube(spine, 58, 10, power=1.2)
    # dorsal spikes on the outer (upper) edge
    up = -side  # left normal points up for a right-going tail
    for i, t in enumerate((0.28, 0.38, 0.48, 0.58, 0.68, 0.78, 0.87)):
        spike(p, tube, t, up, 34 - i * 3.0, P.MONSTER_PURPLE, P.MONSTER_PURPLE_SHADE)
    # spade tip
    (tx, ty), n, r = tube.at(1.0)
    fwd = (n[1], -n[0])
    c = (tx + fwd[0] * 16, ty + fwd[1] * 16)

    def F(a, b):  # along forward a, along normal b
        return (c[0] + fwd[0] * a + n[0] * b, c[1] + fwd[1] * a + n[1] * b)
    spade = smooth([F(-10, 0), F(-22, 24), F(-34, 42) + (True,), F(0, 42), F(26, 24),
                    F(56, 0) + (True,), F(26, -24), F(0, -42), F(-34, -42) + (True,), F(-22, -24)])
    p.part(spade, P.MONSTER_PURPLE, shade=P.MONSTER_PURPLE_SHADE, light=(-6, -8))
    body = tube.outline()

    def inner(q):
        q.fill(tube.band(-up * 1.2, -up * 0.45), P.MONSTER_BELLY)
        for t in [0.1 + 0.065 * k for k in range(14)]:
            a, _, _ = tube.at(t, -up * 1.1)
            b, _, _ = tube.at(t, -up * 0.5)
            q.line("M%s L%s" % (pt(a), pt(b)), P.MONSTER_BELLY_LINE, 4)
        scales_on(q, tube, P.MONSTER_SHADE, 0.06, 0.95, rows=(up * 0.05, up * 0.55), step=0.07)
        q.line(tube.band(up * 0.62, up * 0.6, 0.05, 0.9), P.MONSTER_LIGHT, 7)
    p.part(body, P.MONSTER, shade=P.MONSTER_SHADE, light=(-10, -12), inner=inner)
    return p


def tentacle(p, spine, r0, r1, sucker_side):
    tube = Tube(spine, r0, r1, power=1.0, per=14)
    body = tube.outline()

    def inner(q):
        q.fill(tube.band(sucker_side * 1.3, sucker_side * 0.2), P.MONSTER)
        q.line(tube.band(sucker_side * 0.22, sucker_side * 0.2), P.MONSTER_SHADE, 5)
        scales_on(q, tube, P.MONSTER_PURPLE_SHADE, 0.05, 0.9, rows=(-sucker_side * 0.45,), step=0.07)
        q.line(tube.band(-sucker_side * 0.62, -sucker_side * 0.6, 0.05, 0.85), P.MONSTER_PURPLE_LIGHT, 7)
    p.part(body, P.MONSTER_PURPLE, shade=P.MONSTER_PURPLE_SHADE, light=(-10, -12), inner=inner)
    # suckers along the green underside
    t = 0.12
    while t < 0.93:
        (x, y), n, r = tube.at(t, sucker_side * 0.62)
        rr = max(4.5, r * 0.3)
        p.part(circle(x, y, rr), P.MONSTER_BELLY, w=4)
        p.fill(circle(x, y, rr * 0.45), P.MONSTER_SHADE)
        t += 0.075 * (1.0 - t * 0.45)
    return tube


def monster_tent_right():
    p = Pic("monster_tent_right")
    spine = [(70, 420), (160, 404), (250, 362), (318, 288), (352, 200), (366, 130),
             (404, 66), (452, 56), (474, 92), (452, 122), (426, 110)]
    tentacle(p, spine, 54, 7, -1)
    return p


def monster_tent_left():
    p = Pic("monster_tent_left")
    spine = [(450, 360), (370, 352), (278, 328), (196, 284), (134, 214), (104, 140),
             (120, 74), (166, 50), (196, 82), (180, 112), (154, 104)]
    tentacle(p, spine, 54, 7, +1)
    return p


# The monster head: the teen's face grown wild. Same skin, same ginger
# fringe over the left eye, the baby's curl on the crown; horns, fangs,
# glowing eyes, pointed ears, green scales breaking through on the cheeks.
MH_HEAD = rel([(0, 136), (120, 150), (176, 214), (190, 310), (200, 392), (150, 462),
               (60, 500), (0, 504), (-60, 500), (-150, 462), (-200, 392), (-190, 310),
               (-176, 214), (-120, 150)])
MH_HAIR = rel([
    (70, 92, True), (10, 70), (-70, 80), (-150, 124), (-196, 200), (-214, 290), (-206, 350, True),
    (-186, 318), (-176, 368, True), (-150, 318), (-120, 344, True), (-96, 306), (-62, 336, True),
    (-42, 290), (-14, 232), (6, 244, True), (20, 200), (48, 168), (64, 180, True), (84, 146),
    (130, 150), (172, 192), (186, 240, True), (200, 186), (206, 134, True), (176, 120),
    (166, 84, True), (120, 96)])


def scale_patch(p, d, r=13):
    """A patch of green fish-scale skin of outline d."""
    p.begin_clip(d)
    p.fill(d, P.MONSTER)
    for row in range(0, 44):
        y = row * r * 0.9
        for col in range(0, 44):
            x = col * r * 1.6 + (r * 0.8 if row % 2 else 0)
            p.line("M%s A%s %s 0 0 0 %s" % (pt((x - r * 0.8, y)), num(r * 0.8), num(r * 0.8),
                                            pt((x + r * 0.8, y))), P.MONSTER_SHADE, 3.5)
    p.end()
    p.line(d, P.MONSTER_SHADE, 4)


def monster_head():
    p = Pic("monster_head")
    # horns first, they grow from behind the hair
    for s in (-1, 1):
        spine = [(C + s * 112, 180), (C + s * 172, 120), (C + s * 220, 64), (C + s * 226, 14)]
        horn = Tube(spine, 50, 5, power=1.2)
        d = horn.outline()

        def inner(q, horn=horn):
            for t in (0.18, 0.34, 0.5, 0.66):
                a, _, _ = horn.at(t, 1.1)
                b, _, _ = horn.at(t + 0.05, -1.1)
                q.line("M%s L%s" % (pt(a), pt(b)), P.HORN_SHADE, 5)
        p.part(d, P.HORN, shade=P.HORN_SHADE, light=(-8, -8), inner=inner)
    # pointed ears
    for s in (-1, 1):
        ear_d = smooth(rel([(s * 176, 262), (s * 250, 196, True), (s * 226, 290), (s * 186, 350)]))
        p.part(ear_d, P.SKIN, shade=P.SKIN_SHADE, light=(-s * 6, -6))
        p.line(smooth(rel([(s * 190, 290), (s * 228, 232), (s * 204, 318)]), False), P.SKIN_SHADE, 6)
    head = smooth(MH_HEAD)

    def inner(q):
        # green scales breaking through: up the jaw and cheeks, round a horn
        for patch in (rel([(96, 520), (120, 420), (150, 372), (176, 352), (200, 372), (210, 520)]),
                      rel([(-210, 520), (-206, 430), (-180, 420), (-150, 450), (-120, 520)]),
                      rel([(60, 150), (96, 176), (120, 210), (150, 196), (180, 140), (120, 120)])):
            scale_patch(q, smooth(patch))
        # dark around the visible eye
        q.fill(ellipse(C + 80, 300, 60, 44, rot=-12), P.SKIN_SHADE)
    p.part(head, P.SKIN, shade=P.SKIN_SHADE, light=(-16, -16), inner=inner)
    # visible right eye: glowing, slit pupil under a heavy brow
    ex, ey = C + 80, 302
    eye_d = smooth([(ex - 42, ey + 6, True), (ex - 10, ey - 22), (ex + 34, ey - 14), (ex + 46, ey + 4, True),
                    (ex + 10, ey + 24), (ex - 24, ey + 20)])

    def eye_inner(q):
        q.fill(ellipse(ex, ey + 12, 40, 20), P.MONSTER_GLOW)
        q.fill(ellipse(ex + 2, ey, 6, 22), P.OUTLINE)
    p.part(eye_d, P.MONSTER_EYE, inner=eye_inner)
    p.fill(circle(ex - 16, ey - 8, 5), P.EYE_LIGHT)
    p.stroke_shape(smooth(rel([(24, 250), (70, 262), (126, 236)]), False), P.BROW, 14, 4)
    # nose: a flat snout with slit nostrils
    p.line(smooth(rel([(-22, 360), (0, 372), (22, 358)]), False), P.SKIN_SHADE, 8)
    for s in (-1, 1):
        p.fill(ellipse(C + s * 13, 362, 5, 9, rot=s * 25), P.OUTLINE)
    # mouth: a wide grin full of sharp teeth, long fangs over the lip
    mouth = smooth(rel([(-150, 392, True), (-70, 410), (0, 414), (80, 404), (154, 380, True),
                        (110, 440), (30, 464), (-60, 462), (-120, 436)]))

    def m_inner(q):
        q.fill(ellipse(C - 10, 470, 80, 30), P.TONGUE)
        for i in range(-6, 7):  # top row of small sharp teeth
            x = C + i * 22
            y = 404 - abs(i) * 1.2 + (i * 2 if i > 0 else 0) * 0.4
            q.part(poly([(x - 11, y - 20), (x + 11, y - 20), (x, y + 18)]), P.TEETH, w=3)
        for i in range(-5, 6):  # bottom row
            x = C + 10 + i * 22
            y = 452 - abs(i) * 2.5
            q.part(poly([(x - 10, y + 22), (x + 10, y + 22), (x, y - 12)]), P.TEETH, w=3)
    p.part(mouth, P.MOUTH, inner=m_inner)
    # long upper fangs hanging over the lower lip
    for s in (-1, 1):
        x = C + s * 64
        fang = smooth([(x - 13, 404), (x + 13, 406), (x + 2, 470, True)])
        p.part(fang, P.TEETH, shade=P.TEETH_SHADE, light=(-3, -3), w=5)
    # tusks rising from the lower jaw at the corners
    for s in (-1, 1):
        x = C + s * 132
        tusk = smooth([(x - 14, 448), (x + s * 14 - s * 6, 356, True), (x + 14, 446)])
        p.part(tusk, P.HORN, shade=P.HORN_SHADE, light=(-4, -4), w=5)
    # hair: the teen's fringe, grown wild, and the baby's curl
    p.part(smooth(MH_HAIR), P.HAIR, shade=P.HAIR_SHADE, light=(-12, -14),
           inner=lambda q: [q.line(smooth(rel(st), False), P.HAIR_SHADE, 7) for st in
                            ([(40, 100), (-40, 160), (-110, 310)], [(0, 86), (-100, 150), (-170, 300)],
                             [(90, 116), (160, 150), (186, 220)])])
    # the hidden eye still glows through the fringe
    p.part(smooth([(C - 116, 302, True), (C - 80, 290), (C - 44, 300, True), (C - 80, 312)]),
           P.MONSTER_EYE, w=4)
    cowlick(p, C - 20, 70, 1.1)
    return p


def monster_parts():
    return [monster_tail("monster_tail_right", 1), monster_tail("monster_tail_left", -1),
            monster_tent_right(), monster_tent_left(), monster_head()]


# ================================================================== main ==

def all_pictures():
    pics = []
    pics += baby_faces()
    pics += tween_faces()
    pics += teen_faces()
    pics += tween_bodies()
    pics += teen_bodies()
    pics += monster_parts()
    pics.append(baby_body())
    return pics


def main(argv):
    if len(argv) < 2 or argv[1] != "svg":
        sys.stderr.write("usage: make_child.py svg\n")
        return 2
    outdir = os.path.join(ART, "svg")
    os.makedirs(outdir, exist_ok=True)
    for pic in all_pictures():
        with open(os.path.join(outdir, pic.name + ".svg"), "w") as fh:
            fh.write(pic.svg())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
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


def rot(p, ang, about=(0.0, 0.0)):
    a = math.radians(ang)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a),
            about[1] + x * math.sin(a) + y * math.cos(a))


def mirror_pts(pts, cx=C):
    return [(2 * cx - p[0], p[1]) + tuple(p[2:]) for p in pts]


# --------------------------------------------------------------- picture --

class Pic:
    """One SVG picture under construction."""

    def __init__(self, name):
        self.name = name
        self.defs = []
        self.out = []
        self.n = 0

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

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" '
                'viewBox="0 0 512 512">\n')
        body = ""
        if self.defs:
            body += "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n"
        body += "\n".join(self.out) + "\n"
        return head + "<!-- %s: generated by art/child/make_child.py -->\n" % self.name + body + "</svg>\n"


def light_rot(light, ang):
    """Shade offset for a part drawn inside a group turned by ang degrees,
    so the light keeps coming from the upper left of the picture."""
    return rot(light, -ang)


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
    p.part(ellipse(cx, cy, rx, ry), P.EYE_WHITE, shade="#e8dccb", light=(-5, -7))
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
        q.fill(lid_poly, P.SKIN_SHADE, ' opacity="0.0"')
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
    p.fill(ellipse(x - 4 * s, y - 2 * s, 3 * s, 5 * s), "#ffffff")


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
                            pt((x - 3 + sway * 0.5, y + length * 0.6))), "#ffffff", 4)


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
        ex = cx + s * (h["rx"] - 6)
        d = ellipse(ex, cy + 25, 38, 46, rot=s * 12)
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
    cheek_col = "#f5867d" if eyes == "squeeze" else P.CHEEK
    cheeks(p, [(cx - 150, 358), (cx + 150, 358)], 44, 28, cheek_col, opacity="0.85")
    # nose
    p.line("M%s Q%s %s" % (pt((cx - 12, 344)), pt((cx, 354)), pt((cx + 12, 344))), P.SKIN_SHADE, 7)
    for s in (-1, 1):
        ex = cx + s * BABY_EYE_DX
        if eyes == "open":
            eye_open(p, ex, ey, 36, 44)
            brow(p, ex + s * 4, ey - 78, 22, s * 8, P.HAIR, 8, 3)
        elif eyes == "drowsy":  # yawning while awake: heavy lids
            eye_lidded(p, ex, ey + 6, 36, 40, s, lid=0.42, tilt=-6)
            brow(p, ex + s * 4, ey - 74, 22, -s * 6, P.HAIR, 8, 3)
        elif eyes == "closed":
            eye_closed_down(p, ex, ey + 4, 34)
            brow(p, ex + s * 4, ey - 70, 22, -s * 4, P.HAIR, 8, 3)
        elif eyes == "squeeze":
            eye_squeeze(p, ex, ey + 2, 40, s)
            brow(p, ex - s * 6, ey - 66, 24, -s * 20, P.HAIR, 8, 2)
            # wrinkles of squeezing
            p.line("M%s q%s" % (pt((ex + s * 32, ey + 30)), "%d,6" % (s * 10)), P.OUTLINE, 3)
    mx, my = BABY_MOUTH
    if mouth == "neutral":
        mouth_line(p, mx, my, 20, curve=0.4)
    elif mouth == "smile":
        mouth_smile_open(p, mx, my - 6, 44, h=0.85)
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
    # legs, sitting with the feet towards us
    for s in (-1, 1):
        leg = ellipse(cx + s * 92, 448, 92, 50, rot=s * 10)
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
    # little feet, soles to us
    for s in (-1, 1):
        fx, fy = cx + s * 182, 440
        foot = ellipse(fx, fy, 38, 50, rot=s * 18)
        p.part(foot, P.SKIN, shade=P.SKIN_SHADE, light=(-6, -8))
        for i, (tx, ty, r) in enumerate(((-18, -40, 10), (-4, -48, 8.5), (9, -47, 8), (20, -41, 7), (28, -32, 6))):
            q = rot((fx + s * tx * -1 if s < 0 else fx + tx, fy + ty), s * 18, (fx, fy))
            p.part(circle(q[0], q[1], r), P.SKIN, w=4)
        # cuff of the onesie at the ankle
        cuff = ellipse(fx - s * 40, fy + 10, 20, 36, rot=s * 30)
        p.part(cuff, P.ONESIE, shade=P.ONESIE_SHADE, light=(-4, -5))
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


# ================================================================== main ==

def all_pictures():
    pics = []
    pics += baby_faces()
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

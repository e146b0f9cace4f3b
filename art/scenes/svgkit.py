# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Small SVG toolkit shared by every scene, screen and item picture.

A picture is a Doc: a list of SVG fragments drawn back to front. Shapes are
plain values (Shape) that can be painted several times: filled, shaded with
one darker tone clipped to the shape, and outlined. Everything is written
with fixed rounding so that the output is the same on every run.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from palette import OUTLINE  # noqa: E402

from glyphs import FONTS  # noqa: E402


def num(v):
    """A coordinate as short, stable text."""
    v = round(float(v), 2)
    if v == int(v):
        return str(int(v))
    return ("%.2f" % v).rstrip("0")


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


class Shape:
    """An SVG element without paint: tag plus geometry attributes."""

    def __init__(self, tag, **attrs):
        self.tag = tag
        self.attrs = attrs

    def el(self, **style):
        merged = dict(self.attrs)
        merged.update(style)
        parts = []
        for key, value in merged.items():
            if value is None:
                continue
            name = key.rstrip("_").replace("_", "-")
            if isinstance(value, (int, float)):
                value = num(value)
            parts.append('%s="%s"' % (name, value))
        return "<%s %s/>" % (self.tag, " ".join(parts))


def rect(x, y, w, h, r=0):
    return Shape("rect", x=x, y=y, width=w, height=h, rx=r if r else None)


def circle(cx, cy, r):
    return Shape("circle", cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry):
    return Shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry)


def path(d):
    return Shape("path", d=d)


def poly(points):
    return Shape("polygon", points=pts(points))


def rounded_poly(points, r):
    """A closed polygon whose corners are rounded by up to r pixels."""
    n = len(points)
    d = []
    for i in range(n):
        px, py = points[i - 1]
        cx, cy = points[i]
        nx, ny = points[(i + 1) % n]
        l1 = math.hypot(px - cx, py - cy) or 1
        l2 = math.hypot(nx - cx, ny - cy) or 1
        k1 = min(r, l1 / 2) / l1
        k2 = min(r, l2 / 2) / l2
        a = (cx + (px - cx) * k1, cy + (py - cy) * k1)
        b = (cx + (nx - cx) * k2, cy + (ny - cy) * k2)
        d.append(("M" if i == 0 else "L") + "%s %s" % (num(a[0]), num(a[1])))
        d.append("Q%s %s %s %s" % (num(cx), num(cy), num(b[0]), num(b[1])))
    return path("".join(d) + "Z")


def polyline_d(points, closed=False):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + ("Z" if closed else "")


def smooth_d(points, closed=False):
    """A smooth curve through points (Catmull-Rom turned into cubics)."""
    p = list(points)
    n = len(p)
    if closed:
        get = lambda i: p[i % n]  # noqa: E731
        segs = range(n)
    else:
        get = lambda i: p[max(0, min(n - 1, i))]  # noqa: E731
        segs = range(n - 1)
    d = ["M%s %s" % (num(p[0][0]), num(p[0][1]))]
    for i in segs:
        p0, p1, p2, p3 = get(i - 1), get(i), get(i + 1), get(i + 2)
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]),
                                          num(c2[1]), num(p2[0]), num(p2[1])))
    return "".join(d) + ("Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def heart_d(cx, cy, s):
    """A heart of width about 2 s, centred on (cx, cy)."""
    return ("M{x} {b}C{l1} {m1} {l2} {t} {x} {tt}C{r2} {t} {r1} {m1} {x} {b}Z"
            .format(x=num(cx), b=num(cy + s * 0.95), l1=num(cx - s * 1.25),
                    m1=num(cy + s * 0.1), l2=num(cx - s * 0.55),
                    t=num(cy - s * 1.05), tt=num(cy - s * 0.45),
                    r2=num(cx + s * 0.55), r1=num(cx + s * 1.25)))


class Doc:
    """One picture: size, optional opaque background, fragments in order."""

    def __init__(self, width, height, lw):
        self.width = width
        self.height = height
        self.lw = lw  # the standard outline width of this picture
        self.parts = []
        self.defs = []
        self.ids = 0

    def uid(self, prefix):
        self.ids += 1
        return "%s%d" % (prefix, self.ids)

    def add(self, *fragments):
        self.parts.extend(fragments)

    def paint(self, shape, fill, shade=None, shade_shape=None, off=None,
              lw=None, stroke=OUTLINE, opacity=None):
        """Fill a shape, shade it with one darker tone, outline it.

        The shade is either an explicit shape clipped to this one, or the
        rim left on the lower right when the fill is moved up-left by `off`.
        """
        lw = self.lw if lw is None else lw
        out = []
        if shade and (shade_shape is not None or off):
            cid = self.uid("c")
            out.append('<clipPath id="%s">%s</clipPath>' % (cid, shape.el()))
            if shade_shape is not None:
                inner = shape.el(fill=fill)
                for s in (shade_shape if isinstance(shade_shape, list)
                          else [shade_shape]):
                    inner += s.el(fill=shade)
            else:
                dx, dy = off if isinstance(off, tuple) else (off, off)
                inner = shape.el(fill=shade) + (
                    '<g transform="translate(%s,%s)">%s</g>'
                    % (num(-dx), num(-dy), shape.el(fill=fill)))
            out.append('<g clip-path="url(#%s)">%s</g>' % (cid, inner))
            if lw:
                out.append(shape.el(fill="none", stroke=stroke, stroke_width=lw,
                                    stroke_linejoin="round",
                                    stroke_linecap="round"))
        else:
            out.append(shape.el(fill=fill, stroke=stroke if lw else None,
                                stroke_width=lw if lw else None,
                                stroke_linejoin="round" if lw else None,
                                stroke_linecap="round" if lw else None))
        frag = "".join(out)
        if opacity is not None:
            frag = '<g opacity="%s">%s</g>' % (num(opacity), frag)
        self.add(frag)

    def blob(self, shapes, fill, shade=None, off=None, lw=None,
             stroke=OUTLINE):
        """Paint the union of several shapes as one outlined, shaded body."""
        lw = self.lw if lw is None else lw
        out = []
        if lw:
            out.extend(s.el(fill=stroke, stroke=stroke, stroke_width=2 * lw,
                            stroke_linejoin="round") for s in shapes)
        if shade and off:
            # a mask, not a clip path: rsvg merges the children of a clip
            # path into one path, so overlapping shapes could cancel out
            mid = self.uid("m")
            dx, dy = off if isinstance(off, tuple) else (off, off)
            out.append('<mask id="%s">%s</mask>'
                       % (mid, "".join(s.el(fill="#ffffff") for s in shapes)))
            out.append('<g mask="url(#%s)">%s<g transform="translate(%s,%s)">'
                       '%s</g></g>' % (mid, "".join(s.el(fill=shade) for s in shapes),
                                       num(-dx), num(-dy),
                                       "".join(s.el(fill=fill) for s in shapes)))
        else:
            out.extend(s.el(fill=fill) for s in shapes)
        self.add("".join(out))

    def fill(self, shape, fill, opacity=None):
        self.add(shape.el(fill=fill, opacity=opacity))

    def line(self, points, lw=None, stroke=OUTLINE, opacity=None, smooth=False,
             dash=None):
        lw = self.lw if lw is None else lw
        d = smooth_d(points) if smooth else polyline_d(points)
        self.add(path(d).el(fill="none", stroke=stroke, stroke_width=lw,
                            stroke_linecap="round", stroke_linejoin="round",
                            opacity=opacity, stroke_dasharray=dash))

    def group(self, transform, build):
        """Draw what `build()` adds inside a transformed group."""
        start = len(self.parts)
        build()
        inner = "".join(self.parts[start:])
        del self.parts[start:]
        self.add('<g transform="%s">%s</g>' % (transform, inner))

    def clipped(self, clip_shape, build):
        """Draw what `build()` adds, clipped to a shape."""
        cid = self.uid("k")
        start = len(self.parts)
        build()
        inner = "".join(self.parts[start:])
        del self.parts[start:]
        self.add('<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">%s</g>'
                 % (cid, clip_shape.el(), cid, inner))

    def text(self, font, string, x, y, size, fill, lw=0, stroke=OUTLINE,
             anchor="middle", spacing=0.0):
        """Letters as outlines; (x, y) is the baseline at the anchor."""
        f = FONTS[font]
        scale = size / float(f["units"])
        advance = 0
        glyph_parts = []
        prev = None
        for ch in string:
            adv, d = f["glyphs"][ch]
            if prev is not None:
                advance += f["kern"].get(prev + ch, 0)
            if d:
                glyph_parts.append('<path transform="translate(%d,0)" d="%s"/>'
                                   % (advance, d))
            advance += adv + spacing * f["units"]
            prev = ch
        advance -= spacing * f["units"]
        width = advance * scale
        left = x - {"start": 0, "middle": width / 2, "end": width}[anchor]
        style = 'fill="%s"' % fill
        if lw:
            style += (' stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                      ' paint-order="stroke"' % (stroke, num(lw / scale)))
        self.add('<g transform="translate(%s,%s) scale(%s,%s)" %s>%s</g>'
                 % (num(left), num(y), repr(round(scale, 5)),
                    repr(round(-scale, 5)), style, "".join(glyph_parts)))
        return width

    def svg(self, background=None):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"'
                ' viewBox="0 0 %d %d">\n'
                % (self.width, self.height, self.width, self.height))
        body = []
        if background:
            body.append(rect(0, 0, self.width, self.height).el(fill=background))
        body.extend(self.parts)
        return head + "\n".join(body) + "\n</svg>\n"

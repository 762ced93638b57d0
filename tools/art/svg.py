"""Small helpers that write SVG text in the subset the game's rasterizer draws.

Only paths, basic shapes, fills, strokes, linear/radial gradients, opacity and transforms: no text, filters,
masks, clip-paths, <use> or style sheets.
"""

import math

# The palette: each colour has a base tone, one lighter and one darker tone.
OUTLINE = "#4a2f1b"
PALETTE = {
    "honey": ("#f2b233", "#ffd56e", "#c98a1a"),
    "cream": ("#fff1d6", "#fffaee", "#e9d3a8"),
    "meadow": ("#7cc35a", "#a6dc7e", "#4f9a3c"),
    "sky": ("#8fd3f0", "#c8edfb", "#5aa9d0"),
    "heath": ("#a77bc9", "#caa6e6", "#7b55a0"),
    "rose": ("#ee7a8c", "#f8aebb", "#c4506a"),
    "wood": ("#b07a4a", "#d39c68", "#80522c"),
    "stone": ("#aaa49a", "#cfc9bf", "#7d776f"),
    "leaf": ("#5fae4a", "#8ccf6a", "#3f8034"),
    "grey": ("#b9b3a9", "#d8d3ca", "#8f897f"),
    "jelly": ("#fbe9e4", "#ffffff", "#efc8bd"),
    "nectar": ("#6fc6dc", "#b5e8f4", "#3f98b4"),
    "amber": ("#d98a2b", "#f3b35c", "#9c5c18"),
    "white": ("#ffffff", "#ffffff", "#e8e2d8"),
}
WORLD_LINE = 6
UI_LINE = 4


def base(c):
    return PALETTE[c][0]


def light(c):
    return PALETTE[c][1]


def dark(c):
    return PALETTE[c][2]


def f(x):
    """A number written short: 12.50 -> 12.5."""
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def _attrs(fill=None, stroke=OUTLINE, sw=WORLD_LINE, opacity=None, extra=""):
    a = f' fill="{fill if fill else "none"}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None:
        a += f' opacity="{f(opacity)}"'
    return a + extra


def circle(cx, cy, r, fill=None, stroke=OUTLINE, sw=WORLD_LINE, opacity=None):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{_attrs(fill, stroke, sw, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=OUTLINE, sw=WORLD_LINE, opacity=None, rot=0):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"'
            f'{_attrs(fill, stroke, sw, opacity)}{t}/>')


def rect(x, y, w, h, fill=None, stroke=OUTLINE, sw=WORLD_LINE, rx=0, opacity=None):
    r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}{_attrs(fill, stroke, sw, opacity)}/>'


def path(d, fill=None, stroke=OUTLINE, sw=WORLD_LINE, opacity=None):
    return f'<path d="{d}"{_attrs(fill, stroke, sw, opacity)}/>'


def poly(points, fill=None, stroke=OUTLINE, sw=WORLD_LINE, opacity=None, closed=True):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    tag = "polygon" if closed else "polyline"
    return f'<{tag} points="{pts}"{_attrs(fill, stroke, sw, opacity)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, sw=WORLD_LINE, opacity=None):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"'
            f'{_attrs(None, stroke, sw, opacity)}/>')


def group(body, tx=0, ty=0, s=1, rot=0, opacity=None, sx=None):
    parts = []
    if tx or ty:
        parts.append(f"translate({f(tx)} {f(ty)})")
    if rot:
        parts.append(f"rotate({f(rot)})")
    if sx is not None:
        parts.append(f"scale({f(sx)} {f(s)})")
    elif s != 1:
        parts.append(f"scale({f(s)})")
    t = f' transform="{" ".join(parts)}"' if parts else ""
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f"<g{t}{o}>" + "".join(body if isinstance(body, list) else [body]) + "</g>"


def ring_points(cx, cy, rx, ry, n, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n), cy + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def ellipse_band(cx, cy, rx, ry, x1, x2, steps=10):
    """The part of an ellipse between two vertical lines, as a polygon (stripes without clip paths)."""
    x1 = max(x1, cx - rx + 0.01)
    x2 = min(x2, cx + rx - 0.01)
    top, bottom = [], []
    for i in range(steps + 1):
        x = x1 + (x2 - x1) * i / steps
        h = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - h))
        bottom.append((x, cy + h))
    return top + bottom[::-1]


def star_points(cx, cy, r1, r2, n=5, start=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = start + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def pc(x):
    return f(100 * x) + "%"


class Defs:
    """Gradients of one document, each written once."""

    def __init__(self):
        self.items = {}

    def linear(self, name, c1, c2, x1=0, y1=0, x2=0, y2=1):
        if name not in self.items:
            # fractions written as percentages: the rasterizer reads bare numbers as pixels
            self.items[name] = (f'<linearGradient id="{name}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}">'
                                f'<stop offset="0%" stop-color="{c1}"/><stop offset="100%" stop-color="{c2}"/>'
                                f"</linearGradient>")
        return f"url(#{name})"

    def radial(self, name, c1, c2, cx=0.4, cy=0.35, r=0.7):
        if name not in self.items:
            self.items[name] = (f'<radialGradient id="{name}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}">'
                                f'<stop offset="0%" stop-color="{c1}"/><stop offset="100%" stop-color="{c2}"/>'
                                f"</radialGradient>")
        return f"url(#{name})"

    def text(self):
        return "<defs>" + "".join(self.items.values()) + "</defs>" if self.items else ""


def document(w, h, body, defs=None):
    d = defs.text() if defs else ""
    inner = "".join(body) if isinstance(body, list) else body
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{d}{inner}</svg>\n")


def inner(svg_text):
    """The content of a document (its gradients included), to draw it inside another."""
    return svg_text.split(">", 1)[1].rsplit("</svg>", 1)[0]

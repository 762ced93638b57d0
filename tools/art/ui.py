"""The user-interface skin and the icons, in reference-canvas pixels (1080 x 1920), 4 px outline.

Nine-slice pictures return their border (left, right, top, bottom) as a fourth value.
"""

import math

from svg import (OUTLINE, UI_LINE, Defs, base, circle, dark, document, ellipse, light, path, poly, rect,
                 star_points)
from world import padlock, sparkle

U = UI_LINE
H = U / 2  # inset that keeps the outline inside the picture


def panel():
    d = Defs()
    s = 192
    parts = [rect(H, H + 6, s - U, s - U - 6, dark("cream"), OUTLINE, U, rx=44),
             rect(H, H, s - U, s - U - 8, d.linear("panel", light("cream"), base("cream")), OUTLINE, U, rx=44),
             rect(18, 18, s - 36, s - 44, None, dark("cream"), 3, rx=30)]
    return s, s, document(s, s, parts, d), (64, 64, 64, 64)


def frame():
    s = 128
    parts = [rect(H, H, s - U, s - U, base("cream"), dark("cream"), U, rx=26),
             rect(10, 10, s - 20, 10, light("cream"), None, rx=5)]
    return s, s, document(s, s, parts), (40, 40, 40, 40)


def header():
    d = Defs()
    w, h = 256, 112
    parts = [rect(H, H + 8, w - U, h - U - 8, dark("honey"), OUTLINE, U, rx=32),
             rect(H, H, w - U, h - U - 10, d.linear("header", light("honey"), base("honey")), OUTLINE, U, rx=32),
             rect(22, 12, w - 44, 12, "#ffffff", None, rx=6, opacity=0.5)]
    return w, h, document(w, h, parts, d), (56, 56, 44, 48)


def button(tone, pressed=False):
    d = Defs()
    w, h = 192, 144
    lip = 4 if pressed else 14
    top = 14 - lip + 4 if pressed else H
    parts = [rect(H, H + 4, w - U, h - U - 4, dark(tone), OUTLINE, U, rx=40),
             rect(H, top, w - U, h - U - lip - (top - H), d.linear(f"btn{tone}{pressed}", light(tone), base(tone)),
                  OUTLINE, U, rx=40),
             rect(28, top + 12, w - 56, 14, "#ffffff", None, rx=7, opacity=0.45)]
    return w, h, document(w, h, parts, d), (56, 56, 48, 52)


def close(pressed=False):
    s = 112
    dy = 6 if pressed else 0
    tone = "rose"
    parts = [circle(s / 2, s / 2 + 4, s / 2 - H - 2, dark(tone), OUTLINE, U),
             circle(s / 2, s / 2 - 2 + dy, s / 2 - H - 6, dark(tone) if pressed else base(tone), OUTLINE, U),
             path(f"M 36 {34 + dy} L 76 {74 + dy} M 76 {34 + dy} L 36 {74 + dy}", None, OUTLINE, 20),
             path(f"M 36 {34 + dy} L 76 {74 + dy} M 76 {34 + dy} L 36 {74 + dy}", None, "#ffffff", 11),
             path(f"M 26 {40 + dy} A 34 34 0 0 1 50 {18 + dy}", None, light(tone), 6)]
    return s, s, document(s, s, parts)


def tab(selected):
    w, h = 160, 112
    tone = "cream" if selected else "honey"
    fill = base(tone) if selected else dark(tone)
    d = (f"M {H} {h} L {H} 34 Q {H} {H} 34 {H} L {w - 34} {H} Q {w - H} {H} {w - H} 34 L {w - H} {h}")
    parts = [path(d + " Z", fill, None), path(d, None, OUTLINE, U),
             rect(24, 12, w - 48, 10, light(tone), None, rx=5)]
    return w, h, document(w, h, parts), (40, 40, 40, 40)


def progress_back():
    w, h = 96, 48
    parts = [rect(H, H, w - U, h - U, "#6b4a2e", OUTLINE, U, rx=22),
             rect(8, 26, w - 16, 12, "#5a3a22", None, rx=6)]
    return w, h, document(w, h, parts), (24, 24, 22, 22)


def progress_fill():
    d = Defs()
    w, h = 96, 48
    parts = [rect(H, H, w - U, h - U, d.linear("prog", light("honey"), dark("honey")), OUTLINE, U, rx=22),
             rect(12, 8, w - 24, 10, "#ffffff", None, rx=5, opacity=0.55)]
    return w, h, document(w, h, parts, d), (24, 24, 22, 22)


def badge():
    s = 64
    parts = [circle(32, 32, 32 - H, base("rose"), OUTLINE, U), circle(32, 32, 22, None, "#ffffff", 3),
             path("M 16 26 A 18 18 0 0 1 30 12", None, light("rose"), 4)]
    return s, s, document(s, s, parts)


def checkbox(checked):
    s = 96
    parts = [rect(H, H + 4, s - U, s - U - 4, dark("cream"), OUTLINE, U, rx=22),
             rect(H, H, s - U, s - U - 8, light("cream"), OUTLINE, U, rx=22)]
    if checked:
        parts.append(path("M 22 46 L 40 66 L 76 24", None, OUTLINE, 20))
        parts.append(path("M 22 46 L 40 66 L 76 24", None, base("meadow"), 11))
    return s, s, document(s, s, parts)


def white():
    return 8, 8, document(8, 8, [rect(0, 0, 8, 8, "#ffffff", None)])


def lock():
    return 96, 96, document(96, 96, [padlock(48, 52, 0.78, U)])


def arrow():
    """A pointer pointing down, at what the player should tap."""
    s = 96
    pts = [(30, 6), (66, 6), (66, 44), (88, 44), (48, 90), (8, 44), (30, 44)]
    return s, s, document(s, s, [poly(pts, base("honey"), OUTLINE, U), path("M 40 14 L 40 48", None, light("honey"), 6)])


# --- icons (96 px) ----------------------------------------------------------------------------------------


def drop(tone, extra=()):
    d = Defs()
    parts = [path("M 48 6 Q 84 50 82 62 A 34 34 0 0 1 14 62 Q 12 50 48 6 Z",
                  d.radial(f"drop{tone}", light(tone), base(tone)), OUTLINE, U),
             path("M 30 56 Q 30 44 40 34", None, "#ffffff", 6, opacity=0.8)]
    parts += list(extra)
    return 96, 96, document(96, 96, parts, d)


def icon_honey():
    d = Defs()
    parts = [path("M 20 40 L 76 40 Q 90 60 80 80 Q 72 92 48 92 Q 24 92 16 80 Q 6 60 20 40 Z",
                  d.linear("pot", light("honey"), dark("honey")), OUTLINE, U),
             rect(16, 28, 64, 16, base("wood"), OUTLINE, U, rx=7),
             path("M 28 44 Q 30 60 26 64 Q 22 60 24 44", base("honey"), OUTLINE, 3),
             path("M 52 20 L 70 4", None, OUTLINE, 12), path("M 52 20 L 70 4", None, light("wood"), 6),
             ellipse(48, 18, 18, 8, base("wood"), OUTLINE, U),
             path("M 34 58 Q 34 76 46 82", None, "#ffffff", 6, opacity=0.6)]
    return 96, 96, document(96, 96, parts, d)


def icon_nectar():
    return drop("nectar", [circle(66, 24, 6, light("nectar"), OUTLINE, 3)])


def icon_royaljelly():
    d = Defs()
    parts = [path("M 14 56 Q 14 88 48 90 Q 82 88 82 56 Z", base("honey"), OUTLINE, U),
             ellipse(48, 56, 34, 12, base("jelly"), OUTLINE, U),
             path("M 22 52 Q 30 30 48 36 Q 66 28 74 52", d.radial("jelly", "#ffffff", base("jelly")), OUTLINE, U),
             ellipse(40, 42, 8, 4, "#ffffff", None),
             poly([(30, 24), (28, 8), (38, 16), (48, 4), (58, 16), (68, 8), (66, 24)], light("honey"), OUTLINE, 3),
             circle(48, 16, 3, base("rose"), None)]
    return 96, 96, document(96, 96, parts, d)


def icon_pollen():
    parts = []
    for (x, y) in ((30, 60), (62, 62), (46, 36), (46, 72)):
        parts.append(circle(x, y, 20, base("honey"), OUTLINE, U))
        parts.append(circle(x - 6, y - 6, 6, light("honey"), None))
        parts.append(circle(x + 6, y + 5, 2.5, dark("honey"), None))
    return 96, 96, document(96, 96, parts)


def icon_propolis():
    parts = [path("M 16 74 Q 6 50 24 34 Q 36 10 58 16 Q 84 16 86 44 Q 94 70 74 82 Q 46 94 16 74 Z",
                  base("amber"), OUTLINE, U),
             path("M 28 50 Q 32 32 50 28", None, light("amber"), 8),
             path("M 58 78 Q 76 72 78 54", None, dark("amber"), 6),
             ellipse(46, 30, 6, 4, "#ffffff", None, opacity=0.8)]
    return 96, 96, document(96, 96, parts)


def icon_research():
    parts = [path("M 10 20 Q 30 12 48 22 Q 66 12 86 20 L 86 80 Q 66 72 48 82 Q 30 72 10 80 Z",
                  base("cream"), OUTLINE, U),
             path("M 48 22 L 48 82", None, OUTLINE, U),
             path("M 20 34 L 40 34 M 20 46 L 40 46 M 56 34 L 76 34 M 56 46 L 76 46", None, dark("cream"), 4),
             rect(10, 78, 76, 8, base("heath"), OUTLINE, 3, rx=3)]
    return 96, 96, document(96, 96, parts)


def zone_icon(kind):
    s = 128
    tone = {"base": "honey", "meadow": "meadow", "heath": "heath", "royal": "rose"}[kind]
    parts = [circle(64, 64, 60, base(tone), OUTLINE, U), circle(64, 64, 48, base("cream"), None)]
    if kind == "base":
        parts.append(path("M 36 96 Q 32 50 64 32 Q 96 50 92 96 Z", base("honey"), OUTLINE, U))
        for y in (56, 72, 86):
            parts.append(path(f"M 40 {y} Q 64 {y + 6} 88 {y}", None, dark("honey"), 4))
        parts.append(path("M 56 96 L 56 84 A 8 8 0 0 1 72 84 L 72 96 Z", "#5a3a22", None))
    elif kind == "meadow":
        for a in (-150, -30, 90):
            r = math.radians(a)
            parts.append(circle(64 + 18 * math.cos(r), 60 + 18 * math.sin(r), 18, base("meadow"), OUTLINE, U))
        parts.append(path("M 64 66 Q 70 90 60 104", None, dark("leaf"), 6))
    elif kind == "heath":
        parts.append(path("M 64 104 L 64 34", None, dark("leaf"), 6))
        for i in range(6):
            parts.append(circle(54 + 20 * (i % 2), 40 + 11 * i, 10, base("heath") if i % 2 else light("heath"),
                                OUTLINE, 3))
    else:
        parts.append(poly([(30, 88), (26, 44), (46, 64), (64, 32), (82, 64), (102, 44), (98, 88)], base("honey"),
                          OUTLINE, U))
        for x in (44, 64, 84):
            parts.append(circle(x, 78, 5, base("rose"), None))
    return s, s, document(s, s, parts)

"""The objects of the zones: bees, flowers, storages, hives, monuments, pickups, base buildings and marks.

Every function returns (width, height, svg text). Coordinates are SVG pixels, y down; the sprite's pivot is
its centre unless the sidecar says otherwise.
"""

import math

from svg import (OUTLINE, WORLD_LINE, Defs, base, circle, dark, document, ellipse, ellipse_band, group, light,
                 line, path, poly, rect, ring_points, star_points)

W = WORLD_LINE


# --- shared pieces ---------------------------------------------------------------------------------------


def padlock(cx, cy, s=1.0, sw=W, body="honey"):
    """A padlock centred on (cx, cy), about 100 px tall at s = 1."""
    return group([
        path("M -26 -4 L -26 -26 A 26 26 0 0 1 26 -26 L 26 -4", None, OUTLINE, 16 / s),
        path("M -26 -4 L -26 -26 A 26 26 0 0 1 26 -26 L 26 -4", None, base("stone"), 7 / s),
        rect(-40, -8, 80, 62, base(body), OUTLINE, sw / s, rx=14),
        rect(-32, -2, 64, 14, light(body), None, rx=7),
        circle(0, 20, 9, OUTLINE, None),
        rect(-4, 22, 8, 18, OUTLINE, None, rx=3),
    ], cx, cy - 12 * s, s)


def shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, OUTLINE, None, opacity=0.18)


def soil(cx, cy, rx, ry, tone="wood"):
    return [shadow(cx, cy + 8, rx + 6, ry + 4),
            ellipse(cx, cy, rx, ry, dark(tone)),
            ellipse(cx - rx * 0.15, cy - ry * 0.25, rx * 0.6, ry * 0.45, base(tone), None)]


def sparkle(cx, cy, r, tone="honey"):
    return poly(star_points(cx, cy, r, r * 0.38, 4), light(tone), OUTLINE, 3)


# --- bees ------------------------------------------------------------------------------------------------


def bee_body(cx, cy, scale, frame, queen=False):
    """A bee seen from above at three-quarter, facing right; `frame` 0..2 sets the wing beat."""
    s = scale
    rx, ry = (46 if queen else 36) * s, 26 * s
    bx = cx - 8 * s
    parts = [shadow(cx, cy + 44 * s, 42 * s, 9 * s)]
    # the far wing first, behind the body
    beat = [(-62, 1.0), (-36, 0.8), (-12, 0.55)][frame]
    wing_far = ellipse(bx + 10 * s, cy - 22 * s, 30 * s, 15 * s * beat[1], light("sky"), OUTLINE, 4, opacity=0.9,
                       rot=beat[0] + 12)
    parts.append(wing_far)
    # legs
    for lx in (-14, 0, 14):
        parts.append(path(f"M {bx + lx * s} {cy + 20 * s} q {-4 * s} {12 * s} {-10 * s} {16 * s}", None, OUTLINE, 5))
    # stinger
    parts.append(poly([(bx - rx + 4 * s, cy - 6 * s), (bx - rx - 14 * s, cy + 2 * s), (bx - rx + 4 * s, cy + 8 * s)],
                      dark("stone"), OUTLINE, 4))
    # abdomen with stripes (bands of the ellipse, so no clip path is needed)
    parts.append(ellipse(bx, cy, rx, ry, base("honey"), None))
    parts.append(ellipse(bx - 4 * s, cy - 9 * s, rx * 0.75, ry * 0.45, light("honey"), None))
    for k in (-0.52, -0.05, 0.42):
        x1 = bx + rx * k - 6 * s
        parts.append(poly(ellipse_band(bx, cy, rx, ry, x1, x1 + 13 * s), OUTLINE, None))
    parts.append(ellipse(bx, cy, rx, ry, None))
    # head
    hx, hy = bx + rx + 10 * s, cy - 4 * s
    parts.append(path(f"M {hx + 4 * s} {hy - 14 * s} q {4 * s} {-20 * s} {16 * s} {-24 * s}", None, OUTLINE, 5))
    parts.append(path(f"M {hx - 6 * s} {hy - 16 * s} q {-2 * s} {-20 * s} {8 * s} {-28 * s}", None, OUTLINE, 5))
    parts.append(circle(hx + 20 * s, hy - 38 * s, 5 * s, OUTLINE, None))
    parts.append(circle(hx + 2 * s, hy - 44 * s, 5 * s, OUTLINE, None))
    parts.append(circle(hx, hy, 20 * s, "#6b4a2e"))
    parts.append(circle(hx + 7 * s, hy - 4 * s, 7 * s, "#ffffff", None))
    parts.append(circle(hx + 9 * s, hy - 4 * s, 3.5 * s, OUTLINE, None))
    parts.append(path(f"M {hx + 2 * s} {hy + 8 * s} q {6 * s} {5 * s} {12 * s} 0", None, "#f8aebb", 3))
    if queen:
        ky = hy - 22 * s
        parts.append(poly([(hx - 16 * s, ky + 6 * s), (hx - 18 * s, ky - 14 * s), (hx - 8 * s, ky - 4 * s),
                           (hx, ky - 20 * s), (hx + 8 * s, ky - 4 * s), (hx + 18 * s, ky - 14 * s),
                           (hx + 16 * s, ky + 6 * s)], base("honey"), OUTLINE, 5))
        parts.append(circle(hx, ky - 2 * s, 4 * s, base("rose"), None))
    # the near wing, on top
    parts.append(ellipse(bx + 4 * s, cy - 24 * s, 34 * s, 17 * s * beat[1], "#ffffff", OUTLINE, 4, opacity=0.85,
                         rot=beat[0]))
    return parts


def bee(frame):
    return 128, 128, document(128, 128, bee_body(62, 70, 1.0, frame))


def queen():
    return 200, 200, document(200, 200, bee_body(92, 112, 1.45, 0, queen=True))


# --- plants ----------------------------------------------------------------------------------------------
# Each plant is drawn with its foot at (0, 0), growing upwards, in unscaled units; `sw` keeps the line
# weight steady whatever scale it is drawn at; `p` maps role -> colour so the locked look can grey it.

PLANT_COLOURS = {
    "stem": "leaf", "leaf": "leaf", "petal": "rose", "petal2": "cream", "heart": "honey", "spike": "heath",
    "bark": "wood", "blossom": "rose", "puff": "honey",
}


def tones(p, role):
    c = p[role]
    return base(c), light(c), dark(c)


def leaf_shape(x, y, length, angle, p, sw):
    b, l, _ = tones(p, "leaf")
    return group([path(f"M 0 0 Q {length * 0.5} {-length * 0.42} {length} 0 Q {length * 0.5} {length * 0.42} 0 0 Z",
                       b, OUTLINE, sw),
                  path(f"M {length * 0.12} 0 L {length * 0.8} 0", None, l, sw * 0.6)], x, y, rot=angle)


def clover(p, sw):
    b, l, d = tones(p, "leaf")
    out = [path("M 0 0 Q -6 -40 0 -80", None, dark(p["stem"]), sw * 2.2), path("M 0 0 Q -6 -40 0 -80", None,
                                                                              base(p["stem"]), sw)]
    for a in (-150, -30, 90):
        r = math.radians(a)
        cx, cy = 22 * math.cos(r), -38 + 22 * math.sin(r)
        out.append(circle(cx, cy, 20, b, OUTLINE, sw))
        out.append(circle(cx - 5, cy - 5, 8, l, None))
    pb, pl, pd = tones(p, "petal")
    out.append(circle(6, -94, 26, pb, OUTLINE, sw))
    for (dx, dy) in ring_points(6, -94, 14, 14, 6):
        out.append(circle(dx, dy, 7, pl, None))
    out.append(circle(6, -94, 6, pd, None))
    return out


def lavender(p, sw):
    sb, sl, sd = tones(p, "spike")
    out = []
    for dx, h, lean in ((-20, 120, -10), (0, 150, 0), (20, 125, 10)):
        out.append(path(f"M 0 0 Q {dx * 0.5} {-h * 0.5} {dx + lean} {-h}", None, base(p["stem"]), sw * 1.2))
        for k in range(6):
            t = 0.55 + k * 0.09
            x, y = (dx + lean) * t * 0.95, -h * t
            out.append(ellipse(x - 7, y, 9, 12, sb, OUTLINE, sw * 0.7))
            out.append(ellipse(x + 7, y - 5, 9, 12, sl if k % 2 else sb, OUTLINE, sw * 0.7))
    out.append(leaf_shape(0, -10, 50, -150, p, sw))
    out.append(leaf_shape(0, -10, 50, -30, p, sw))
    return out


def sunflower(p, sw):
    hb, hl, hd = tones(p, "heart")
    out = [path("M 0 0 Q 8 -80 0 -150", None, dark(p["stem"]), sw * 2.6),
           path("M 0 0 Q 8 -80 0 -150", None, base(p["stem"]), sw * 1.4),
           leaf_shape(2, -60, 58, -20, p, sw), leaf_shape(2, -90, 52, -160, p, sw)]
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 42 * math.cos(a), -150 + 42 * math.sin(a)
        out.append(ellipse(x, y, 22, 11, hb if i % 2 else hl, OUTLINE, sw * 0.8, rot=i * 30))
    out.append(circle(0, -150, 30, "#7a4a24", OUTLINE, sw))
    out.append(circle(-8, -158, 10, "#9a6638", None))
    for (x, y) in ring_points(0, -150, 16, 16, 7):
        out.append(circle(x, y, 3, OUTLINE, None))
    return out


def thistle(p, sw):
    sb, sl, sd = tones(p, "spike")
    gb, gl, gd = tones(p, "leaf")
    out = [path("M 0 0 L 0 -110", None, base(p["stem"]), sw * 1.6)]
    for y, side in ((-30, 1), (-55, -1), (-80, 1)):
        pts = [(0, y)]
        for k in range(1, 5):
            pts.append((side * k * 13, y - 8 - (10 if k % 2 else 0)))
        pts.append((side * 60, y - 14))
        for k in range(4, 0, -1):
            pts.append((side * k * 13, y + 2 - (6 if k % 2 else 0)))
        out.append(poly(pts, gb, OUTLINE, sw * 0.8))
    for i in range(9):
        a = math.radians(-160 + i * 17.5)
        out.append(line(0, -140, 48 * math.cos(a), -140 + 48 * math.sin(a), sd, sw * 1.2))
        out.append(line(0, -140, 46 * math.cos(a), -140 + 46 * math.sin(a), sl, sw * 0.6))
    out.append(ellipse(0, -140, 26, 18, sb, OUTLINE, sw))
    out.append(ellipse(0, -112, 24, 22, gb, OUTLINE, sw))
    for dx in (-12, 0, 12):
        out.append(path(f"M {dx - 7} -116 L {dx} -106 L {dx + 7} -116", None, gd, sw * 0.6))
    return out


def heather(p, sw):
    sb, sl, sd = tones(p, "spike")
    gb, gl, gd = tones(p, "leaf")
    out = [path("M -70 0 Q -80 -60 -30 -80 Q 0 -110 30 -80 Q 80 -60 70 0 Z", gd, OUTLINE, sw),
           path("M -50 -20 Q -55 -60 -20 -70 Q 0 -90 22 -70 Q 50 -60 48 -24 Z", gb, None)]
    pts = [(-52, -40), (-30, -66), (0, -84), (28, -66), (52, -40), (-20, -40), (18, -42), (-44, -16),
           (44, -14), (0, -58), (-8, -22), (30, -22)]
    for i, (x, y) in enumerate(pts):
        out.append(circle(x, y, 11, sb if i % 3 else sl, OUTLINE, sw * 0.7))
        out.append(circle(x + 8, y + 8, 7, sd, OUTLINE, sw * 0.5))
    return out


def tree(p, sw, flat=False):
    bb, bl, bd = tones(p, "bark")
    gb, gl, gd = tones(p, "leaf")
    fb, fl, fd = tones(p, "blossom" if not flat else "puff")
    out = [path("M -14 0 Q -8 -60 -6 -100 L 6 -100 Q 8 -60 14 0 Z", bb, OUTLINE, sw),
           path("M -2 -70 L -34 -110", None, bb, sw * 2.2) if flat else path("M 0 -80 L 30 -108", None, bb, sw * 2)]
    if flat:
        out.append(path("M 2 -80 L 40 -116", None, bb, sw * 2.2))
        out.append(ellipse(0, -130, 96, 34, gd, OUTLINE, sw))
        out.append(ellipse(-10, -140, 80, 22, gb, None))
        for (x, y) in ((-70, -130), (-40, -146), (-6, -152), (30, -146), (64, -132), (-30, -122), (20, -124),
                       (80, -124)):
            out.append(circle(x, y, 11, fb, OUTLINE, sw * 0.6))
            out.append(circle(x - 3, y - 3, 4, fl, None))
    else:
        out.append(circle(0, -140, 62, gd, OUTLINE, sw))
        out.append(circle(-14, -154, 44, gb, None))
        out.append(circle(-24, -166, 16, gl, None))
        for (x, y) in ((-34, -130), (10, -178), (36, -140), (-8, -112), (40, -104), (-44, -168)):
            out.append(circle(x, y, 12, fb, OUTLINE, sw * 0.6))
            out.append(circle(x, y, 4, light("honey"), None))
        for (x, y) in ((14, -130), (-22, -100)):
            out.append(circle(x, y, 10, base("rose") if p["blossom"] != "grey" else base("grey"), OUTLINE, sw * 0.6))
    return out


PLANTS = {
    "clover": (clover, {}),
    "lavender": (lavender, {}),
    "sunflower": (sunflower, {}),
    "thistle": (thistle, {}),
    "heather": (heather, {}),
    "orchard": (lambda p, sw: tree(p, sw), {"blossom": "cream"}),
    "acacia": (lambda p, sw: tree(p, sw, flat=True), {}),
}

# Where the plants of a generator stand, level by level: one more plant per level, the first in the middle.
PLANT_HEIGHT = {"clover": 125, "lavender": 160, "sunflower": 218, "thistle": 180, "heather": 165, "orchard": 210,
                "acacia": 190}
SPOTS = [(160, 236, 1.0), (96, 246, 0.78), (226, 244, 0.8), (126, 268, 0.62), (200, 270, 0.64)]
TREE_SPOTS = [(160, 244, 1.0), (84, 262, 0.42), (238, 262, 0.44), (120, 280, 0.36), (204, 282, 0.38)]


def generator(kind, level):
    draw, extra = PLANTS[kind]
    p = dict(PLANT_COLOURS, **extra)
    trees = kind in ("orchard", "acacia")
    parts = []
    if level == 0:
        grey = {k: "grey" for k in p}
        parts += soil(160, 250, 96, 34, "stone")
        small = 0.75 * 125 / PLANT_HEIGHT[kind]
        parts.append(group(draw(grey, W / small), 130, 252, small))
        parts.append(padlock(212, 252, 0.72))
        return 320, 320, document(320, 320, parts)
    parts += soil(160, 250, 104 + 6 * level, 36 + 2 * level)
    spots = TREE_SPOTS if trees else SPOTS
    # the tallest plant grows from 150 px at level 1 to 230 px at level 5
    grow = (130 + 20 * level) / PLANT_HEIGHT[kind]
    chosen = spots[:level]
    # far plants first so the nearer ones overlap them
    for (x, y, s) in sorted(chosen, key=lambda t: t[1]):
        sc = s * grow
        if trees and s < 1:
            # beside a tree the young ones are bushes of its blossom
            parts.append(group(clover(dict(p, petal=p.get("blossom", "rose") if kind == "orchard" else "honey"),
                                      W / (sc * 1.6)), x, y, sc * 1.6))
        else:
            parts.append(group(draw(p, W / sc), x, y, sc))
    if level >= 5:
        parts += [sparkle(60, 90, 16), sparkle(262, 70, 12), sparkle(250, 150, 9)]
    return 320, 320, document(320, 320, parts)


# --- storages --------------------------------------------------------------------------------------------


def honey_jar(fill):
    d = Defs()
    parts = [shadow(160, 292, 100, 16)]
    parts.append(rect(70, 96, 180, 196, light("sky"), OUTLINE, W, rx=52, opacity=0.55))
    if fill > 0:
        h = 176 * fill / 4
        top = 282 - h
        parts.append(rect(80, top, 160, h, d.linear("honeyfill", light("honey"), dark("honey")), None, rx=min(42, h / 2)))
        parts.append(path(f"M 90 {top + 8} q 20 -10 40 0 t 40 0 t 40 0", None, light("honey"), 5))
    parts.append(rect(70, 96, 180, 196, None, OUTLINE, W, rx=52))
    parts.append(path("M 96 140 Q 92 200 102 250", None, "#ffffff", 10, opacity=0.7))
    # cloth lid tied with string
    parts.append(path("M 60 96 Q 160 60 260 96 L 248 118 Q 160 96 72 118 Z", base("rose"), OUTLINE, W))
    parts.append(path("M 78 104 Q 160 80 240 104", None, light("rose"), 5))
    parts.append(rect(76, 108, 168, 14, base("wood"), OUTLINE, 4, rx=7))
    parts.append(path("M 230 118 q 16 14 8 34 M 238 118 q 20 8 22 26", None, OUTLINE, 5))
    if fill >= 4:
        parts.append(path("M 120 118 q -4 22 4 30 q 8 -8 2 -30 Z", base("honey"), OUTLINE, 4))
        parts.append(sparkle(276, 80, 14))
    return 320, 320, document(320, 320, parts, d)


def nectar_urn(fill):
    parts = [shadow(160, 294, 96, 14)]
    body = "M 118 70 L 202 70 L 196 96 Q 268 128 262 196 Q 256 264 196 286 L 124 286 Q 64 264 58 196 Q 52 128 124 96 Z"
    parts.append(path(body, light("sky"), OUTLINE, W, opacity=0.55))
    if fill > 0:
        # the liquid rises through the urn: its half width follows the body's profile, less the glass
        top = 282 - 172 * fill / 4
        pts = []
        for i in range(21):
            y = top + (282 - top) * i / 20
            if y < 196:
                hw = 36 + 66 * math.sin(max(0.0, y - 96) / 100 * math.pi / 2)
            else:
                hw = 36 + 66 * math.cos((y - 196) / 90 * math.pi / 2)
            pts.append((160 + hw - 9, y))
        left = [(320 - x, y) for (x, y) in pts[::-1]]
        parts.append(poly(pts + left, base("nectar"), None))
        parts.append(line(left[-1][0] + 8, top + 4, pts[0][0] - 8, top + 4, light("nectar"), 6))
    parts.append(path(body, None, OUTLINE, W))
    parts.append(path("M 88 170 Q 82 210 96 244", None, "#ffffff", 10, opacity=0.7))
    parts.append(path("M 66 150 Q 24 150 34 196 Q 42 226 68 222", None, OUTLINE, 16))
    parts.append(path("M 66 150 Q 24 150 34 196 Q 42 226 68 222", None, base("wood"), 8))
    parts.append(path("M 254 150 Q 296 150 286 196 Q 278 226 252 222", None, OUTLINE, 16))
    parts.append(path("M 254 150 Q 296 150 286 196 Q 278 226 252 222", None, base("wood"), 8))
    parts.append(rect(104, 56, 112, 24, base("wood"), OUTLINE, W, rx=10))
    parts.append(rect(112, 60, 60, 8, light("wood"), None, rx=4))
    parts.append(rect(110, 268, 100, 24, dark("wood"), OUTLINE, W, rx=8))
    if fill >= 4:
        parts.append(circle(160, 44, 12, base("nectar"), OUTLINE, 4))
        parts.append(sparkle(268, 76, 14))
    return 320, 320, document(320, 320, parts)


HEX_CELLS = [(0, 0), (-1, 0), (1, 0), (-0.5, -1), (0.5, -1), (-0.5, 1), (0.5, 1)]
# cells fill bottom first
FILL_ORDER = [5, 6, 1, 0, 2, 3, 4]


def jelly_cell(fill):
    parts = [shadow(160, 290, 110, 16)]
    parts.append(rect(56, 262, 208, 26, base("wood"), OUTLINE, W, rx=10))
    filled = set(FILL_ORDER[:round(7 * fill / 4)])
    r = 50
    for i, (qx, qy) in enumerate(HEX_CELLS):
        cx, cy = 160 + qx * r * 1.78, 168 + qy * r * 1.54
        pts = ring_points(cx, cy, r, r, 6, math.pi / 6)
        parts.append(poly(pts, base("honey"), OUTLINE, W))
        inner = ring_points(cx, cy, r - 12, r - 12, 6, math.pi / 6)
        parts.append(poly(inner, base("jelly") if i in filled else dark("honey"), OUTLINE, 4))
        if i in filled:
            parts.append(ellipse(cx - 8, cy - 10, 14, 9, "#ffffff", None, opacity=0.9))
        else:
            parts.append(poly(ring_points(cx + 3, cy + 4, r - 22, r - 22, 6, math.pi / 6), "#a8701a", None))
    if fill >= 4:
        parts.append(sparkle(268, 70, 14, "rose"))
        parts.append(sparkle(52, 96, 10, "rose"))
    return 320, 320, document(320, 320, parts)


STORAGES = {"honeyjar": honey_jar, "nectarurn": nectar_urn, "jellycell": jelly_cell}


def collect_mark():
    """The badge over a full storage; the zone's currency icon is drawn on it."""
    parts = [shadow(80, 168, 40, 8),
             path("M 80 160 L 62 128 L 98 128 Z", base("cream"), OUTLINE, W),
             circle(80, 76, 62, base("cream"), OUTLINE, W),
             circle(80, 76, 50, None, base("honey"), 8),
             path("M 40 56 A 48 48 0 0 1 84 30", None, "#ffffff", 8)]
    return 160, 176, document(160, 176, parts)


# --- hives -----------------------------------------------------------------------------------------------

HIVE_TONES = {"meadow": ("honey", "wood", "meadow"), "heath": ("wood", "heath", "heath"),
              "royal": ("cream", "honey", "rose")}


def hive(kind, level):
    body, trim, flag = HIVE_TONES[kind]
    d = Defs()
    parts = [shadow(220, 392, 170, 26)]
    # the stand
    parts.append(rect(84, 346, 272, 40, base("wood"), OUTLINE, W, rx=14))
    parts.append(rect(96, 352, 160, 10, light("wood"), None, rx=5))
    if level == 0:
        for x in (110, 330):
            parts.append(rect(x - 8, 290, 16, 60, base("wood"), OUTLINE, W, rx=6))
        return 440, 440, document(440, 440, parts, d)
    tiers = min(level, 4)
    width = 150 + 22 * tiers
    height = 90 + 42 * tiers
    top = 350 - height
    # a straw skep (meadow, royal) or a stack of boxes (heath)
    fill = d.linear(f"hive{kind}", light(body), dark(body), 0, 0, 1, 0.3)
    if kind == "heath":
        bw = width * 0.9
        for i in range(tiers):
            y = 350 - (i + 1) * (height - 40) / tiers
            parts.append(rect(220 - bw / 2, y, bw, (height - 40) / tiers, fill, OUTLINE, W, rx=10))
            parts.append(line(220 - bw / 2 + 16, y + 14, 220 + bw / 2 - 16, y + 14, light(body), 5))
        parts.append(path(f"M {220 - bw / 2 - 24} {top + 44} L 220 {top - 10} L {220 + bw / 2 + 24} {top + 44} Z",
                          base(trim), OUTLINE, W))
        for i in range(7):
            x = 220 - bw / 2 + i * bw / 6
            parts.append(circle(x, top + 40 - 6 * (i % 2), 10, light(trim), OUTLINE, 3))
    else:
        parts.append(path(f"M {220 - width / 2} 350 Q {220 - width / 2 - 10} {top + 30} 220 {top}"
                          f" Q {220 + width / 2 + 10} {top + 30} {220 + width / 2} 350 Z", fill, OUTLINE, W))
        bands = 3 + tiers
        for i in range(1, bands):
            y = 350 - height * i / bands
            t = (350 - y) / height
            hw = width / 2 * math.sqrt(max(0, 1 - t ** 2.2)) + 4
            parts.append(path(f"M {220 - hw} {y} Q 220 {y + 14} {220 + hw} {y}", None, dark(body), 5))
        parts.append(path(f"M {220 - width / 4} {top + 40} Q 220 {top + 8} {220 + width / 6} {top + 26}", None,
                          "#ffffff", 8, opacity=0.6))
    # the door
    parts.append(path("M 196 350 L 196 322 A 24 24 0 0 1 244 322 L 244 350 Z", "#5a3a22", OUTLINE, W))
    if level >= 2:
        parts.append(rect(130, 334, 40, 18, base("leaf"), OUTLINE, 4, rx=6))
        for x in (138, 150, 162):
            parts.append(circle(x, 330, 7, base("rose"), OUTLINE, 3))
    if level >= 3:
        parts.append(rect(270, 334, 40, 18, base("leaf"), OUTLINE, 4, rx=6))
        for x in (278, 290, 302):
            parts.append(circle(x, 330, 7, light("honey"), OUTLINE, 3))
    if level >= 4:
        parts.append(line(220, top + 2, 220, top - 70, OUTLINE, W))
        parts.append(path(f"M 222 {top - 70} L 270 {top - 56} L 222 {top - 42} Z", base(flag), OUTLINE, 5))
    if level >= 5:
        cy = top - 78
        parts.append(poly([(196, cy + 10), (192, cy - 16), (208, cy - 4), (220, cy - 26), (232, cy - 4),
                           (248, cy - 16), (244, cy + 10)], base("honey"), OUTLINE, 5))
        parts += [sparkle(80, 150, 16), sparkle(370, 120, 14), sparkle(360, 230, 10)]
    return 440, 440, document(440, 440, parts, d)


# --- monuments -------------------------------------------------------------------------------------------


def site(parts):
    parts.append(ellipse(220, 330, 150, 50, dark("wood")))
    parts.append(ellipse(206, 322, 100, 28, base("wood"), None))
    for x, y in ((90, 320), (350, 320), (150, 290), (290, 290)):
        parts.append(rect(x - 6, y - 50, 12, 56, light("wood"), OUTLINE, 4, rx=4))
    parts.append(path("M 150 252 L 290 252 M 90 282 L 150 252 M 290 252 L 350 282", None, base("cream"), 4))


def monument(kind, level):
    parts = [shadow(220, 372, 160, 24)]
    if level == 0:
        site(parts)
        return 440, 440, document(440, 440, parts)
    parts.append(ellipse(220, 340, 150, 44, dark("stone")))
    parts.append(ellipse(210, 332, 110, 26, base("stone"), None))
    if kind == "cloverstone":
        h = 150 + 30 * level
        parts.append(path(f"M 160 340 Q 150 {340 - h * 0.6} 196 {340 - h} Q 250 {350 - h} 274 {340 - h * 0.5}"
                          f" Q 286 300 280 340 Z", base("stone"), OUTLINE, W))
        parts.append(path(f"M 180 320 Q 176 {340 - h * 0.55} 204 {330 - h}", None, light("stone"), 10))
        cy = 340 - h * 0.55
        for a in (-150, -30, 90):
            r = math.radians(a)
            parts.append(circle(220 + 20 * math.cos(r), cy + 20 * math.sin(r), 18, base("meadow"), OUTLINE, 5))
        if level >= 2:
            for x in (96, 344):
                parts.append(path(f"M {x - 22} 344 Q {x - 20} 290 {x} 284 Q {x + 22} 292 {x + 20} 344 Z",
                                  base("stone"), OUTLINE, W))
        if level >= 3:
            for x, y in ((120, 350), (310, 352), (180, 360), (260, 362)):
                parts.append(circle(x, y, 10, base("rose"), OUTLINE, 3))
            parts += [sparkle(220, 60, 18), sparkle(120, 140, 12), sparkle(330, 150, 12)]
    elif kind == "heatherarch":
        h = 160 + 30 * level
        parts.append(path(f"M 110 340 L 110 {340 - h + 70} A 110 110 0 0 1 330 {340 - h + 70} L 330 340 L 280 340"
                          f" L 280 {340 - h + 70} A 60 60 0 0 0 160 {340 - h + 70} L 160 340 Z",
                          base("stone"), OUTLINE, W))
        parts.append(path(f"M 124 330 L 124 {350 - h + 70}", None, light("stone"), 8))
        n = 4 + 4 * level
        for i in range(n):
            a = math.pi + math.pi * i / (n - 1)
            x, y = 220 + 86 * math.cos(a), 340 - h + 70 + 86 * math.sin(a)
            parts.append(circle(x, y, 12, base("heath") if i % 2 else light("heath"), OUTLINE, 4))
        if level >= 3:
            parts += [sparkle(220, 40, 18), sparkle(90, 120, 12), sparkle(350, 130, 12)]
    else:  # queenspire
        tiers = 1 + level
        y = 340
        for i in range(tiers):
            w = 170 - 32 * i
            hgt = 56
            parts.append(path(f"M {220 - w / 2} {y} L {220 - w / 2 + 10} {y - hgt} L {220 + w / 2 - 10} {y - hgt}"
                              f" L {220 + w / 2} {y} Z", base("cream") if i % 2 == 0 else base("honey"), OUTLINE, W))
            y -= hgt
        parts.append(path(f"M 200 {y} L 220 {y - 60} L 240 {y} Z", base("honey"), OUTLINE, W))
        cy = y - 70
        parts.append(poly([(192, cy + 14), (188, cy - 12), (204, cy), (220, cy - 22), (236, cy), (252, cy - 12),
                           (248, cy + 14)], light("honey"), OUTLINE, 5))
        if level >= 3:
            parts += [sparkle(120, 100, 14), sparkle(330, 80, 16)]
    return 440, 440, document(440, 440, parts)


# --- pickups ---------------------------------------------------------------------------------------------


def pollen_pickup():
    parts = [shadow(100, 168, 70, 12)]
    parts.append(path("M 30 130 Q 100 190 170 130 Q 140 150 100 150 Q 60 150 30 130 Z", base("leaf"), OUTLINE, W))
    for i, (x, y) in enumerate(((70, 120), (100, 112), (130, 120), (84, 92), (116, 92), (100, 70))):
        parts.append(circle(x, y, 22, base("honey"), OUTLINE, W))
        parts.append(circle(x - 6, y - 7, 7, light("honey"), None))
        parts.append(circle(x + 7, y + 6, 3, dark("honey"), None))
    parts.append(sparkle(160, 60, 12))
    return 200, 200, document(200, 200, parts)


def propolis_pickup():
    parts = [shadow(100, 168, 66, 12)]
    parts.append(path("M 44 150 Q 30 110 56 86 Q 70 50 108 56 Q 150 50 160 92 Q 178 130 150 152 Q 100 170 44 150 Z",
                      base("amber"), OUTLINE, W))
    parts.append(path("M 64 110 Q 70 80 100 74", None, light("amber"), 12))
    parts.append(path("M 120 140 Q 148 130 150 104", None, dark("amber"), 8))
    parts.append(ellipse(96, 78, 10, 6, "#ffffff", None, opacity=0.8))
    parts.append(sparkle(162, 56, 12, "amber"))
    return 200, 200, document(200, 200, parts)


# --- base zone buildings ---------------------------------------------------------------------------------


def house(parts, cx, bottom, w, h, wall, roof, d):
    parts.append(rect(cx - w / 2, bottom - h, w, h, d.linear(f"wall{wall}", light(wall), base(wall)), OUTLINE, W,
                      rx=10))
    parts.append(path(f"M {cx - w / 2 - 26} {bottom - h + 6} L {cx} {bottom - h - w * 0.42}"
                      f" L {cx + w / 2 + 26} {bottom - h + 6} Z", base(roof), OUTLINE, W))
    parts.append(path(f"M {cx - w / 2 + 4} {bottom - h - 8} L {cx} {bottom - h - w * 0.34}", None, light(roof), 8))


def window(parts, x, y, r=18):
    parts.append(circle(x, y, r, base("sky"), OUTLINE, 5))
    parts.append(path(f"M {x - r + 5} {y} L {x + r - 5} {y} M {x} {y - r + 5} L {x} {y + r - 5}", None, OUTLINE, 4))
    parts.append(circle(x - r / 3, y - r / 3, r / 4, "#ffffff", None))


def door(parts, x, bottom, w=44, h=64):
    parts.append(path(f"M {x - w / 2} {bottom} L {x - w / 2} {bottom - h + w / 2} A {w / 2} {w / 2} 0 0 1"
                      f" {x + w / 2} {bottom - h + w / 2} L {x + w / 2} {bottom} Z", base("wood"), OUTLINE, W))
    parts.append(circle(x + w / 4, bottom - h / 2 + 6, 4, OUTLINE, None))


def scaffold(parts):
    for x in (130, 250, 370):
        parts.append(rect(x - 8, 180, 16, 240, light("wood"), OUTLINE, 4, rx=4))
    for y in (230, 320):
        parts.append(rect(110, y, 280, 14, base("wood"), OUTLINE, 4, rx=4))
    parts.append(path("M 138 420 L 362 236 M 138 236 L 362 420", None, dark("wood"), 6))


BASE_BUILDINGS = {"research": 5, "scouttower": 4, "laboratory": 4, "managerhouse": 3}
# Houses are drawn a little larger about their foot so they fill their plot; the tower is tall enough.
BUILDING_SCALE = {"research": 1.2, "scouttower": 1.0, "laboratory": 1.2, "managerhouse": 1.2}


def base_building(kind, level):
    d = Defs()
    parts = [shadow(250, 440, 190, 26)]
    if level == 0:
        scaffold(parts)
        return 500, 500, document(500, 500, parts, d)
    bottom = 430
    grow = level / BASE_BUILDINGS[kind]
    if kind == "research":
        w, h = 190 + 40 * grow, 150 + 60 * grow
        house(parts, 250, bottom, w, h, "cream", "heath", d)
        door(parts, 250, bottom)
        window(parts, 250, bottom - h - 20, 22)
        for i in range(min(level, 4)):
            x = 250 - w / 2 + 34 + i * (w - 68) / 3
            parts.append(rect(x - 12, bottom - h + 30, 24, 36, [base("rose"), base("sky"), base("meadow"),
                                                                 base("honey")][i], OUTLINE, 4, rx=3))
        if level >= 3:
            parts.append(path(f"M 330 {bottom - h - 40} L 390 {bottom - h - 90}", None, OUTLINE, 22))
            parts.append(path(f"M 330 {bottom - h - 40} L 390 {bottom - h - 90}", None, base("stone"), 12))
        if level >= 5:
            parts += [sparkle(90, 120, 16), sparkle(420, 90, 14)]
    elif kind == "scouttower":
        h = 150 + 40 * level
        top = bottom - h
        parts.append(path(f"M 180 {bottom} L 214 {top + 40} L 286 {top + 40} L 320 {bottom} Z", base("wood"), OUTLINE,
                          W))
        for i in range(1, level + 1):
            y = bottom - i * (h - 40) / (level + 1)
            t = (bottom - y) / (h - 40)
            hw = 70 - 34 * t
            parts.append(line(250 - hw, y, 250 + hw, y, dark("wood"), 6))
        parts.append(rect(188, top, 124, 50, base("cream"), OUTLINE, W, rx=8))
        window(parts, 250, top + 24, 16)
        parts.append(path(f"M 170 {top + 4} L 250 {top - 50} L 330 {top + 4} Z", base("meadow"), OUTLINE, W))
        parts.append(line(250, top - 50, 250, top - 110, OUTLINE, W))
        parts.append(path(f"M 252 {top - 110} L 300 {top - 96} L 252 {top - 82} Z", base("honey"), OUTLINE, 5))
        if level >= 4:
            parts += [sparkle(120, 100, 14), sparkle(390, 130, 12)]
    elif kind == "laboratory":
        w, h = 200 + 30 * grow, 140 + 40 * grow
        house(parts, 240, bottom, w, h, "cream", "sky", d)
        door(parts, 200, bottom)
        window(parts, 290, bottom - h / 2 - 10, 22)
        # the glass flask beside it bubbles more at every level
        fx, fy = 390, bottom - 10
        parts.append(path(f"M {fx - 12} {fy - 120} L {fx - 12} {fy - 80} L {fx - 50} {fy} L {fx + 50} {fy}"
                          f" L {fx + 12} {fy - 80} L {fx + 12} {fy - 120} Z", light("sky"), OUTLINE, W, opacity=0.8))
        parts.append(path(f"M {fx - 34} {fy - 32} L {fx + 34} {fy - 32} L {fx + 46} {fy - 4} L {fx - 46} {fy - 4} Z",
                          base("meadow"), None))
        for i in range(level):
            parts.append(circle(fx - 10 + 14 * (i % 2), fy - 140 - 26 * i, 8 + 2 * i, light("meadow"), OUTLINE, 3))
        parts.append(rect(300, bottom - h - 70, 30, 60, base("stone"), OUTLINE, W, rx=4))
    else:  # managerhouse
        w, h = 220 + 40 * grow, 130 + 50 * grow
        house(parts, 250, bottom, w, h, "honey", "rose", d)
        door(parts, 250, bottom)
        window(parts, 250 - w / 4 - 6, bottom - h / 2, 20)
        window(parts, 250 + w / 4 + 6, bottom - h / 2, 20)
        if level >= 2:
            parts.append(rect(250 - w / 2 - 10, bottom - 24, 60, 24, base("leaf"), OUTLINE, 4, rx=6))
            for x in (0, 16, 32):
                parts.append(circle(250 - w / 2 + 6 + x, bottom - 28, 8, light("rose"), OUTLINE, 3))
        if level >= 3:
            parts.append(line(250, bottom - h - w * 0.42, 250, bottom - h - w * 0.42 - 60, OUTLINE, W))
            parts.append(path(f"M 252 {bottom - h - w * 0.42 - 60} l 44 14 l -44 14 Z", base("honey"), OUTLINE, 5))
            parts += [sparkle(90, 110, 14), sparkle(420, 150, 12)]
    k = BUILDING_SCALE[kind]
    drawn = [parts[0], group(parts[1:], 250 * (1 - k), 440 * (1 - k), k)]
    return 500, 500, document(500, 500, drawn, d)


def building_plot():
    parts = [rect(20, 20, 480, 300, dark("wood"), OUTLINE, W, rx=60),
             rect(48, 44, 424, 252, base("wood"), None, rx=44)]
    for x, y in ((90, 90), (200, 210), (330, 110), (420, 240), (150, 260), (380, 60)):
        parts.append(ellipse(x, y, 22, 12, light("stone"), OUTLINE, 4))
    return 520, 340, document(520, 340, parts)


def lock_mark():
    parts = [circle(100, 104, 86, base("cream"), OUTLINE, W), padlock(100, 108, 1.2)]
    return 200, 200, document(200, 200, parts)


def hammer_mark():
    parts = [rect(92, 60, 20, 150, base("wood"), OUTLINE, W, rx=8),
             rect(98, 70, 6, 120, light("wood"), None, rx=3),
             path("M 44 18 L 160 18 Q 176 18 176 34 L 176 58 Q 176 72 160 72 L 44 72 Q 26 60 26 45 Q 26 30 44 18 Z",
                  base("stone"), OUTLINE, W),
             rect(56, 26, 100, 12, light("stone"), None, rx=6)]
    return 200, 220, document(200, 220, parts)


def upgrade_mark():
    parts = [circle(64, 64, 56, base("meadow"), OUTLINE, W),
             path("M 64 24 L 100 64 L 78 64 L 78 100 L 50 100 L 50 64 L 28 64 Z", "#ffffff", OUTLINE, 5)]
    return 128, 128, document(128, 128, parts)

"""Ground tiles, the base zone's background, the world map and its zone markers."""

import math
import random

from svg import (OUTLINE, WORLD_LINE, Defs, base, circle, dark, document, ellipse, group, light, line, path, poly,
                 rect, star_points, inner)
from world import hive, padlock, sparkle

TILE = 512
W = WORLD_LINE

# ground colour, patch colour, tuft colour, flower colours
GROUNDS = {
    "meadow": ("#8fcb63", "#9fd672", "#6aa84a", ["#ffffff", "#ffe07a", "#f8aebb"]),
    "heath": ("#98a86a", "#a6b57a", "#728a4c", ["#caa6e6", "#a77bc9", "#e7d6f2"]),
    "royal": ("#a4d67c", "#b4e08c", "#7ab55a", ["#ffffff", "#f8aebb", "#ffd56e"]),
}


def inside(x, y, reach, draw):
    """Draws a decoration moved wholly inside the tile: the edges stay plain ground, so any two variants meet
    without a seam."""
    m = reach + 4
    return [draw(min(max(x, m), TILE - m), min(max(y, m), TILE - m))]


def tile(zone, variant):
    ground, patch, tuft, flowers = GROUNDS[zone]
    rnd = random.Random(f"{zone}{variant}")
    parts = [rect(0, 0, TILE, TILE, ground, None)]
    for _ in range(5):
        x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
        rx, ry = rnd.uniform(50, 110), rnd.uniform(30, 70)
        parts += inside(x, y, rx, lambda a, b, rx=rx, ry=ry: ellipse(a, b, rx, ry, patch, None, opacity=0.8))
    if zone == "heath":
        for _ in range(3 + variant):
            x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
            parts += inside(x, y, 60, lambda a, b: group(
                [ellipse(0, 0, 50, 26, "#7f9a58", None, opacity=0.8)] +
                [circle(dx, dy, 8, c, None) for (dx, dy), c in zip(((-26, -4), (-8, -12), (12, -6), (28, 2), (0, 8),
                                                                     (-14, 6), (16, 8)), ["#caa6e6", "#b58fd2", "#e0c8f0",
                                                                                          "#caa6e6", "#b58fd2", "#e0c8f0",
                                                                                          "#caa6e6"])],
                a, b))
    if zone == "royal":
        for _ in range(4):
            x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
            parts += inside(x, y, 20, lambda a, b: ellipse(a, b, 12, 8, "#efe2c4", "#b9a47c", 3))
    for _ in range(18):
        x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
        parts += inside(x, y, 20, lambda a, b: path(
            f"M {a - 10} {b} q 2 -14 -4 -22 M {a} {b} q 0 -16 2 -26 M {a + 10} {b} q 0 -12 8 -20", None, tuft, 4))
    for i in range(6 + 2 * variant):
        x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
        c = flowers[i % len(flowers)]
        parts += inside(x, y, 16, lambda a, b, c=c: group(
            [circle(a + dx, b + dy, 5.5, c, None) for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6))] +
            [circle(a, b, 4, "#f2b233", None)]))
    return TILE, TILE, document(TILE, TILE, parts)


# --- the base zone's background (24 x 48 units at 50 px per unit) -----------------------------------------

BG_W, BG_H, BG_PPU = 1200, 2400, 50


def world_to_bg(x, y):
    return BG_W / 2 + x * BG_PPU, BG_H / 2 - y * BG_PPU


def basezone_background():
    d = Defs()
    rnd = random.Random("basezone")
    parts = [rect(0, 0, BG_W, BG_H, d.linear("bzsky", "#a4d67c", "#8fcb63"), None)]
    for _ in range(40):
        x, y = rnd.uniform(0, BG_W), rnd.uniform(0, BG_H)
        parts.append(ellipse(x, y, rnd.uniform(60, 140), rnd.uniform(30, 70), "#9fd672", None, opacity=0.7))
    # flowers first: the paths and the hive lie over them
    for _ in range(60):
        x, y = rnd.uniform(220, 980), rnd.uniform(60, BG_H - 60)
        c = rnd.choice(["#ffffff", "#ffe07a", "#f8aebb", "#caa6e6"])
        parts.append(group([circle(x + dx, y + dy, 7, c, None) for dx, dy in ((-8, 0), (8, 0), (0, -8), (0, 8))] +
                           [circle(x, y, 5, "#f2b233", None)]))
    # a pond at the top and a stream running down the side
    px, py = world_to_bg(4, 18)
    parts.append(ellipse(px, py, 260, 130, base("sky"), OUTLINE, W))
    parts.append(ellipse(px - 40, py - 30, 170, 60, light("sky"), None))
    parts.append(path(f"M {px + 240} {py + 60} Q 1120 900 1060 1300 Q 1000 1800 1140 2400", None, dark("sky"), 70))
    parts.append(path(f"M {px + 240} {py + 60} Q 1120 900 1060 1300 Q 1000 1800 1140 2400", None, base("sky"), 56))
    # paths between the four building plots and the hive in the middle
    spots = [world_to_bg(-7, 8), world_to_bg(7, 8), world_to_bg(-7, -6), world_to_bg(7, -6)]
    cx, cy = world_to_bg(0, 1)
    for (x, y) in spots:
        parts.append(path(f"M {cx} {cy} Q {(x + cx) / 2} {y} {x} {y}", None, dark("wood"), 96))
    for (x, y) in spots:
        parts.append(path(f"M {cx} {cy} Q {(x + cx) / 2} {y} {x} {y}", None, "#d8b47c", 80))
    bx, by = world_to_bg(0, -14)
    parts.append(path(f"M {cx} {cy} L {bx} {by} L {bx} {BG_H}", None, dark("wood"), 96))
    parts.append(path(f"M {cx} {cy} L {bx} {by} L {bx} {BG_H}", None, "#d8b47c", 80))
    parts.append(circle(cx, cy, 130, "#d8b47c", dark("wood"), 8))
    # the colony's old hive tree in the middle
    parts.append(group(inner(hive("meadow", 3)[2]), cx - 220 * 0.7, cy - 330 * 0.7, 0.7))
    # trees and flower beds along the edges
    for _ in range(26):
        side = rnd.random() < 0.5
        x = rnd.uniform(20, 110) if side else rnd.uniform(1090, 1180)
        y = rnd.uniform(80, BG_H - 80)
        if not side and 560 < y < 2000:
            x = rnd.uniform(20, 110)
        r = rnd.uniform(50, 80)
        parts.append(ellipse(x, y + r * 0.8, r * 0.9, r * 0.25, OUTLINE, None, opacity=0.18))
        parts.append(rect(x - 10, y, 20, r * 0.8, base("wood"), OUTLINE, W, rx=6))
        parts.append(circle(x, y - r * 0.2, r, dark("leaf"), OUTLINE, W))
        parts.append(circle(x - r * 0.25, y - r * 0.45, r * 0.6, base("leaf"), None))
    # a fence along the top edge
    for x in range(20, BG_W, 80):
        parts.append(rect(x, 30, 18, 70, light("wood"), OUTLINE, 4, rx=4))
    parts.append(rect(0, 50, BG_W, 14, base("wood"), OUTLINE, 4))
    return BG_W, BG_H, document(BG_W, BG_H, parts, d)


# --- world map (12 x 20 units at 100 px per unit) -------------------------------------------------------

MAP_W, MAP_H = 1200, 2000
# zone id -> world position of its marker
MARKERS = {1: (0.0, -7.0), 2: (-2.6, -2.2), 3: (2.6, 2.8), 4: (-1.8, 6.4)}


def map_xy(x, y):
    return MAP_W / 2 + x * 100, MAP_H / 2 - y * 100


def worldmap_background():
    d = Defs()
    rnd = random.Random("worldmap")
    parts = [rect(0, 0, MAP_W, MAP_H, d.linear("mapsea", light("sky"), base("sky")), None)]
    land = ("M 120 1960 Q 40 1500 140 1200 Q 60 900 160 600 Q 120 260 360 80 Q 600 20 860 90 Q 1120 260 1060 620"
            " Q 1160 960 1040 1240 Q 1160 1600 1080 1960 Z")
    parts.append(path(land, "#8fcb63", OUTLINE, W))
    parts.append(path("M 200 1900 Q 140 1500 240 1220 Q 180 900 260 640 Q 240 320 420 180", None, "#a6dc7e", 40))
    # the heath in the middle and the royal gardens at the top
    hx, hy = map_xy(2.4, 2.8)
    parts.append(ellipse(hx, hy, 330, 240, "#a9b57a", None))
    parts.append(ellipse(hx - 30, hy - 30, 250, 160, "#b3bd86", None))
    for _ in range(30):
        x, y = hx + rnd.uniform(-270, 270), hy + rnd.uniform(-180, 180)
        parts.append(circle(x, y, rnd.uniform(12, 20), rnd.choice([light("heath"), base("heath"), "#e0c8f0"]),
                            dark("heath"), 3))
    rx, ry = map_xy(*MARKERS[4])
    parts.append(ellipse(rx, ry, 320, 200, "#b4e08c", None))
    for i in range(8):
        a = 2 * math.pi * i / 8
        parts.append(circle(rx + 250 * math.cos(a), ry + 150 * math.sin(a), 20, base("rose"), OUTLINE, 4))
    # a river from the hills to the sea
    parts.append(path("M 900 160 Q 760 520 900 820 Q 1020 1100 860 1400 Q 760 1650 1100 2000", None, dark("sky"), 60))
    parts.append(path("M 900 160 Q 760 520 900 820 Q 1020 1100 860 1400 Q 760 1650 1100 2000", None, base("sky"), 46))
    # forests
    for _ in range(34):
        x, y = rnd.uniform(140, 1060), rnd.uniform(160, 1900)
        if any(math.hypot(x - mx, y - my) < 220 for mx, my in (map_xy(*p) for p in MARKERS.values())):
            continue
        r = rnd.uniform(24, 40)
        parts.append(circle(x, y, r, dark("leaf"), OUTLINE, 4))
        parts.append(circle(x - r * 0.3, y - r * 0.3, r * 0.5, base("leaf"), None))
    # the dotted trail joining the zones in the order they open
    pts = [map_xy(*MARKERS[i]) for i in (1, 2, 3, 4)]
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        n = int(math.hypot(x2 - x1, y2 - y1) / 40)
        for k in range(1, n):
            t = k / n
            parts.append(circle(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, 8, base("cream"), OUTLINE, 3))
    # mountains along the top
    for x in (560, 730, 900):
        parts.append(path(f"M {x - 110} 260 L {x} 110 L {x + 110} 260 Z", base("stone"), OUTLINE, W))
        parts.append(path(f"M {x - 36} 160 L {x} 110 L {x + 36} 160 L {x + 12} 150 L {x} 166 L {x - 14} 150 Z",
                          "#ffffff", None))
    return MAP_W, MAP_H, document(MAP_W, MAP_H, parts, d)


def marker(kind):
    """A round sign on a stake standing on the map; about 2 units tall."""
    fills = {"locked": "grey", "unlockable": "honey", "unlocked": "meadow", "basezone": "honey", "frame": "honey"}
    c = fills[kind]
    parts = [ellipse(100, 204, 40, 10, OUTLINE, None, opacity=0.2),
             path("M 100 204 L 70 150 L 130 150 Z", base(c), OUTLINE, W),
             circle(100, 92, 82, base(c), OUTLINE, W),
             circle(100, 92, 64, base("cream"), OUTLINE, 4),
             path("M 46 64 A 66 66 0 0 1 100 26", None, light(c), 8)]
    if kind == "locked":
        parts.append(padlock(100, 96, 0.75))
    elif kind == "unlockable":
        parts.append(poly(star_points(100, 94, 44, 20), light("honey"), OUTLINE, 5))
        parts += [sparkle(170, 20, 12), sparkle(28, 40, 9)]
    elif kind == "unlocked":
        for a in (-150, -30, 90):
            r = math.radians(a)
            parts.append(circle(100 + 20 * math.cos(r), 96 + 20 * math.sin(r), 20, base("meadow"), OUTLINE, 5))
        parts.append(circle(100, 96, 8, light("honey"), None))
    elif kind == "frame":
        pass  # the empty sign: the world map puts the zone's icon in it
    else:
        parts.append(path("M 66 126 Q 62 70 100 52 Q 138 70 134 126 Z", base("honey"), OUTLINE, 5))
        for y in (72, 92, 110):
            parts.append(line(74, y, 126, y, dark("honey"), 4))
        parts.append(path("M 90 126 L 90 114 A 10 10 0 0 1 110 114 L 110 126 Z", "#5a3a22", None))
    return 200, 220, document(200, 220, parts)


# --- clouds over the world map (drawn at 100 px per unit, 6 x 3 units before the cloud's own scale) -----

CLOUD_PUFFS = [
    [(-170, 20, 80), (-70, -30, 105), (50, -10, 95), (160, 25, 70), (0, 40, 90)],
    [(-190, 30, 60), (-110, -5, 85), (0, -40, 110), (110, -10, 90), (200, 30, 60), (40, 45, 80)],
]


def cloud(variant):
    """A soft white cloud with a faint shadow; the game draws it half see-through over the map."""
    w, h = 600, 300
    cx, cy = w / 2, h / 2 + 10
    puffs = CLOUD_PUFFS[variant]
    parts = [ellipse(cx, cy + 95, 250, 26, OUTLINE, None, opacity=0.12)]
    parts += [circle(cx + x, cy + y, r, "#ffffff", OUTLINE, W) for x, y, r in puffs]
    parts += [circle(cx + x, cy + y, r - 6, "#ffffff", None) for x, y, r in puffs]
    # the highlight sits on the largest puff, so it never peeks past the outline
    x, y, r = max(puffs, key=lambda p: p[2])
    parts.append(ellipse(cx + x - r * 0.2, cy + y - r * 0.5, r * 0.55, r * 0.2, light("sky"), None, opacity=0.5))
    return w, h, document(w, h, parts)


SPLASH_W, SPLASH_H = 1080, 1920


def splash_background():
    """The title screen's picture, stretched over the whole canvas: a summer sky with a sun and clouds over
    rolling meadow hills dotted with flowers. The middle stays calm for the title and the hive."""
    d = Defs()
    rnd = random.Random("splash")
    w, h = SPLASH_W, SPLASH_H
    parts = [rect(0, 0, w, h, d.linear("splashsky", light("sky"), base("sky")), None)]
    # the sun up right, its rays soft
    parts.append(circle(860, 250, 210, light("honey"), None, opacity=0.35))
    parts.append(circle(860, 250, 130, base("honey"), OUTLINE, W))
    parts.append(path("M 790 210 A 80 80 0 0 1 860 160", None, light("honey"), 14))

    def cloud(cx, cy, s):
        puffs = [(-70, 10, 50), (-20, -20, 64), (45, -6, 56), (85, 18, 40), (0, 24, 52)]
        body = [ellipse(cx, cy + 42 * s, 130 * s, 16 * s, OUTLINE, None, opacity=0.12)]
        body += [circle(cx + x * s, cy + y * s, r * s, "#ffffff", OUTLINE, W) for x, y, r in puffs]
        body += [circle(cx + x * s, cy + y * s, (r - 6) * s, "#ffffff", None) for x, y, r in puffs]
        body.append(ellipse(cx - 20 * s, cy - 34 * s, 30 * s, 12 * s, light("sky"), None, opacity=0.5))
        return body

    parts += cloud(220, 200, 1.1) + cloud(860, 600, 0.7) + cloud(120, 640, 0.7)
    # hills, far to near; the near one carries the flowers
    hills = [
        ("M 0 1180 Q 240 1040 520 1120 Q 800 1200 1080 1060 L 1080 1920 L 0 1920 Z", dark("leaf")),
        ("M 0 1320 Q 300 1180 600 1260 Q 860 1330 1080 1220 L 1080 1920 L 0 1920 Z", base("meadow")),
        ("M 0 1500 Q 360 1380 700 1460 Q 900 1500 1080 1420 L 1080 1920 L 0 1920 Z", "#8fcb63"),
    ]
    for d_path, fill in hills:
        parts.append(path(d_path, fill, OUTLINE, W))
    parts.append(path("M 40 1470 Q 360 1370 660 1440", None, light("meadow"), 22))
    # trees on the far hill
    for x, y, r in ((130, 1120, 52), (210, 1100, 40), (930, 1090, 56), (1010, 1080, 42)):
        parts.append(rect(x - 8, y, 16, 60, base("wood"), OUTLINE, 4))
        parts.append(circle(x, y, r, dark("leaf"), OUTLINE, W))
        parts.append(circle(x - r * 0.3, y - r * 0.3, r * 0.45, base("leaf"), None))
    # grass tufts and flowers in the meadow, kept off the band of the bar and the percentage
    def clear(x, y):
        return 120 < x < 960 and 1480 < y < 1700

    for _ in range(26):
        x, y = rnd.uniform(40, 1040), rnd.uniform(1500, 1880)
        if clear(x, y):
            continue
        parts.append(path(f"M {x - 14} {y} Q {x - 10} {y - 26} {x - 2} {y - 34} M {x + 10} {y} Q {x + 8} {y - 22}"
                          f" {x + 16} {y - 30}", None, "#6aa84a", 6))
    for _ in range(34):
        x, y = rnd.uniform(40, 1040), rnd.uniform(1480, 1890)
        if clear(x, y):
            continue
        tone = rnd.choice(["#ffffff", "#ffe07a", "#f8aebb"])
        r = rnd.uniform(9, 14)
        for k in range(5):
            a = 2 * math.pi * k / 5
            parts.append(circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, tone, OUTLINE, 3))
        parts.append(circle(x, y, r * 0.55, base("honey"), OUTLINE, 3))
    return w, h, document(w, h, parts, d)

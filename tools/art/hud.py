"""The worker-zone HUD's icons, in reference-canvas pixels, 4 px outline: the header's counts (bees,
fields, storages, queen) and the pictures of its buttons (map, base zone, monuments, back to the hive,
booster, video, settings). 96 px each."""

import math

from svg import OUTLINE, UI_LINE, Defs, base, circle, dark, document, ellipse, light, path, poly, rect, star_points

U = UI_LINE
S = 96


def _doc(parts, d=None):
    return S, S, document(S, S, parts, d)


def worker():
    """A bee seen from the side, facing right."""
    d = Defs()
    parts = [ellipse(34, 30, 16, 20, "#ffffff", OUTLINE, U, opacity=0.9, rot=-20),
             ellipse(54, 28, 14, 18, "#ffffff", OUTLINE, U, opacity=0.9, rot=20),
             ellipse(46, 60, 32, 24, d.radial("wbody", light("honey"), base("honey")), OUTLINE, U),
             path("M 34 38 Q 28 60 34 82", None, OUTLINE, 8),
             path("M 52 36 Q 46 60 52 84", None, OUTLINE, 8),
             circle(76, 54, 14, base("honey"), OUTLINE, U), circle(80, 50, 4, OUTLINE, None),
             path("M 14 60 L 4 62", None, OUTLINE, U)]
    return _doc(parts, d)


def generator():
    """A clover flower on its stem."""
    parts = [path("M 48 90 Q 44 70 48 52", None, dark("leaf"), 8),
             path("M 46 74 Q 28 66 22 76 Q 34 86 46 78 Z", base("leaf"), OUTLINE, 3)]
    for a in range(0, 360, 60):
        r = math.radians(a)
        parts.append(circle(48 + 17 * math.cos(r), 36 + 17 * math.sin(r), 13, light("rose"), OUTLINE, 3))
    parts += [circle(48, 36, 12, base("honey"), OUTLINE, 3), circle(44, 32, 4, light("honey"), None)]
    return _doc(parts)


def storage():
    """A honey jar with its lid."""
    d = Defs()
    parts = [path("M 22 34 L 74 34 Q 86 54 80 76 Q 74 90 48 90 Q 22 90 16 76 Q 10 54 22 34 Z",
                  d.linear("jar", light("honey"), dark("honey")), OUTLINE, U),
             rect(18, 20, 60, 16, base("wood"), OUTLINE, U, rx=6),
             rect(30, 50, 36, 24, base("cream"), OUTLINE, 3, rx=5),
             path("M 36 62 L 60 62", None, dark("cream"), 4),
             path("M 24 46 Q 22 62 28 76", None, "#ffffff", 5, opacity=0.6)]
    return _doc(parts, d)


def queen():
    """The queen's crown."""
    d = Defs()
    pts = [(12, 74), (10, 28), (32, 50), (48, 16), (64, 50), (86, 28), (84, 74)]
    parts = [poly(pts, d.linear("crown", light("honey"), dark("honey")), OUTLINE, U),
             rect(10, 70, 76, 16, base("honey"), OUTLINE, U, rx=5),
             circle(48, 16, 6, base("rose"), OUTLINE, 3), circle(10, 28, 5, base("rose"), OUTLINE, 3),
             circle(86, 28, 5, base("rose"), OUTLINE, 3)]
    for x in (28, 48, 68):
        parts.append(circle(x, 78, 4, light("sky"), None))
    return _doc(parts, d)


def booster():
    """A lightning bolt: an instant payout."""
    pts = [(56, 6), (18, 54), (44, 54), (36, 90), (78, 38), (52, 38), (62, 6)]
    return _doc([poly(pts, base("honey"), OUTLINE, U), path("M 52 16 L 30 48", None, light("honey"), 6)])


def world_map():
    """A folded map with a path to a marked spot."""
    parts = [poly([(8, 22), (34, 12), (62, 22), (88, 12), (88, 76), (62, 86), (34, 76), (8, 86)], base("cream"),
                  OUTLINE, U),
             path("M 34 12 L 34 76 M 62 22 L 62 86", None, dark("cream"), 3),
             path("M 18 70 Q 30 50 46 56 Q 62 62 70 38", None, base("wood"), 4),
             path("M 64 30 L 76 42 M 76 30 L 64 42", None, base("rose"), 6)]
    return _doc(parts)


def city():
    """The base zone: a row of little houses."""
    parts = [rect(10, 50, 34, 36, base("cream"), OUTLINE, U, rx=3),
             poly([(6, 52), (27, 30), (48, 52)], base("rose"), OUTLINE, U),
             rect(50, 40, 36, 46, light("cream"), OUTLINE, U, rx=3),
             poly([(46, 42), (68, 16), (90, 42)], base("wood"), OUTLINE, U),
             rect(20, 64, 12, 22, base("wood"), OUTLINE, 3, rx=2),
             rect(60, 54, 16, 14, light("sky"), OUTLINE, 3, rx=2)]
    return _doc(parts)


def monuments():
    """A standing stone with a star over it."""
    parts = [ellipse(48, 86, 34, 6, OUTLINE, None, opacity=0.18),
             path("M 26 86 L 30 34 Q 48 22 66 34 L 70 86 Z", base("stone"), OUTLINE, U),
             path("M 36 44 L 60 44 M 36 58 L 60 58", None, dark("stone"), 4),
             poly(star_points(48, 20, 14, 6), light("honey"), OUTLINE, 3)]
    return _doc(parts)


def home():
    """Back to the hive: a skep with a target ring."""
    parts = [circle(48, 52, 40, None, base("sky"), 6),
             path("M 24 80 Q 20 40 48 24 Q 76 40 72 80 Z", base("honey"), OUTLINE, U),
             path("M 28 50 Q 48 56 68 50 M 26 64 Q 48 70 70 64", None, dark("honey"), 4),
             path("M 40 80 L 40 72 A 8 8 0 0 1 56 72 L 56 80 Z", "#5a3a22", None)]
    return _doc(parts)


def video():
    """A film screen with a play sign."""
    d = Defs()
    parts = [rect(8, 18, 80, 60, d.linear("screen", light("sky"), dark("sky")), OUTLINE, U, rx=12),
             poly([(38, 32), (38, 64), (64, 48)], "#ffffff", OUTLINE, U),
             rect(30, 80, 36, 8, base("stone"), OUTLINE, 3, rx=3)]
    return _doc(parts, d)


def settings():
    """A cog: the game's settings (sound, music, opt-outs)."""
    teeth, outer, inner = 8, 40, 31
    pts = []
    for i in range(teeth * 2):
        # Each tooth is a flat-topped step: two points on the outer ring, then two on the inner one.
        r = outer if i % 2 == 0 else inner
        a0 = 2 * math.pi * i / (teeth * 2) - math.pi / (teeth * 2) * 0.6
        a1 = 2 * math.pi * (i + 1) / (teeth * 2) - math.pi / (teeth * 2) * 1.4
        pts += [(48 + r * math.cos(a0), 48 + r * math.sin(a0)), (48 + r * math.cos(a1), 48 + r * math.sin(a1))]
    parts = [poly(pts, base("stone"), OUTLINE, U),
             circle(48, 48, 22, light("stone"), OUTLINE, 3),
             circle(48, 48, 10, base("cream"), OUTLINE, U)]
    return _doc(parts)


def sprites():
    yield "icon_worker_0", worker(), None
    yield "icon_generator_0", generator(), None
    yield "icon_storage_0", storage(), None
    yield "icon_queen_0", queen(), None
    yield "icon_booster_0", booster(), None
    yield "icon_map_0", world_map(), None
    yield "icon_city_0", city(), None
    yield "icon_monuments_0", monuments(), None
    yield "icon_home_0", home(), None
    yield "icon_video_0", video(), None
    yield "icon_settings_0", settings(), None

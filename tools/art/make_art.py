#!/usr/bin/env python3
"""Writes the game's art set into content/sprites/ (the SVG files and their sidecars are committed).

    python3 tools/art/make_art.py            # write every sprite
    python3 tools/art/make_art.py --list     # print the names only

Plain Python 3, no packages. See the art direction in docs/content.md.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ground  # noqa: E402
import hud  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402

GENERATORS = ["clover", "lavender", "sunflower", "thistle", "heather", "orchard", "acacia"]
GENERATOR_LEVELS = 5
STORAGE_FRAMES = 5
HIVE_LEVELS = 5
MONUMENT_LEVELS = 3
TILE_VARIANTS = 4


def sprites():
    """Yields (name, (width, height, svg[, border]), sidecar or None)."""
    for i in range(3):
        yield f"bee_fly_{i}", world.bee(i), None
    yield "queen_idle_0", world.queen(), None
    for kind in GENERATORS:
        for level in range(GENERATOR_LEVELS + 1):
            yield f"generator_{kind}_{level}", world.generator(kind, level), None
    for kind, draw in world.STORAGES.items():
        for fill in range(STORAGE_FRAMES):
            yield f"storage_{kind}_{fill}", draw(fill), None
    yield "mark_collect_0", world.collect_mark(), None
    for i in range(3):
        yield f"fx_fireflies_{i}", world.fireflies(i), None
        yield f"fx_pollen_{i}", world.pollen_sparkles(i), None
    for kind in world.HIVE_TONES:
        for level in range(HIVE_LEVELS + 1):
            yield f"hive_{kind}_{level}", world.hive(kind, level), None
    for kind in ("cloverstone", "heatherarch", "queenspire"):
        for level in range(MONUMENT_LEVELS + 1):
            yield f"monument_{kind}_{level}", world.monument(kind, level), None
    yield "pickup_pollen_0", world.pollen_pickup(), None
    yield "pickup_propolis_0", world.propolis_pickup(), None
    for kind, levels in world.BASE_BUILDINGS.items():
        for level in range(levels + 1):
            yield f"basebuilding_{kind}_{level}", world.base_building(kind, level), None
    yield "basebuilding_plot_0", world.building_plot(), None
    yield "mark_lock_0", world.lock_mark(), None
    # the hammer swings about the end of its handle
    yield "mark_hammer_0", world.hammer_mark(), {"pivot": {"x": 0.5, "y": 0.05}}
    yield "mark_upgrade_0", world.upgrade_mark(), None
    for zone in ground.GROUNDS:
        for variant in range(TILE_VARIANTS):
            yield f"tile_{zone}_{variant}", ground.tile(zone, variant), {"pixelsPerUnit": 51.2}
    yield "basezone_background", ground.basezone_background(), {"pixelsPerUnit": ground.BG_PPU}
    yield "worldmap_background_0", ground.worldmap_background(), None
    yield "splash_background_0", ground.splash_background(), None
    for kind in ("locked", "unlockable", "unlocked", "basezone", "frame"):
        yield f"marker_{kind}_0", ground.marker(kind), None
    for variant in range(len(ground.CLOUD_PUFFS)):
        yield f"worldmap_cloud_{variant}", ground.cloud(variant), None
    yield "ui_panel_normal_0", ui.panel(), None
    yield "ui_frame_normal_0", ui.frame(), None
    yield "ui_header_normal_0", ui.header(), None
    yield "ui_button_normal_0", ui.button("meadow"), None
    yield "ui_button_pressed_0", ui.button("meadow", pressed=True), None
    yield "ui_button_disabled_0", ui.button("grey"), None
    yield "ui_buttonalt_normal_0", ui.button("sky"), None
    yield "ui_close_normal_0", ui.close(), None
    yield "ui_close_pressed_0", ui.close(pressed=True), None
    yield "ui_tab_selected_0", ui.tab(True), None
    yield "ui_tab_unselected_0", ui.tab(False), None
    yield "ui_progress_back_0", ui.progress_back(), None
    yield "ui_progress_fill_0", ui.progress_fill(), None
    yield "ui_badge_normal_0", ui.badge(), None
    yield "ui_checkbox_checked_0", ui.checkbox(True), None
    yield "ui_checkbox_unchecked_0", ui.checkbox(False), None
    yield "ui_white_0", ui.white(), None
    yield "ui_lock_0", ui.lock(), None
    yield "ui_arrow_0", ui.arrow(), None
    yield "icon_honey_0", ui.icon_honey(), None
    yield "icon_nectar_0", ui.icon_nectar(), None
    yield "icon_royaljelly_0", ui.icon_royaljelly(), None
    yield "icon_pollen_0", ui.icon_pollen(), None
    yield "icon_propolis_0", ui.icon_propolis(), None
    yield "icon_research_0", ui.icon_research(), None
    for kind in ("base", "meadow", "heath", "royal"):
        yield f"icon_zone{kind}_0", ui.zone_icon(kind), None
    yield from hud.sprites()


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites")
    root = os.path.normpath(root)
    names = []
    for name, drawn, sidecar in sprites():
        names.append(name)
        if "--list" in sys.argv:
            continue
        svg = drawn[2]
        if len(drawn) > 3:
            left, right, top, bottom = drawn[3]
            sidecar = dict(sidecar or {}, border={"left": left, "right": right, "top": top, "bottom": bottom})
        with open(os.path.join(root, name + ".svg"), "w") as out:
            out.write(svg)
        side = os.path.join(root, name + ".json")
        if sidecar:
            with open(side, "w") as out:
                out.write(json.dumps(sidecar) + "\n")
        elif os.path.exists(side):
            os.remove(side)
    if len(set(names)) != len(names):
        sys.exit("two sprites share a name")
    print("\n".join(names) if "--list" in sys.argv else f"{len(names)} sprites written to {root}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the track content: site templates, block groups, the object templates of lane parts,
terrain, props, obstacles and collectables, and their materials.

    tools/level/generate.py                  # into content/ of this repository
    tools/level/generate.py --out DIR        # into another folder (the content test compares)

The game reads only the JSON this writes; edit the tables here and run the script again.
"""

import argparse
import json
import os
import re
import sys

# No bytecode next to the script: a run from a test leaves the source tree as it was.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import (  # noqa: E402
    REPO, SITES, SITE_VALUES, START_SITES, THEME, MATERIAL_DIR, SHARED_COLOURS, SITE_BASE_COLOURS, PALETTE_TINT,
    LANE_WIDTH, PIECE,
)
import prefabs  # noqa: E402
import blocks  # noqa: E402
import portals  # noqa: E402
import tutorial  # noqa: E402
import wallrun  # noqa: E402

# Block identifiers 1..9 are the block code's own examples; authored blocks follow.
FIRST_IDENTIFIER = 10

# The sites' look: fog colour, the distance the fog starts at and its density, and the ambient
# light of the shade (the faces the sun does not reach).
SITE_LOOK = {
    "MiniScene_MiniTown": ([0.78, 0.86, 0.95, 1], 40, 0.012, [0.5, 0.54, 0.62, 1]),
    "MiniScene_SweetTown": ([0.98, 0.82, 0.88, 1], 35, 0.015, [0.62, 0.5, 0.58, 1]),
    "MiniScene_FossilMuseum": ([0.86, 0.8, 0.7, 1], 30, 0.018, [0.6, 0.52, 0.44, 1]),
    "MiniScene_YouLeYuan": ([0.95, 0.9, 0.75, 1], 45, 0.01, [0.58, 0.55, 0.5, 1]),
    "MiniScene_Plante": ([0.7, 0.88, 0.78, 1], 38, 0.014, [0.44, 0.56, 0.5, 1]),
}

# Where the side route of a junction starts: beyond the right lane, in the last of its 4 pieces.
JUNCTION_OFFSET = [LANE_WIDTH * 3, 0, PIECE * 3.5]

# The folders this script owns below the content folder; nothing else writes there.
OWNED_FOLDERS = [
    "ScriptObjectAssets/BlockGroups",
    "Prefabs/LaneParts",
    "Prefabs/Terrains",
    "Prefabs/LaneObjects",
    "Meshes/Level",
    "Animation/Pickups",
    MATERIAL_DIR,
    portals.PICTURE_FOLDER,
]
SITE_TEMPLATE_FOLDER = "ScriptObjectAssets/Sites"


def dumps(value, indent=0):
    """JSON with small records and number lists on one line, so block files stay readable."""
    pad = "  " * indent
    if len(json.dumps(value)) <= 140:
        return json.dumps(value)
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}" if items else "{}"
    if isinstance(value, list):
        items = [f"{pad}  {dumps(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + f"\n{pad}]" if items else "[]"
    return json.dumps(value)


class Writer:
    def __init__(self, out):
        self.out = out
        self.files = {}

    def put(self, key, value):
        if key in self.files:
            raise SystemExit(f"{key} written twice")
        self.files[key] = value if isinstance(value, (str, bytes)) else dumps(value) + "\n"

    def write(self):
        for key in sorted(self.files):
            path = os.path.join(self.out, key)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            text = self.files[key]
            data = text if isinstance(text, bytes) else text.encode("utf-8")
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except FileNotFoundError:
                pass
            with open(path, "wb") as f:
                f.write(data)
        # Files of the owned folders that this run did not write are stale.
        for folder in OWNED_FOLDERS:
            root = os.path.join(self.out, folder)
            for dirpath, _dirs, names in os.walk(root):
                for name in names:
                    key = os.path.relpath(os.path.join(dirpath, name), self.out).replace(os.sep, "/")
                    if key not in self.files:
                        os.remove(os.path.join(dirpath, name))


def number(index):
    return f"{index + 1:02d}"


def write_templates(w):
    for site in SITES:
        for index, name, material, kind in prefabs.LANE_PARTS:
            w.put(f"Prefabs/LaneParts/{site}/{number(index)}.prefab",
                  prefabs.lane_part(site, index, name, material, kind))
        for index, name, kind in prefabs.TERRAINS:
            w.put(f"Prefabs/Terrains/{THEME}/{site}/{number(index)}.prefab", prefabs.terrain_piece(site, name, kind))
        w.put(f"Prefabs/LaneObjects/Props/{THEME}/{site}/Prop_AntiShadow.prefab", prefabs.anti_shadow())
        if SITES[site]["full"]:
            palette = SITES[site]["palette"]
            for type_name, asset, kind, length, width, layers, material in prefabs.SITE_OBSTACLES:
                root, _ = prefabs.obstacle(type_name, kind, length, width, layers, material, palette)
                w.put(f"Prefabs/LaneObjects/Obstacles/{THEME}/{site}/{type_name}/{number(asset)}.prefab", root)
    for site, type_name, shape in prefabs.all_props():
        folder = "Shared" if type_name.startswith("Shared_") else site
        w.put(f"Prefabs/LaneObjects/Props/{THEME}/{folder}/{type_name}.prefab",
              prefabs.prop(site, type_name, shape))
    for type_name, asset, kind, length, width, layers, material in prefabs.OBSTACLES:
        root, _ = prefabs.obstacle(type_name, kind, length, width, layers, material, None)
        w.put(f"Prefabs/LaneObjects/Obstacles/{THEME}/Shared/{type_name}/{number(asset)}.prefab", root)
    for type_name, asset, shape, material, group in prefabs.COLLECTABLES:
        w.put(f"Prefabs/LaneObjects/Collectables/{type_name}/{number(asset)}.prefab",
              prefabs.collectable(type_name, shape, material, group))
    w.put("Prefabs/LaneObjects/Collectables/Collectable_SuperHero/01.prefab", prefabs.super_hero_pick_up())
    for key, template in prefabs.stunt_templates():
        w.put(key, template)
    for asset, root in (prefabs.trigger_templates() + portals.trigger_templates() + tutorial.trigger_templates() +
                        wallrun.trigger_templates()):
        w.put(f"Prefabs/LaneObjects/Obstacles/{THEME}/Shared/Obstacle_Trigger/{number(asset)}.prefab", root)


def write_meshes(w):
    w.put(prefabs.RAMP_MESH, prefabs.RAMP_OBJ)
    for key in sorted(prefabs.MESHES):
        w.put(key, prefabs.MESHES[key])
    w.put(prefabs.SPIN_CLIP, prefabs.SPIN_CLIP_JSON)


def write_materials(w):
    for key, value in portals.files():
        w.put(key, value)
    # The mission scenes' cars wear the car colour, though no track template does.
    used = {"Car"}
    for key, text in w.files.items():
        if key.endswith(".prefab"):
            for part in text.split(f'"{MATERIAL_DIR}/')[1:]:
                used.add(part.split(".mat")[0])
    for name in sorted(used):
        if f"{MATERIAL_DIR}/{name}.mat" in w.files:
            continue
        if name in SHARED_COLOURS:
            shader, colour = SHARED_COLOURS[name]
        else:
            palette, base = name.split("_", 1)
            if base not in SITE_BASE_COLOURS or palette not in PALETTE_TINT:
                raise SystemExit(f"no colour for material {name}")
            tint = PALETTE_TINT[palette]
            colour = [round(min(1.0, c * t), 3) for c, t in zip(SITE_BASE_COLOURS[base][:3], tint)] + [1]
            shader = "Standard"
        w.put(f"{MATERIAL_DIR}/{name}.mat", {"shader": shader, "values": {"_Color": colour}})


def group_key(site, kind):
    return f"ScriptObjectAssets/BlockGroups/{site}_{kind}.asset"


def read_identifier_table(path):
    known = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for name, value in re.findall(r"BLOCK_IDENTIFIER\((\w+),\s*(\d+)\)", f.read()):
                known[name] = int(value)
    return known


def write_blocks(w, known):
    ids = blocks.Identifiers(FIRST_IDENTIFIER, known)
    for site in SITES:
        targets = blocks.site_targets(site, START_SITES)
        level = (blocks.level_blocks(ids, site) + wallrun.tunnel_blocks(ids, site, SITE_VALUES[site] * 1000 + 900) +
                 tutorial.tutorial_blocks(ids, site))
        transition = blocks.transition_blocks(ids, site, targets)
        w.put(group_key(site, "LevelBlocks"), {"$type": "BlockGroupSO", "blockGroupName": f"{site} level blocks",
                                               "Blocks": [b.to_json() for b in level]})
        w.put(group_key(site, "TransitionBlocks"), {"$type": "BlockGroupSO",
                                                    "blockGroupName": f"{site} transition blocks",
                                                    "Blocks": [b.to_json() for b in transition]})
        fog, distance, density, shade = SITE_LOOK[site]
        w.put(f"{SITE_TEMPLATE_FOLDER}/{site}.asset", {
            "$type": "SiteTemplate",
            "site": SITE_VALUES[site],
            "levelBlockGroupSo": group_key(site, "LevelBlocks"),
            "BlockOffsetAfterJunction": JUNCTION_OFFSET,
            "UsedEffects": [],
            "TransitionBlocks": group_key(site, "TransitionBlocks"),
            "FogColorIsBackgroundColor": True,
            "FogColor": fog,
            "FogDistance": distance,
            "FogDensity": density,
            "PortalColor": [0.55, 0.35, 0.95, 1],
            "TopLightColor": [1, 0.97, 0.9, 1],
            "BottomLightColor": shade,
            "startingHeight": 0.0,
            "LanePartMirrorOverrideIndexes": prefabs.LANE_PART_MIRROR,
        })
    return ids.names


def identifier_table(names):
    lines = ["// Authored track blocks, written by tools/level/generate.py: BLOCK_IDENTIFIER(name, value).\n"]
    lines += [f"BLOCK_IDENTIFIER({name}, {value})\n" for name, value in sorted(names, key=lambda n: n[1])]
    return "".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "content"), help="content folder to write into")
    parser.add_argument("--identifiers", default=os.path.join(REPO, "tools", "level", "BlockIdentifierNames.inc"),
                        help="where the table of block identifiers goes")
    args = parser.parse_args(argv)

    w = Writer(args.out)
    write_templates(w)
    write_meshes(w)
    write_materials(w)
    names = write_blocks(w, read_identifier_table(args.identifiers))
    w.write()
    table = identifier_table(names)
    current = None
    if os.path.exists(args.identifiers):
        with open(args.identifiers, encoding="utf-8") as f:
            current = f.read()
    if current != table:
        os.makedirs(os.path.dirname(args.identifiers), exist_ok=True)
        with open(args.identifiers, "w", encoding="utf-8", newline="\n") as f:
            f.write(table)
    print(f"{len(w.files)} files, {len(names)} blocks")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

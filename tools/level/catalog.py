"""Names, numbers and measures the track content is written with.

Enumeration values are read from the game's own headers, so a renumbered member cannot drift from
the numbers the JSON stores.
"""

import json
import os
import re

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Track measures come from the tuning, so the geometry follows a change of LaneWidth or LayerHeight;
# a piece is 6 m long.
with open(os.path.join(REPO, "content", "ScriptObjectAssets", "GeneralConfigs.asset"), encoding="utf-8") as _f:
    _TUNING = json.load(_f)
LANE_WIDTH = float(_TUNING["LaneWidth"])
LAYER_HEIGHT = float(_TUNING["LayerHeight"])
PIECE = 6.0

# Physics layers of the project's layer table.
LAYER = {"Default": 0, "Terrain": 11, "Trigger": 15, "Obstacle": 16, "Ramp": 17, "Collectable": 18}

THEME = "MiniScene"
MATERIAL_DIR = "Materials/Level"
NO_ASSET = 128  # bit 7 set: no lane part or terrain in that slot


def _read_enum(header, enum_name):
    path = os.path.join(REPO, header)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"enum class " + enum_name + r"\b[^{]*\{(.*?)\};", text, re.S)
    if not body:
        raise SystemExit(f"{path}: enum {enum_name} not found")
    values = {}
    for name, value in re.findall(r"(\w+)\s*=\s*(-?\d+)", body.group(1)):
        values[name] = int(value)
    return values


LANE_OBJECT_TYPES = _read_enum("core/enums/LaneObjectType.h", "LaneObjectType")
SITE_VALUES = _read_enum("core/enums/Site.h", "Site")
BLOCK_TYPES = _read_enum("core/enums/BlockType.h", "BlockType")
DIFFICULTY = _read_enum("core/enums/BlockDifficulty.h", "BlockDifficulty")


def lane_object_type(name):
    if name not in LANE_OBJECT_TYPES:
        raise SystemExit(f"unknown lane object type {name}")
    return LANE_OBJECT_TYPES[name]


# Block flags and enumerations of the block records.
FLAG_CONTAINS_MOVING = 2
FLAG_CONTAINS_SIDEWAYS_MOVING = 4
FLAG_DISABLE_MIRRORING = 8
FLAG_STUNT_LANES_ONLY = 16
FLAG_ALLOW_LONG_TRANSITION = 32

GROUP_SINGLE, GROUP_GROUP, GROUP_WITH_PARENT = 0, 1, 2
L_BOTTOM, L_MIDDLE, L_TOP = 0, 1, 2
MOVE_NONE, MOVE_TOWARDS, MOVE_RIGHT, MOVE_LEFT = 0, 1, 2, 3
CURVE_NONE, CURVE_FULL_JUMP = 0, 5

# Every site of the tables. `full` sites get the whole block set; the others a starting block, a
# few ordinary blocks and a way back out. `code` is the area code of the block names.
SITES = {
    "MiniScene_MiniTown": {"code": "MINITO", "palette": "MT", "full": True},
    "MiniScene_SweetTown": {"code": "SWEETO", "palette": "ST", "full": True},
    "MiniScene_FossilMuseum": {"code": "FOSSIL", "palette": "FM", "full": False},
    "MiniScene_YouLeYuan": {"code": "YOULEY", "palette": "YL", "full": False},
    "MiniScene_Plante": {"code": "PLANTE", "palette": "PL", "full": False},
}
for _site in SITES:
    if _site not in SITE_VALUES:
        raise SystemExit(f"site {_site} is not in core/enums/Site.h")
for _site, _value in SITE_VALUES.items():
    if _site not in ("None", "COUNT") and _site not in SITES:
        raise SystemExit(f"site {_site} of core/enums/Site.h has no content")

# The sites a new player has: those the theme table unlocks without a save flag. The transitions
# are laid out so that every site leads into them.
with open(os.path.join(REPO, "content", "ScriptObjectAssets", "ThemeInfoAsset.asset"), encoding="utf-8") as _f:
    _SITE_NAMES = {value: name for name, value in SITE_VALUES.items()}
    START_SITES = [_SITE_NAMES[info["Site"]] for info in json.load(_f)["SiteInfos"]
                   if info["UnlockValue"] == 0 and info["Site"] in _SITE_NAMES and _SITE_NAMES[info["Site"]] in SITES]
if len(START_SITES) < 2:
    raise SystemExit("a new player needs two sites to change between: ThemeInfoAsset.asset unlocks " + str(START_SITES))

# Per-site props (names from the lane-object table) and the shapes they are built as.
SITE_PROPS = {
    "MiniScene_MiniTown": [("S01_MT_Prop_01", "lamp"), ("S01_MT_Prop_02", "tree"), ("S01_MT_Prop_03", "bench"),
                           ("S01_MT_Prop_04", "bin"), ("S01_MT_Prop_05", "sign"), ("S01_MT_Prop_06", "kiosk")],
    "MiniScene_SweetTown": [("S03_ST_Props_01", "balloon"), ("S03_ST_Props_02", "tree"), ("S03_ST_Props_03", "kiosk"),
                            ("S03_ST_Props_04", "lamp"), ("S03_ST_Props_05", "sign"), ("S03_ST_Props_06", "bench")],
    "MiniScene_FossilMuseum": [("S02_FM_Props_01", "sign"), ("S02_FM_Props_02", "lamp")],
    "MiniScene_YouLeYuan": [("S05_YLY_Prop_01", "balloon"), ("S05_YLY_Prop_02", "kiosk")],
    "MiniScene_Plante": [],
}
SHARED_PROPS = [("Shared_Props_01", "tree"), ("Shared_Props_02", "fence"), ("Shared_Props_03", "lamp"),
                ("Shared_Props_04", "bin")]

# Colours of the materials: shared ones, and per-site ones as a base colour tinted by the palette.
SHARED_COLOURS = {
    "Shadow": ("Sprites/Default", [0, 0, 0, 0.35]),
    "Hole": ("Unlit/Color", [0.05, 0.05, 0.07, 1]),
    "Light": ("Unlit/Color", [1, 0.95, 0.7, 1]),
    "Wood": ("Standard", [0.55, 0.38, 0.22, 1]),
    "Barrier": ("Standard", [0.95, 0.55, 0.1, 1]),
    "Barrier_Dark": ("Standard", [0.2, 0.2, 0.22, 1]),
    "Wagon": ("Standard", [0.3, 0.45, 0.7, 1]),
    "Wagon_Top": ("Standard", [0.25, 0.3, 0.4, 1]),
    "Car": ("Standard", [0.85, 0.2, 0.2, 1]),
    "Car_Top": ("Standard", [0.3, 0.3, 0.35, 1]),
    "Tower": ("Standard", [0.6, 0.6, 0.62, 1]),
    "Tower_Top": ("Standard", [0.45, 0.45, 0.48, 1]),
    "Ramp": ("Standard", [0.9, 0.8, 0.3, 1]),
    "Coin": ("Standard", [1, 0.82, 0.2, 1]),
    "Magnet": ("Standard", [0.85, 0.15, 0.2, 1]),
    "Pogostick": ("Standard", [0.3, 0.85, 0.4, 1]),
    "FirstPerson": ("Standard", [0.2, 0.75, 0.95, 1]),
    "Health": ("Standard", [0.95, 0.2, 0.3, 1]),
    "SuperHero": ("Standard", [0.98, 0.75, 0.1, 1]),
    "SuperHero_Pad": ("Standard", [0.2, 0.25, 0.6, 1]),
    "Battery": ("Standard", [0.2, 0.8, 0.95, 1]),
    "Fragment": ("Standard", [0.75, 0.4, 0.95, 1]),
    "Letter": ("Standard", [0.98, 0.98, 0.9, 1]),
    "Token": ("Standard", [0.5, 0.15, 0.6, 1]),
    "PowerUp": ("Standard", [0.3, 0.95, 0.75, 1]),
    "Shine": ("Standard", [1, 0.92, 0.35, 1]),
    # Painted meshes carry their colours in their vertices.
    "Painted": ("Standard", [1, 1, 1, 1]),
}
SITE_BASE_COLOURS = {
    "RoadSide": [0.42, 0.42, 0.45, 1], "RoadMiddle": [0.48, 0.48, 0.5, 1], "Deck": [0.55, 0.5, 0.45, 1],
    "StuntLane": [0.95, 0.6, 0.2, 1], "Terrain": [0.45, 0.65, 0.35, 1], "House": [0.85, 0.78, 0.65, 1],
    "Roof": [0.7, 0.3, 0.25, 1], "Water": [0.25, 0.5, 0.8, 1], "Metal": [0.35, 0.35, 0.38, 1],
    "Leaves": [0.25, 0.6, 0.3, 1], "Accent": [0.2, 0.5, 0.85, 1],
    "Wagon": [0.3, 0.45, 0.7, 1], "Wagon_Top": [0.25, 0.3, 0.4, 1], "Barrier": [0.95, 0.55, 0.1, 1],
}
PALETTE_TINT = {
    "MT": [1.0, 1.0, 1.0], "ST": [1.15, 0.85, 1.05], "FM": [1.05, 0.95, 0.8], "YL": [1.1, 1.05, 0.8],
    "PL": [0.85, 1.1, 0.9], "Shared": [1.0, 1.0, 1.0],
}

#!/usr/bin/env python3
"""Writes the run's character content: the player template "MainCharacter", its blob shadow
"MainCharacterShadow", a low-poly figure mesh and one coloured model per character with its
attachment markers and pogostick items, the wearable accessories, the scooter the character rides
with each character's scooter texture, the riding controller with its clips and each character's
stunt clips, the teleporter that lifts the character into the super-hero flight, the state graphs
of the items and the scooter, and points each character's model record at its model, controllers,
materials, scooter texture and stunt clips.

    tools/characters/generate.py              # into content/ of this repository
    tools/characters/generate.py --out DIR    # into another folder (the content test compares)

The game reads only the JSON and OBJ this writes; edit the tables here and run the script again.
"""

import argparse
import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import clips  # noqa: E402

LAYER_MAIN_CHARACTER = 12
CONTROLLER = "Animation/Brennic/MainCharacter.controller"
FIGURE_BODY = "Meshes/Characters/Figure_Body.obj"
FIGURE_LEG = "Meshes/Characters/Figure_Leg.obj"
PAINTED_MAT = "Materials/Characters/Painted.mat"
SHADOW_BLOB = "Meshes/Characters/Shadow_Blob.obj"

# Suit colour per character, so a person tells them apart in the window.
CHARACTERS = {
    "Yolvar": [0.2, 0.45, 0.95, 1],
    "Roduredo": [0.9, 0.25, 0.2, 1],
    "DiroVude": [0.25, 0.75, 0.3, 1],
    "ZuzirOreRo": [0.95, 0.6, 0.15, 1],
    "RudiVe": [0.6, 0.3, 0.85, 1],
}
SKIN = [0.96, 0.8, 0.65, 1]
# Each character's hair and trousers; the suit colour is their shirt and sleeves.
HAIR = {"Yolvar": [0.3, 0.2, 0.12], "Roduredo": [0.12, 0.1, 0.1], "DiroVude": [0.85, 0.65, 0.3],
        "ZuzirOreRo": [0.55, 0.25, 0.12], "RudiVe": [0.15, 0.12, 0.3]}
TROUSERS = [0.2, 0.25, 0.4]
SHOES = [0.95, 0.95, 0.95]
SOLES = [0.25, 0.25, 0.28]
EYES = [0.1, 0.1, 0.15]

# Attachment markers of every model: (node name, GLOBALTYPE value, local position). The player
# set-up stores each marker's node as the attachment point and removes the marker.
MARKERS = [
    ("BackpackBone", 166, [0, 1.1, -0.15]),
    ("RightHand", 167, [0.34, 0.72, 0]),
    ("LeftHand", 169, [-0.34, 0.72, 0]),
    ("GasMaskParent", 170, [0, 1.57, 0.17]),
    ("CapeParent", 171, [0, 1.3, -0.15]),
    ("VehicleParent", 172, [0, 0, 0]),
]
# The pogostick items sit under their markers at the feet; each is an animator whose second child
# carries the renderer (the set-up hides them until the power-up shows them).
ITEMS = [("ItemHighJumpLeft", 164, [-0.12, 0, 0], "Item_High_Jump_Left"),
         ("ItemHighJumpRight", 168, [0.12, 0, 0], "Item_High_Jump_Right")]
ITEM_MESH = "Meshes/Characters/Item_High_Jump.obj"
ITEM_MAT = "Materials/Characters/Item_High_Jump.mat"
# The items bounce with the character's take-offs and landings: the runner sends them these triggers.
ITEM_CONTROLLER = "Animation/Items/Item_High_Jump.controller"
ITEM_TRIGGERS = [("Jump", 0.25), ("Land", 0.2), ("Drop", 0.3)]

# Yolvar's model wears these body materials with the crown and with the cape.
YOLVAR_GOLDEN = [0.95, 0.78, 0.2, 1]
YOLVAR_CAPE = [0.75, 0.1, 0.15, 1]

# The accessories by their member name: box parts (centre, size) in the wearer's attachment point,
# and a colour. The cape is an animator whose second child carries the renderer; the gas mask goes
# to its own point, every other accessory to the cape point.
ACCESSORIES = {
    "Cape": ([(0, -0.35, -0.02, 0.5, 0.7, 0.04)], [0.75, 0.1, 0.15, 1]),
    "Light_Helmet": ([(0, 0.3, 0.17, 0.38, 0.14, 0.36)], [0.95, 0.85, 0.3, 1]),
    "Sunglasses": ([(0, 0.3, 0.33, 0.3, 0.06, 0.02)], [0.05, 0.05, 0.05, 1]),
    "Gas_Mask": ([(0, -0.05, 0.02, 0.24, 0.16, 0.1)], [0.3, 0.35, 0.3, 1]),
    "Crown": ([(0, 0.45, 0.15, 0.26, 0.1, 0.26)], [0.95, 0.78, 0.2, 1]),
    "Aeon_Visor": ([(0, 0.32, 0.33, 0.34, 0.08, 0.03)], [0.3, 0.8, 0.95, 1]),
    "Fire_Zib": ([(0, 0, 0, 0.3, 0.3, 0.06)], [0.95, 0.35, 0.1, 1]),
    "Earth_Zib": ([(0, 0, 0, 0.3, 0.3, 0.06)], [0.45, 0.3, 0.15, 1]),
    "Ice_Zib": ([(0, 0, 0, 0.3, 0.3, 0.06)], [0.7, 0.9, 1, 1]),
    "Wind_Zib": ([(0, 0, 0, 0.3, 0.3, 0.06)], [0.8, 0.95, 0.85, 1]),
    "Zib_Bet_X": ([(0, 0.3, 0.3, 0.36, 0.1, 0.1)], [0.6, 0.2, 0.8, 1]),
}

# The scooter: a holder whose first child's first child is the vehicle, an animator with the
# skinned renderer the character's scooter texture goes on.
SCOOTER_MESH = "Meshes/Vehicles/Scooter.obj"
SCOOTER_MAT = "Materials/Vehicles/Scooter.mat"
# A stunt sends the scooter the trigger the character's model record names for it.
SCOOTER_CONTROLLER = "Animation/Vehicles/Scooter.controller"
SCOOTER_STUNTS = [("Stunt_1", 0.8), ("Stunt_2", 0.8), ("Stunt_3", 0.8)]
# Each character's scooter texture: its suit colour on the deck and stem, white grip stripes.
SCOOTER_TEXTURE = "textures/Vehicles/Scooter_{}.png"
SCOOTER_TEXTURE_SIZE = 16

# On the scooter the character's animator runs the riding controller: it rides, leans into lane
# changes, jumps and lands, and plays its tricks. The runner sends it the run controller's
# parameters, so it has them all, and "Stunt" with "StuntType" for a trick. The trick states play
# clips named "Stunt0".. that the character's own stunt clips replace when it mounts.
RIDING_CONTROLLER = "Animation/Vehicles/Scooter_Riding.controller"
RIDING_CLIPS = "Animation/Vehicles/Clips"
# (state, clip, length, loops, entered by trigger, then); "then" None stays, a state name follows at
# the clip's end.
RIDING_STATES = [
    ("Ride", "Scooter_Ride_Loop", 1.0, True, "Run", None),
    ("Ride Lean Left", "Scooter_Ride_Lean_Left", 0.3, False, "ChangeLaneLeft", "Ride"),
    ("Ride Lean Right", "Scooter_Ride_Lean_Right", 0.3, False, "ChangeLaneRight", "Ride"),
    ("Ride Jump", "Scooter_Ride_Jump", 0.25, False, "Jump", "Ride Air"),
    ("Ride Air", "Scooter_Ride_Air_Loop", 1.0, True, None, None),
    ("Ride Land", "Scooter_Ride_Land", 0.2, False, "Land", "Ride"),
]
# A trick lasts 1.667 s; the character is still in the air after it.
STUNT_LENGTH = 1.667
STUNT_COUNT = 3

# The teleporter of the super-hero launch: a holder the flight puts where the character stands, and
# a first child whose animator the flight triggers with "Play" while the character rides on it. It
# plays the character select's teleport.
TELEPORTER = "Prefabs/Characters/Character_select_teleportation.prefab"
TELEPORTER_CONTROLLER = "Animation/Menu/CharacterTeleportSlot.controller"
TELEPORTER_PAD_MAT = "Materials/Characters/Teleporter_Pad.mat"
TELEPORTER_BEAM_MAT = "Materials/Characters/Teleporter_Beam.mat"

# Where the super-hero flight starts: high over the track, so the flight in space passes over
# nothing that is left of it.
FLY_START_POSITION = [0, 200, 0]

# The standing capsule the giant mode restores, and the low one of slides and rolls.
STAND_CAPSULE = {"center": [0, 0.5, 0], "radius": 0.52, "height": 1}
SLIDE_CAPSULE = {"center": [0, 0.25, 0], "radius": 0.25, "height": 0.5}
# Just below the feet: the ground line cast ends here.
GROUND_CHECK = [0, -0.1, 0]


def fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def box(cx, cy, cz, sx, sy, sz):
    """Eight corners and six quads of an axis box centred on (cx, cy, cz)."""
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    corners = [(cx + dx * hx, cy + dy * hy, cz + dz * hz) for dx in (-1, 1) for dy in (-1, 1) for dz in (-1, 1)]
    # corner index = (dx>0)*4 + (dy>0)*2 + (dz>0)
    quads = [
        ([0, 1, 3, 2], (-1, 0, 0)), ([4, 6, 7, 5], (1, 0, 0)),
        ([0, 4, 5, 1], (0, -1, 0)), ([2, 3, 7, 6], (0, 1, 0)),
        ([0, 2, 6, 4], (0, 0, -1)), ([1, 5, 7, 3], (0, 0, 1)),
    ]
    return corners, quads


def obj_of_boxes(name, comment, boxes, uvs=None):
    """uvs: per box the texture square (u0, v0, u1, v1) its faces cover; none writes no coordinates."""
    normals = [(-1, 0, 0), (1, 0, 0), (0, -1, 0), (0, 1, 0), (0, 0, -1), (0, 0, 1)]
    lines = [f"# {comment}", f"o {name}"]
    faces = []
    base = 0
    for k, b in enumerate(boxes):
        corners, quads = box(*b)
        lines += [f"v {fmt(x)} {fmt(y)} {fmt(z)}" for x, y, z in corners]
        for quad, n in quads:
            ni = normals.index(n) + 1
            if uvs:
                t = 4 * k
                faces.append("f " + " ".join(f"{base + i + 1}/{t + c + 1}/{ni}" for c, i in enumerate(quad)))
            else:
                faces.append("f " + " ".join(f"{base + i + 1}//{ni}" for i in quad))
        base += len(corners)
    if uvs:
        for u0, v0, u1, v1 in uvs:
            lines += [f"vt {fmt(u)} {fmt(v)}" for u, v in ((u0, v0), (u1, v0), (u1, v1), (u0, v1))]
    lines += [f"vn {x} {y} {z}" for x, y, z in normals]
    return "\n".join(lines + faces) + "\n"


def blob_obj(segments=16, radius=0.5):
    lines = ["# Flat round blob shadow, written by tools/characters/generate.py.", "o Shadow_Blob", "v 0 0 0"]
    for i in range(segments):
        a = 2 * math.pi * i / segments
        lines.append(f"v {fmt(radius * math.cos(a))} 0 {fmt(radius * math.sin(a))}")
    lines.append("vn 0 1 0")
    for i in range(segments):
        a, b = i + 2, (i + 1) % segments + 2
        lines.append(f"f 1//1 {b}//1 {a}//1")
    return "\n".join(lines) + "\n"


FIGURE_COMMENT = "Low-poly runner figure, written by tools/characters/generate.py."


def obj_of_painted_boxes(name, comment, boxes):
    """Boxes (cx, cy, cz, sx, sy, sz, colour) with their colours in the vertices. The OBJ reader
    mirrors x, so x is written mirrored."""
    normals = [(-1, 0, 0), (1, 0, 0), (0, -1, 0), (0, 1, 0), (0, 0, -1), (0, 0, 1)]
    lines = [f"# {comment}", f"o {name}"]
    faces = []
    base = 0
    for b in boxes:
        corners, quads = box(*b[:6])
        r, g, bl = b[6][:3]
        for quad, n in quads:
            ni = normals.index((-n[0], n[1], n[2])) + 1
            for i in quad:
                x, y, z = corners[i]
                lines.append(f"v {fmt(-x)} {fmt(y)} {fmt(z)} {fmt(r)} {fmt(g)} {fmt(bl)}")
            faces.append("f " + " ".join(f"{base + k + 1}//{ni}" for k in range(4)))
            base += 4
    lines += [f"vn {x} {y} {z}" for x, y, z in normals]
    return "\n".join(lines + faces) + "\n"


# The figure is jointed for the clips (clips.py): the body's pivot is at the hips, 0.8 m up, and
# the head, arms and legs turn about their own pivots under it. Each part's mesh is drawn about its
# pivot; the figure faces +z and stands about 1.75 m with its feet at y 0.
HIPS = clips.HIPS
NECK = [0, 0.58, 0]
SHOULDERS = 0.52
ARM_X = 0.32
LEG_X = 0.12


def figure_body():
    # The shirt in the suit's colour (the material's), a darker belt over the trousers' top.
    white, belt = [1, 1, 1], [0.45, 0.45, 0.45]
    return obj_of_painted_boxes("Figure_Body", FIGURE_COMMENT, [
        (0, 0.3, 0, 0.5, 0.5, 0.28, white),          # chest
        (0, 0.56, 0, 0.34, 0.06, 0.24, white),       # shoulders' top
        (0, 0.03, 0, 0.46, 0.1, 0.27, belt),         # belt
        (0, 0.3, 0.141, 0.1, 0.32, 0.01, [0.8, 0.8, 0.8]),  # a stripe down the front
    ])


def figure_head(hair):
    return obj_of_painted_boxes("Figure_Head", FIGURE_COMMENT, [
        (0, 0.05, 0, 0.12, 0.1, 0.12, SKIN),                 # neck
        (0, 0.2, 0, 0.32, 0.32, 0.3, SKIN),                  # head
        (0, 0.37, -0.02, 0.35, 0.08, 0.33, hair),            # hair on top
        (0, 0.24, -0.16, 0.34, 0.3, 0.04, hair),             # and at the back
        (-0.07, 0.22, 0.151, 0.05, 0.06, 0.01, EYES),        # eyes
        (0.07, 0.22, 0.151, 0.05, 0.06, 0.01, EYES),
        (0, 0.17, 0.16, 0.05, 0.06, 0.03, [0.9, 0.7, 0.55]),  # nose
        (0, 0.1, 0.151, 0.1, 0.025, 0.01, [0.7, 0.3, 0.3]),  # mouth
    ])


def figure_arm(suit):
    # Hanging from the shoulder: a sleeve in the suit's colour, then the forearm and hand.
    return obj_of_painted_boxes("Figure_Arm", FIGURE_COMMENT, [
        (0, -0.16, 0, 0.15, 0.34, 0.16, suit),
        (0, -0.44, 0, 0.12, 0.24, 0.13, SKIN),
        (0, -0.6, 0.01, 0.13, 0.1, 0.14, SKIN),
    ])


def figure_leg():
    # From the hip: the trousers, then the shoe reaching forward.
    return obj_of_painted_boxes("Figure_Leg", FIGURE_COMMENT, [
        (0, -0.36, 0, 0.19, 0.72, 0.21, TROUSERS),
        (0, -0.74, 0.05, 0.2, 0.1, 0.32, SHOES),
        (0, -0.795, 0.05, 0.21, 0.03, 0.33, SOLES),
    ])


def mesh_child(name, mesh, material):
    return {
        "name": name,
        "layer": LAYER_MAIN_CHARACTER,
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [material]}},
        ],
    }


def marker(name, global_type, position, children=None):
    node = {
        "name": name,
        "layer": LAYER_MAIN_CHARACTER,
        "transform": {"position": position},
        "components": [{"type": "ObjectGlobalInfoBase", "fields": {"globalType": global_type}}],
    }
    if children:
        node["children"] = children
    return node


def item_node(name):
    return {
        "name": name,
        "layer": LAYER_MAIN_CHARACTER,
        "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": ITEM_CONTROLLER}}],
        "children": [
            {"name": "Pivot", "layer": LAYER_MAIN_CHARACTER},
            mesh_child("Spring", ITEM_MESH, ITEM_MAT),
        ],
    }


def part(name, mesh, material, position):
    return dict(mesh_child(name, mesh, material), transform={"position": position})


def model_prefab(character):
    arm = f"Meshes/Characters/{character}_Arm.obj"
    children = [
        # The first child is the main model the appearance code dresses: the shirt takes its
        # material; the painted parts carry their own colours.
        dict(part("Body", FIGURE_BODY, f"Materials/Characters/{character}.mat", [0, HIPS, 0]), children=[
            part("Head", f"Meshes/Characters/{character}_Head.obj", PAINTED_MAT, NECK),
            part("ArmLeft", arm, PAINTED_MAT, [-ARM_X, SHOULDERS, 0]),
            part("ArmRight", arm, PAINTED_MAT, [ARM_X, SHOULDERS, 0]),
            part("LegLeft", FIGURE_LEG, PAINTED_MAT, [-LEG_X, 0, 0]),
            part("LegRight", FIGURE_LEG, PAINTED_MAT, [LEG_X, 0, 0]),
        ]),
    ]
    children += [marker(name, t, pos) for name, t, pos in MARKERS]
    children += [marker(name, t, pos, [item_node(item)]) for name, t, pos, item in ITEMS]
    return {
        "name": f"{character}_Model",
        "layer": LAYER_MAIN_CHARACTER,
        "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": CONTROLLER, "avatar": "Brennic"}}],
        "children": children,
    }


def accessory_prefab(name):
    mesh, material = f"Meshes/Accessories/{name}.obj", f"Materials/Accessories/{name}.mat"
    # Worn under the character, so on its layer.
    if name == "Cape":
        # The cape's animator follows the character's: it is sent the same parameters.
        return {
            "name": name,
            "layer": LAYER_MAIN_CHARACTER,
            "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": CONTROLLER}}],
            "children": [{"name": "Pivot", "layer": LAYER_MAIN_CHARACTER}, mesh_child("Cape_Mesh", mesh, material)],
        }
    return mesh_child(name, mesh, material)


def scooter_prefab():
    # The ridden part is on the character's layer, as the character is. Mounting turns the vehicle a
    # quarter about its z axis; the mesh turns it back, and on the track the root does the mounting's
    # turn, so the scooter stands upright both on the track and under the rider.
    return {
        "name": "Scooter_Holder",
        "children": [{
            "name": "Scooter_Root",
            "transform": {"rotation": [0, 0, 90]},
            "children": [{
                "name": "Scooter",
                "layer": LAYER_MAIN_CHARACTER,
                "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": SCOOTER_CONTROLLER}}],
                "children": [{
                    "name": "Scooter_Mesh",
                    "layer": LAYER_MAIN_CHARACTER,
                    "transform": {"rotation": [0, 0, -90]},
                    "components": [{"type": "SkinnedMeshRenderer", "fields": {"mesh": SCOOTER_MESH, "materials": [SCOOTER_MAT]}}],
                }],
            }],
        }],
    }


# The scooter texture's parts: (u0, v0, u1, v1) of the deck, the wheels, the stem and the grips.
SCOOTER_UV_DECK = (0, 0.5, 1, 1)
SCOOTER_UV_WHEEL = (0, 0, 0.5, 0.25)
SCOOTER_UV_STEM = (0.5, 0.25, 1, 0.5)
SCOOTER_UV_GRIP = (0.5, 0, 1, 0.25)


def scooter_obj():
    return obj_of_boxes("Scooter", "Kick scooter, written by tools/characters/generate.py.", [
        (0, 0.08, 0, 0.16, 0.05, 0.8),     # deck
        (0, 0.05, 0.38, 0.06, 0.1, 0.1),   # front wheel
        (0, 0.05, -0.38, 0.06, 0.1, 0.1),  # rear wheel
        (0, 0.55, 0.38, 0.04, 0.95, 0.04),  # stem
        (0, 1.02, 0.38, 0.5, 0.04, 0.04),  # handlebar
    ], [SCOOTER_UV_DECK, SCOOTER_UV_WHEEL, SCOOTER_UV_WHEEL, SCOOTER_UV_STEM, SCOOTER_UV_GRIP])


def png(width, height, pixel):
    """An RGB PNG; pixel(x, y) gives the colour of a texel, y counted from the top row."""
    raw = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def scooter_texture(colour):
    """The character's colour on the top half (deck) and the stem square, dark wheels, white grips
    and a white stripe along the deck."""
    n = SCOOTER_TEXTURE_SIZE
    suit = tuple(round(255 * c) for c in colour[:3])
    wheel, white = (30, 30, 34), (245, 245, 245)

    def pixel(x, y):
        u, v = (x + 0.5) / n, 1 - (y + 0.5) / n
        if v >= 0.5:
            return white if abs(u - 0.5) < 0.1 else suit
        if v < 0.25:
            return wheel if u < 0.5 else white
        return suit if u >= 0.5 else wheel
    return png(n, n, pixel)


def riding_files(run_controller):
    """The riding controller (the run controller's parameters, the riding states and the trick
    states) and its clips, and every character's stunt clips."""
    parameters = [dict(p) for p in run_controller["parameters"]]
    names = {p["name"] for p in parameters}
    for extra in ({"name": "Stunt", "type": "Trigger"}, {"name": "StuntType", "type": "Int"}):
        if extra["name"] not in names:
            parameters.append(extra)
    out = {}
    states, transitions = [], []
    for state, clip, length, loops, trigger, then in RIDING_STATES:
        key = f"{RIDING_CLIPS}/{clip}.anim"
        states.append({"name": state, "clip": key})
        out[key] = dump({"length": length, "loop": loops})
        if trigger:
            transitions.append({"to": state, "conditions": [{"parameter": trigger}]})
        if then:
            transitions.append({"from": state, "to": then, "exitTime": 1})
    for i in range(STUNT_COUNT):
        key = f"{RIDING_CLIPS}/Stunt{i}.anim"
        states.append({"name": f"Stunt {i}", "clip": key})
        out[key] = dump({"length": STUNT_LENGTH})
        transitions.append({"to": f"Stunt {i}", "conditions": [
            {"parameter": "Stunt"}, {"parameter": "StuntType", "mode": "Equals", "threshold": i}]})
        transitions.append({"from": f"Stunt {i}", "to": "Ride Air", "exitTime": 1})
    graph = {"parameters": parameters,
             "layers": [{"name": "Base Layer", "defaultState": "Ride", "states": states, "transitions": transitions}]}
    out[RIDING_CONTROLLER] = dump(graph)
    for character in CHARACTERS:
        for key in stunt_clips(character):
            out[key] = dump({"length": STUNT_LENGTH})
    return out


def stunt_clips(character):
    return [f"{RIDING_CLIPS}/{character}_Stunt_{i + 1}.anim" for i in range(STUNT_COUNT)]


def main_character_prefab():
    return {
        "name": "MainCharacter",
        "layer": LAYER_MAIN_CHARACTER,
        "components": [
            {"type": "MainCharacterController", "fields": {
                "generalRunner": "", "WallRunner": "", "SuperHeroRunner": ""}},
            # The modes start switched off; the facade enables the one the level's game mode needs.
            {"type": "GeneralRunner", "enabled": False, "fields": {
                # Component indices count the transform as 0.
                "StandCollider": {"path": "", "component": 6},
                "SlideCollider": {"path": "", "component": 7},
                "GroundCheck": "GroundCheck"}},
            # The wall run and the flight stand on the same capsule: the mover needs a collider in every mode.
            {"type": "WallClimber", "enabled": False, "fields": {"StandCollider": {"path": "", "component": 6}}},
            {"type": "SuperFlyer", "enabled": False, "fields": {
                "StandCollider": {"path": "", "component": 6}, "FlyStartPosition": FLY_START_POSITION}},
            {"type": "ViewPoint", "enabled": False},
            {"type": "CapsuleCollider", "fields": dict(STAND_CAPSULE)},
            {"type": "CapsuleCollider", "enabled": False, "fields": dict(SLIDE_CAPSULE)},
        ],
        "children": [{"name": "GroundCheck", "layer": LAYER_MAIN_CHARACTER, "transform": {"position": GROUND_CHECK}}],
    }


def teleporter_prefab():
    # The ring stays on the ground; the beam rides on the animated rig with the character.
    return {
        "name": "Character_select_teleportation",
        "children": [{
            "name": "Rig",
            "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": TELEPORTER_CONTROLLER}}],
            "children": [{
                "name": "Beam",
                "transform": {"position": [0, 1.2, 0], "scale": [1.1, 1.2, 1.1]},
                "components": [
                    {"type": "MeshFilter", "fields": {"mesh": "builtin:Mesh/Cylinder"}},
                    {"type": "MeshRenderer", "fields": {"materials": [TELEPORTER_BEAM_MAT]}},
                ],
            }],
        }, {
            "name": "Ring",
            "transform": {"position": [0, 0.03, 0], "scale": [1.6, 0.03, 1.6]},
            "components": [
                {"type": "MeshFilter", "fields": {"mesh": "builtin:Mesh/Cylinder"}},
                {"type": "MeshRenderer", "fields": {"materials": [TELEPORTER_PAD_MAT]}},
            ],
        }],
    }


def state_graph(triggers, idle):
    """A state graph that leaves its idle state on each trigger and returns when the clip ends."""
    clips = {name: f"{os.path.dirname(idle[1])}/Clips/{idle[0]}_{name}.anim" for name, _ in triggers}
    graph = {
        "parameters": [{"name": name, "type": "Trigger"} for name, _ in triggers],
        "layers": [{
            "name": "Base Layer",
            "defaultState": "Idle",
            "states": [{"name": "Idle"}] + [{"name": name, "clip": clips[name]} for name, _ in triggers],
            "transitions": [{"to": name, "conditions": [{"parameter": name}]} for name, _ in triggers]
                           + [{"from": name, "to": "Idle", "exitTime": 1} for name, _ in triggers],
        }],
    }
    out = {idle[1]: dump(graph)}
    for name, length in triggers:
        out[clips[name]] = dump({"length": length})
    return out


def shadow_prefab():
    return {
        "name": "MainCharacterShadow",
        "transform": {"scale": [1.1, 1, 1.3]},
        "components": [
            {"type": "SimpleTargetFollower"},
            {"type": "ShadowController"},
            {"type": "MeshFilter", "fields": {"mesh": SHADOW_BLOB}},
            {"type": "MeshRenderer", "fields": {"materials": ["Materials/Characters/Shadow.mat"]}},
        ],
    }


def dump(value):
    return json.dumps(value, indent=2) + "\n"


def files():
    out = {
        FIGURE_BODY: figure_body(),
        FIGURE_LEG: figure_leg(),
        PAINTED_MAT: dump({"shader": "Standard", "values": {"_Color": [1, 1, 1, 1]}}),
        SHADOW_BLOB: blob_obj(),
        "Materials/Characters/Skin.mat": dump({"shader": "Standard", "values": {"_Color": SKIN}}),
        "Materials/Characters/Shadow.mat": dump({"shader": "Sprites/Default", "values": {"_Color": [0, 0, 0, 0.45]}}),
        "Prefabs/MainCharacter.prefab": dump(main_character_prefab()),
        "Prefabs/MainCharacterShadow.prefab": dump(shadow_prefab()),
    }
    for character, colour in CHARACTERS.items():
        out[f"Materials/Characters/{character}.mat"] = dump({"shader": "Standard", "values": {"_Color": colour}})
        out[f"Meshes/Characters/{character}_Head.obj"] = figure_head(HAIR[character])
        out[f"Meshes/Characters/{character}_Arm.obj"] = figure_arm(colour)
        out[f"Prefabs/Characters/Models/{character}.prefab"] = dump(model_prefab(character))
    out["Materials/Characters/Yolvar_Golden.mat"] = dump({"shader": "Standard", "values": {"_Color": YOLVAR_GOLDEN}})
    out["Materials/Characters/Yolvar_Cape.mat"] = dump({"shader": "Standard", "values": {"_Color": YOLVAR_CAPE}})
    out[ITEM_MESH] = obj_of_boxes("Item_High_Jump", "Pogostick spring, written by tools/characters/generate.py.",
                                  [(0, 0.1, 0, 0.08, 0.2, 0.08)])
    out[ITEM_MAT] = dump({"shader": "Standard", "values": {"_Color": [0.6, 0.6, 0.65, 1]}})
    for name, (parts, colour) in ACCESSORIES.items():
        out[f"Meshes/Accessories/{name}.obj"] = obj_of_boxes(name, "Accessory, written by tools/characters/generate.py.", parts)
        out[f"Materials/Accessories/{name}.mat"] = dump({"shader": "Standard", "values": {"_Color": colour}})
        out[f"Accessories/{name}.prefab"] = dump(accessory_prefab(name))
    out[SCOOTER_MESH] = scooter_obj()
    # Untinted: the scooter shows the rider's texture; Yolvar's until it is dressed.
    out[SCOOTER_MAT] = dump({"shader": "Standard", "values": {
        "_Color": [1, 1, 1, 1], "_MainTex": SCOOTER_TEXTURE.format("Yolvar")}})
    for character, colour in CHARACTERS.items():
        out[SCOOTER_TEXTURE.format(character)] = scooter_texture(colour)
    out["Vehicles/Scooter.prefab"] = dump(scooter_prefab())
    out.update(state_graph(ITEM_TRIGGERS, ("Item_High_Jump", ITEM_CONTROLLER)))
    out.update(state_graph(SCOOTER_STUNTS, ("Scooter", SCOOTER_CONTROLLER)))
    out[TELEPORTER] = dump(teleporter_prefab())
    out[TELEPORTER_PAD_MAT] = dump({"shader": "Standard", "values": {"_Color": [0.55, 0.35, 0.95, 1]}})
    out[TELEPORTER_BEAM_MAT] = dump({"shader": "Sprites/Default", "values": {"_Color": [0.7, 0.85, 1, 0.35]}})
    return out


def model_records(content):
    """Each character's model record with its model, controllers, materials, scooter texture and
    scooter stunt clips set; other fields as they are."""
    out = {}
    for character in CHARACTERS:
        key = f"ScriptObjectAssets/CharacterModels/{character}.asset"
        path = os.path.join(content, key)
        try:
            with open(path, encoding="utf-8") as f:
                record = json.load(f)
        except (OSError, ValueError) as e:
            raise SystemExit(f"{path}: {e}")
        record["model"] = f"Prefabs/Characters/Models/{character}.prefab"
        record["runController"] = CONTROLLER
        record["vehicleController"] = RIDING_CONTROLLER
        record["scooterTexture"] = SCOOTER_TEXTURE.format(character)
        record["stuntClipOverrides"] = [{
            "vehicleType": 1,  # VehicleType.Scooter
            "stuntClipOverrides": stunt_clips(character),
            "stuntTriggers": [name for name, _ in SCOOTER_STUNTS],
        }]
        record["defaultMat"] = f"Materials/Characters/{character}.mat"
        golden = character == "Yolvar"
        record["goldenMat"] = "Materials/Characters/Yolvar_Golden.mat" if golden else None
        record["capeMat"] = "Materials/Characters/Yolvar_Cape.mat" if golden else None
        out[key] = dump(record)
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "content"))
    args = parser.parse_args(argv)
    content = os.path.join(REPO, "content")
    written = files()
    written.update(model_records(content))
    written.update(clips.clip_files(content))
    run_controller_path = os.path.join(content, CONTROLLER)
    try:
        with open(run_controller_path, encoding="utf-8") as f:
            run_controller = json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit(f"{run_controller_path}: {e}")
    written.update(riding_files(run_controller))
    for key, data in sorted(written.items()):
        path = os.path.join(args.out, key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(data, bytes):
            with open(path, "wb") as f:
                f.write(data)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

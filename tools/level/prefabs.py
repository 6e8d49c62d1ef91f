"""Object templates of the track: lane parts, terrain pieces, props, obstacles and collectables.

Every template is built from the engine's primitive meshes, with the components the block building
and the pick-ups read (LaneAsset, Prop, LaneObject, Collectable, CollectableCreator).
"""

import math

import looks
from catalog import (
    LANE_WIDTH, LAYER_HEIGHT, PIECE, LAYER, SITES, SITE_VALUES, SHARED_PROPS, SITE_PROPS,
    lane_object_type, MATERIAL_DIR,
)

BOX = "builtin:Mesh/Box"
CYLINDER = "builtin:Mesh/Cylinder"
CAPSULE = "builtin:Mesh/Capsule"
PLANE = "builtin:Mesh/Plane"

# Obstacles span 90 % of a lane, as the lane objects size their colliders.
OBSTACLE_WIDTH = round(LANE_WIDTH * 0.9, 3)


def material_key(name):
    return f"{MATERIAL_DIR}/{name}.mat"


def node(name, position=None, rotation=None, scale=None, layer=None, components=None, children=None,
         active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    t = {}
    if position is not None:
        t["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        t["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(name, mesh_key, material, position, scale, rotation=None, layer=None):
    return node(name, position=position, rotation=rotation, scale=scale, layer=layer, components=[
        {"type": "MeshFilter", "fields": {"mesh": mesh_key}},
        {"type": "MeshRenderer", "fields": {"materials": [material_key(material)]}},
    ])


# Painted meshes by content key, as the templates name them; the generator writes them all.
MESHES = {}


def painted(name, mesh_key, text, position=None, rotation=None):
    """A child drawing one painted mesh (looks.py) with the white material its colours need."""
    if MESHES.get(mesh_key, text) != text:
        raise SystemExit(f"{mesh_key} built twice with different shapes")
    MESHES[mesh_key] = text
    return mesh(name, mesh_key, looks.PAINTED, position or [0, 0, 0], [1, 1, 1], rotation=rotation)


def box_collider(size, center, trigger=False):
    fields = {"center": [round(v, 4) for v in center], "size": [round(v, 4) for v in size]}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def shadow(width, length, z_center):
    # A flat dark plate under the object; the Plane primitive is 10 m square.
    return mesh("Shadow", PLANE, "Shadow", [0, 0.02, z_center], [width / 10.0, 1, length / 10.0])


def component_ref(path):
    # A plain path: the field's component type is looked up on that object.
    return path


# ---------------------------------------------------------------------------------------------
# Lane parts: 0, 1, 2 are the default road of the left, middle and right lane (a mirrored block
# swaps 0 and 2), then the raised deck, the stunt lane and the slope of a height change.

LANE_PARTS = [
    # (file number, name, material, kind)
    (0, "RoadLeft", "RoadSide", "road"),
    (1, "RoadMiddle", "RoadMiddle", "road"),
    (2, "RoadRight", "RoadSide", "road"),
    (3, "Deck", "Deck", "deck"),
    (4, "StuntLane", "StuntLane", "stunt"),
    (5, "SlopeUp", "RoadMiddle", "slope"),
    (6, "SlopeDown", "RoadMiddle", "slopedown"),
]
LANE_PART_MIRROR = [2, 1, 0, 3, 4, 5, 6]
LANE_PART_STUNT = 4
LANE_PART_DECK = 3
LANE_PART_SLOPE_UP = 5
LANE_PART_SLOPE_DOWN = 6


# The painted lane mesh of each lane part: the road lanes carry their lines and edges; a deck is a
# lane one layer up on a pillar; a slope rises (or drops) one layer over the piece, so consecutive
# pieces one layer apart join.
LANE_LOOKS = {"RoadLeft": "left", "RoadMiddle": "middle", "RoadRight": "right", "Deck": "deck",
              "StuntLane": "stunt", "SlopeUp": "up", "SlopeDown": "down"}


def lane_surface(site, look):
    palette = SITES[site]["palette"]
    return painted("Surface", looks.key(palette, f"Lane_{look}"), looks.lane_mesh(palette, look))


def lane_part(site, number, name, material, kind):
    children = [lane_surface(site, LANE_LOOKS[name])]
    components = [{"type": "LaneAsset", "fields": {
            "LaneType": 8 if kind == "stunt" else 0,
            "CannotOptimizeInstantiate": kind == "stunt",
            "Renderers": ["Surface"],
        }}]
    return node(name, layer=LAYER["Terrain"], components=components, children=children)


# ---------------------------------------------------------------------------------------------
# Terrain pieces: what lies beside the road of one 6 m piece.

TERRAINS = [
    # (index, name, kind)
    (0, "Verge", "verge"),
    (1, "Houses", "houses"),
    (2, "Water", "water"),
    (3, "Cliff", "cliff"),
]


def terrain_piece(site, name, kind):
    p = SITES[site]["palette"]
    # Both sides in one painted mesh: one draw per piece, combined with the rest of the block.
    children = [painted("Ground", looks.key(p, f"Terrain_{kind}"), looks.terrain_mesh(p, kind))]
    # Listing every mesh lets a combined block register the piece without instantiating it.
    components = [{"type": "LaneAsset", "fields": {"Renderers": [c["name"] for c in children]}}]
    return node(name, layer=LAYER["Terrain"], components=components, children=children)


# ---------------------------------------------------------------------------------------------
# Props: decoration beside the road. Each has the shadow child the props job looks for.

PROP_SHAPES = {
    "lamp": lambda p: [mesh("Pole", CYLINDER, f"{p}_Metal", [0, 2.5, 0], [0.2, 2.5, 0.2]),
                       mesh("Lamp", BOX, "Light", [0, 5.1, 0], [0.6, 0.3, 0.6])],
    "tree": lambda p: [mesh("Trunk", CYLINDER, "Wood", [0, 1.5, 0], [0.5, 1.5, 0.5]),
                       mesh("Crown", CAPSULE, f"{p}_Leaves", [0, 4.2, 0], [2.4, 1.6, 2.4])],
    "bench": lambda p: [mesh("Seat", BOX, "Wood", [0, 0.5, 0], [0.6, 0.1, 2]),
                        mesh("Back", BOX, "Wood", [0.25, 0.9, 0], [0.1, 0.7, 2])],
    "bin": lambda p: [mesh("Bin", CYLINDER, f"{p}_Metal", [0, 0.5, 0], [0.6, 0.5, 0.6])],
    "fence": lambda p: [mesh("Rail", BOX, "Wood", [0, 0.8, 0], [0.1, 0.15, 6]),
                        mesh("PostA", BOX, "Wood", [0, 0.5, -2.8], [0.15, 1, 0.15]),
                        mesh("PostB", BOX, "Wood", [0, 0.5, 2.8], [0.15, 1, 0.15])],
    "sign": lambda p: [mesh("Pole", CYLINDER, f"{p}_Metal", [0, 1.5, 0], [0.15, 1.5, 0.15]),
                       mesh("Board", BOX, f"{p}_Accent", [0, 3.2, 0], [0.1, 1.2, 2])],
    "kiosk": lambda p: [mesh("Body", BOX, f"{p}_House", [0, 1.5, 0], [2.5, 3, 2.5]),
                        mesh("Roof", BOX, f"{p}_Roof", [0, 3.2, 0], [3, 0.4, 3])],
    "balloon": lambda p: [mesh("String", CYLINDER, "Wood", [0, 2, 0], [0.03, 2, 0.03]),
                          mesh("Balloon", CAPSULE, f"{p}_Accent", [0, 4.6, 0], [1.2, 0.8, 1.2])],
}


def prop(site, type_name, shape):
    p = SITES[site]["palette"] if site else "Shared"
    children = PROP_SHAPES[shape](p) + [shadow(2.0, 2.0, 0)]
    components = [{"type": "Prop", "fields": {"Shadow": "Shadow", "CannotOptimizeInstantiate": False}}]
    return node(type_name, layer=LAYER["Default"], components=components, children=children)


def anti_shadow():
    # Laid over a hole at the trigger's size (scaled per metre), so the hole reads as a dark gap.
    components = [{"type": "Prop", "fields": {"CannotOptimizeInstantiate": True}}]
    return node("Prop_AntiShadow", components=components,
                children=[mesh("Gap", PLANE, "Hole", [0, 0.03, 0], [0.1, 1, 0.1])])


# ---------------------------------------------------------------------------------------------
# Obstacles. Each one's origin is the front of its lane slot on the ground; it extends along +z.
# kind decides the collider: the classification of a hit compares the touch with the character's
# centre, so a low barrier's top stays under it (jumped), a high barrier leaves a gap under it
# (slid under), and a full blocker covers the whole height of its layer(s) (dodged).

OBSTACLES = [
    # (type, asset index, kind, length, lanes wide, layers, material); the shared folder's
    ("Obstacle_LH1", 0, "low", 0.6, 1, 0, "Barrier"),
    ("Obstacle_LH2", 0, "high", 0.6, 1, 0, "Barrier"),
    ("Obstacle_H1", 0, "wagon", 12.0, 1, 1, "Wagon"),
    ("Obstacle_H1", 1, "car", 4.5, 1, 1, "Car"),
    ("Obstacle_H1W2", 0, "wagon", 12.0, 2, 1, "Wagon"),
    ("Obstacle_H1W3", 0, "wagon", 12.0, 3, 1, "Wagon"),
    ("Obstacle_H2", 0, "tower", 4.0, 1, 2, "Tower"),
    ("Obstacle_H2W2", 0, "tower", 4.0, 2, 2, "Tower"),
    ("Obstacle_RA", 0, "ramp", 12.0, 1, 1, "Wagon"),
]

# Kinds with their own look per site (the rest come from the shared folder).
SITE_OBSTACLES = [
    ("Obstacle_H1", 0, "wagon", 12.0, 1, 1, "Wagon"),
    ("Obstacle_LH1", 0, "low", 0.6, 1, 0, "Barrier"),
]

RAMP_RUN = 10.0  # metres of ramp in front of the wagon it leads onto
RAMP_MESH = "Meshes/Level/Ramp.obj"

# A unit wedge: 1 m wide around x = 0, rising from the ground at z = 0 to 1 m at z = 1, so a ramp
# draws solid rather than as a tilted plank. Faces counter-clockwise from outside.
RAMP_OBJ = """# Unit ramp wedge, written by tools/level/generate.py.
o Ramp
v -0.5 0 0
v 0.5 0 0
v 0.5 0 1
v -0.5 0 1
v 0.5 1 1
v -0.5 1 1
vn 0 -1 0
vn 0 0 1
vn 0 0.7071068 -0.7071068
vn -1 0 0
vn 1 0 0
f 1//1 2//1 3//1 4//1
f 4//2 3//2 5//2 6//2
f 1//3 6//3 5//3 2//3
f 1//4 4//4 6//4
f 2//5 5//5 3//5
"""

# The sizes the authored records may rely on: length along z (for group bounds and spacing).
OBSTACLE_LENGTH = {(t, i): length for t, i, _k, length, _w, _l, _m in OBSTACLES}


# Colours of the obstacles: shared ones, and those of the sites with their own look.
OBSTACLE_COLOURS = {
    None: {"stripe": looks.RED, "body": [0.22, 0.48, 0.82], "band": [0.98, 0.8, 0.2], "truck": [0.86, 0.2, 0.18]},
    "MT": {"stripe": [0.96, 0.42, 0.08], "body": [0.2, 0.62, 0.45], "band": [0.96, 0.96, 0.9]},
    "ST": {"stripe": [0.95, 0.3, 0.62], "body": [0.98, 0.62, 0.75], "band": [0.55, 0.3, 0.2]},
}


def obstacle_graphics(type_name, kind, length, width, w, height, layers, palette):
    """The painted meshes an obstacle is drawn with; the colliders are sized apart from them."""
    colours = dict(OBSTACLE_COLOURS[None], **OBSTACLE_COLOURS.get(palette, {}))
    key = looks.key(palette or "Shared", f"{type_name}_{kind}")
    if kind in ("low", "high"):
        return [painted("Body", key, looks.barrier_mesh(kind, w, length, colours["stripe"]))]
    if kind in ("wagon", "ramp"):
        out = [painted("Body", looks.key(palette or "Shared", f"{type_name}_wagon"),
                       looks.wagon_mesh(width, w, length, height, colours["body"], colours["band"]))]
        if kind == "ramp":
            out.append(painted("RampSurface", key, looks.ramp_mesh(w, RAMP_RUN, height)))
        return out
    if kind == "car":
        return [painted("Body", key, looks.truck_mesh(w, length, height, colours["truck"]))]
    return [painted("Body", key, looks.tower_mesh(width, w, length, layers))]


def obstacle(type_name, kind, length, width, layers, material, palette):
    w = OBSTACLE_WIDTH + LANE_WIDTH * (width - 1)
    graphics = []
    colliders = []
    ramp = None
    height = LAYER_HEIGHT * layers
    hole = 0.0
    custom = False
    lane_height = {0: 0, 1: 1, 2: 2}[layers]
    destroy = 0
    if kind == "low":
        # Top at 1 m: under the character's centre, so only a jump clears it.
        colliders.append(node("Box", layer=LAYER["Obstacle"], components=[box_collider([w, 1.0, length], [0, 0.5, length / 2])]))
        height, custom = 1.0, True
    elif kind == "high":
        # A bar from 1.3 m to 2.8 m: running into it is head-on, sliding passes below.
        colliders.append(node("Box", layer=LAYER["Obstacle"], components=[box_collider([w, 1.5, length], [0, 2.05, length / 2])]))
        height, hole, custom = 2.8, 1.3, True
    elif kind in ("wagon", "car", "tower", "ramp"):
        body_len = length
        colliders.append(node("Box", layer=LAYER["Obstacle"], components=[box_collider([w, height, body_len], [0, height / 2, body_len / 2])]))
        destroy = 3 if kind in ("wagon", "tower", "ramp") else 1
        if kind == "ramp":
            angle = math.degrees(math.atan2(height, RAMP_RUN))
            slope = math.hypot(height, RAMP_RUN)
            # The ramp's box runs along its local y: tilted so it climbs from the ground in front
            # of the wagon to its top.
            rot = [90 - angle, 0, 0]
            centre = [0, height / 2, -RAMP_RUN / 2]
            ramp = node("Ramp", position=centre, rotation=rot, layer=LAYER["Ramp"],
                        components=[box_collider([w, slope, 0.2], [0, 0, 0])])
    graphics = obstacle_graphics(type_name, kind, length, width, w, height, layers, palette)
    holder_children = colliders + ([ramp] if ramp else [])
    children = [
        node("Graphics", children=graphics),
        node("Colliders", children=holder_children),
        shadow(w + 0.4, length + (RAMP_RUN if kind == "ramp" else 0), (length - (RAMP_RUN if kind == "ramp" else 0)) / 2),
    ]
    fields = {
        "ObjectType": lane_object_type(type_name),
        "destroyType": destroy,
        "LaneObjectGraphics": "Graphics",
        "MyCollider": component_ref("Colliders/Box"),
        "MyColliderHolder": "Colliders",
        "Shadow": "Shadow",
        "LaneObjectHeight": lane_height,
        "LaneObjectWidth": width,
        "HoleSize": 0,
        "CustomShape": custom,
    }
    if ramp:
        fields["RampCollider"] = "Colliders/Ramp"
    components = [{"type": "LaneObject", "fields": fields}]
    root = node(type_name, layer=LAYER["Obstacle"], components=components, children=children)
    info = {"height": height, "hole": hole, "length": length, "width": width, "ramp": ramp is not None}
    return root, info


# ---------------------------------------------------------------------------------------------
# Collectables: trigger spheres on the Collectable layer, graphics at chest height.

COLLECTABLES = [
    # (type, asset index, shape, material, power-up spawn group or None)
    ("Collectable_Coin", 0, "coin", "Coin", None),
    ("Collectable_Magnet", 0, "capsule", "Magnet", None),
    ("Collectable_DoubleCoins", 0, "coin2", "Coin", None),
    ("Collectable_Pogostick", 0, "stick", "Pogostick", None),
    ("Collectable_FirstPerson", 0, "goggles", "FirstPerson", None),
    ("Collectable_PowerIcon", 0, "cross", "Health", None),
    ("Collectable_EnergyBattery", 0, "battery", "Battery", None),
    ("Collectable_CharSkinFragment", 0, "gem", "Fragment", None),
    ("Collectable_Letter", 0, "card", "Letter", None),
    ("Collectable_VillainToken", 0, "coin", "Token", None),
    # Power-up slots: the creator on each picks the concrete power-up of its spawn group.
    ("Collectable_PowerUp", 0, "box", "PowerUp", 1),
    ("Collectable_PowerUp", 1, "box", "PowerUp", 3),
    ("Collectable_PowerUp", 2, "box", "PowerUp", 8),
]

COIN_MESH = looks.key("Shared", "Coin")
# Pick-ups turn about their upright axis, so their faces catch the sun in turn.
SPIN_CLIP = "Animation/Pickups/Spin.anim"
SPIN_SECONDS = 1.6
SPIN_CLIP_JSON = {"length": SPIN_SECONDS, "loop": True, "curves": [{"property": "localEulerAngles.y", "curve": {"keys": [
    {"time": 0, "value": 0, "inTangent": 360 / SPIN_SECONDS, "outTangent": 360 / SPIN_SECONDS},
    {"time": SPIN_SECONDS, "value": 360, "inTangent": 360 / SPIN_SECONDS, "outTangent": 360 / SPIN_SECONDS}]}}]}


def coin(name, material, position, scale):
    MESHES[COIN_MESH] = looks.coin_mesh()
    return mesh(name, COIN_MESH, material, position, [scale, scale, scale])


COLLECTABLE_SHAPES = {
    "coin": lambda m: [coin("Coin", m, [0, 1, 0], 1.0)],
    "coin2": lambda m: [coin("CoinA", m, [-0.25, 1, 0], 0.85), coin("CoinB", m, [0.25, 1.1, 0.1], 0.85)],
    "capsule": lambda m: [mesh("Body", CAPSULE, m, [0, 1, 0], [0.5, 0.4, 0.5], rotation=[0, 0, 90])],
    "stick": lambda m: [mesh("Stick", CYLINDER, m, [0, 1, 0], [0.15, 0.6, 0.15])],
    # Two lenses on a strap: the view through the runner's eyes.
    "goggles": lambda m: [mesh("LensL", CYLINDER, m, [-0.22, 1, 0], [0.36, 0.06, 0.36], rotation=[90, 0, 0]),
                          mesh("LensR", CYLINDER, m, [0.22, 1, 0], [0.36, 0.06, 0.36], rotation=[90, 0, 0]),
                          mesh("Strap", BOX, "Barrier_Dark", [0, 1.02, 0.04], [0.9, 0.08, 0.04])],
    # A cross: one more hit the character can take.
    "cross": lambda m: [mesh("Upright", BOX, m, [0, 1, 0], [0.25, 0.75, 0.12]),
                        mesh("Bar", BOX, m, [0, 1.05, 0], [0.75, 0.25, 0.12])],
    "battery": lambda m: [mesh("Cell", CYLINDER, m, [0, 1, 0], [0.45, 0.35, 0.45]),
                          mesh("Cap", CYLINDER, "Barrier_Dark", [0, 1.75, 0], [0.2, 0.06, 0.2])],
    "gem": lambda m: [mesh("Gem", BOX, m, [0, 1, 0], [0.5, 0.5, 0.5], rotation=[45, 0, 45])],
    "card": lambda m: [mesh("Card", BOX, m, [0, 1, 0], [0.7, 0.9, 0.05])],
    "box": lambda m: [mesh("Crate", BOX, m, [0, 1, 0], [0.8, 0.8, 0.8], rotation=[0, 45, 0])],
}


# What each power-up slot may become, per mission type (None 0 and the five mission types): the
# slot's creator draws one entry by weight, and every kind listed has a level pool. The default
# group holds the timed power-ups, the health group a point of power (one hit more), and the
# super-powers group the super-hero flight, with a point of power while the flight is still locked.
POWER_UP_CHOICES = {
    1: [("Collectable_Magnet", 25), ("Collectable_DoubleCoins", 25), ("Collectable_Pogostick", 20),
        ("Collectable_FirstPerson", 15), ("Collectable_EnergyBattery", 15)],
    3: [("Collectable_PowerIcon", 100)],
    8: [("Collectable_SuperHero", 60), ("Collectable_PowerIcon", 40)],
}
MISSION_TYPES = range(0, 6)


def creator_lists(spawn_group):
    choices = POWER_UP_CHOICES.get(spawn_group)
    if not choices:
        raise SystemExit(f"power-up slot of spawn group {spawn_group} has nothing to become")
    available = [{"CollectableType": lane_object_type(t), "probability": w} for t, w in choices]
    return [{"MissionType": m, "Available": available} for m in MISSION_TYPES]


def distance_shine():
    """The long-distance shine of a pick-up, played while it is out (a yellow halo behind it)."""
    return node("DistanceShine", position=[0, 1, 0.3], components=[
        {"type": "EffectPlayer", "fields": {}},
    ], children=[mesh("Halo", CYLINDER, "Shine", [0, 0, 0], [1.4, 0.01, 1.4], rotation=[90, 0, 0])])


def collectable(type_name, shape, material, spawn_group):
    meshes = COLLECTABLE_SHAPES[shape](material)
    # The coin materials are copied from the renderer on the template's first child, so a one-mesh
    # pick-up carries its mesh on the graphics node itself.
    graphics = dict(meshes[0], name="Graphics") if len(meshes) == 1 else node("Graphics", children=meshes)
    # The turn is about the upright through the pick-up's centre, where every shape stands.
    graphics = dict(graphics, components=list(graphics.get("components", [])))
    graphics["components"].append(
        {"type": "Animation", "fields": {"clip": SPIN_CLIP, "playAutomatically": True}})
    children = [graphics, shadow(0.8, 0.8, 0)]
    # Coins show no shine; a power-up slot's template is only read for its creator.
    if type_name not in ("Collectable_Coin", "Collectable_PowerUp"):
        children.append(distance_shine())
    components = [{"type": "SphereCollider", "fields": {"center": [0, 1, 0], "radius": 0.6, "isTrigger": True}}]
    components.append({"type": "LaneObject", "fields": {
        "ObjectType": lane_object_type(type_name),
        "LaneObjectGraphics": "Graphics",
        "MyCollider": component_ref(""),
        "MyColliderHolder": "",
        "Shadow": "Shadow",
        "CustomShape": True,
    }})
    components.append({"type": "Collectable", "fields": {"CollectableType": lane_object_type(type_name)}})
    if spawn_group is not None:
        components.append({"type": "CollectableCreator", "fields": {
            "PowerupSpawnGroup": spawn_group, "Collectables": creator_lists(spawn_group)}})
    return node(type_name, layer=LAYER["Collectable"], components=components, children=children)


# The super-hero pick-up: a launch pad with a star over it. The character's sweep does not collect
# it (it has no collider on the collectable layer); it runs into the pad's game-mode trigger, the
# flight walks it to the bone on the pad and collects the pick-up there.
GLOBALTYPE_GAME_MODE_CHANGER = 9
GAME_MODE_SUPER_HERO = 5
SUPER_HERO_TRIGGER_DEPTH = 1.0


def super_hero_pick_up():
    type_name = "Collectable_SuperHero"
    graphics = node("Graphics", children=[
        mesh("Pad", CYLINDER, "SuperHero_Pad", [0, 0.05, 1.2], [1.8, 0.05, 1.8]),
        mesh("Ring", CYLINDER, "SuperHero", [0, 0.11, 1.2], [1.2, 0.02, 1.2]),
        mesh("Star", BOX, "SuperHero", [0, 1.3, 1.2], [0.6, 0.6, 0.12], rotation=[0, 0, 45]),
        mesh("StarCross", BOX, "SuperHero", [0, 1.3, 1.2], [0.6, 0.6, 0.12]),
    ])
    trigger = node("Trigger", layer=LAYER["Trigger"], components=[
        box_collider([OBSTACLE_WIDTH, TRIGGER_HEIGHT, SUPER_HERO_TRIGGER_DEPTH],
                     [0, TRIGGER_HEIGHT / 2, SUPER_HERO_TRIGGER_DEPTH / 2], trigger=True),
        {"type": "LevelTrigger", "fields": {
            "GlobalType": GLOBALTYPE_GAME_MODE_CHANGER,
            "TargetGameMode": GAME_MODE_SUPER_HERO,
            "ActivatorBone": "Trigger/Bone",
            # The grid sees the pad as free road.
            "sliceBuilderIgnore": True,
        }},
    ], children=[node("Bone", position=[0, 0, 1.2])])
    children = [graphics, shadow(1.9, 1.9, 1.2), dict(distance_shine(), transform={"position": [0, 1.3, 1.5]}), trigger]
    components = [
        {"type": "LaneObject", "fields": {
            "ObjectType": lane_object_type(type_name),
            "LaneObjectGraphics": "Graphics",
            "MyCollider": component_ref("Trigger"),
            "MyColliderHolder": "Trigger",
            "Shadow": "Shadow",
            "CustomShape": True,
        }},
        {"type": "Collectable", "fields": {"CollectableType": lane_object_type(type_name)}},
    ]
    return node(type_name, layer=LAYER["Collectable"], components=components, children=children)


def all_props():
    """(site or None, type name, shape) for every prop template."""
    out = [(None, name, shape) for name, shape in SHARED_PROPS]
    for site, props in SITE_PROPS.items():
        out += [(site, name, shape) for name, shape in props]
    return out


# ---------------------------------------------------------------------------------------------
# Stunts: the start of a stunt lane with its stunt trigger and the ramp it shows, the lane end with
# the trigger that ends a running stunt, the scooter the trigger loads, its rocket motor, the
# stunt-jump tip and the stunt-lane arrow.

STUNT_TRIGGER_LAYER = 20
MAIN_CHARACTER_LAYER = 12
GLOBALTYPE_STUNT_TRIGGER = 29
GLOBALTYPE_STUNT_END_TRIGGER = 30
# The virtual ramp the scooter climbs (the tuning's stuntRampLength and stuntRampHeight).
STUNT_RAMP_LENGTH = 18.0
STUNT_RAMP_HEIGHT = 4.6

LANE_PART_STUNT_START = 7
LANE_PART_STUNT_END = 8
STUNT_LANE_PARTS = [
    # (file number, name, kind)
    (LANE_PART_STUNT_START, "StuntLaneStart", "start"),
    (LANE_PART_STUNT_END, "StuntLaneEnd", "end"),
]
# Stunt lane parts look the same mirrored.
LANE_PART_MIRROR += [LANE_PART_STUNT_START, LANE_PART_STUNT_END]


def stunt_trigger(global_type, length, children):
    # The trigger's first child is authored; the scooter the trigger loads becomes its second, which
    # is where the runner looks for it.
    return node("StuntTrigger" if global_type == GLOBALTYPE_STUNT_TRIGGER else "StuntEndTrigger",
                position=[0, 1, length / 2], layer=STUNT_TRIGGER_LAYER, components=[
                    box_collider([LANE_WIDTH * 0.8, 2, length], [0, 0, 0], trigger=True),
                    {"type": "LevelTrigger", "fields": {"GlobalType": global_type}},
                ], children=children)


def stunt_lane_part(site, kind):
    children = [lane_surface(site, "stunt")]
    if kind == "start":
        # The ramp drawn where the scooter climbs; it has no collider: the climb follows the tuning.
        ramp = mesh("StuntRamp", RAMP_MESH, "Ramp", [0, 0, 0], [LANE_WIDTH * 0.8, STUNT_RAMP_HEIGHT, STUNT_RAMP_LENGTH])
        marker = node("Marker", position=[0, -1, 0], children=[
            mesh("Arrow", BOX, "Barrier", [0, 0.03, 1.5], [0.5, 0.02, 2.0]),
        ])
        children += [ramp, stunt_trigger(GLOBALTYPE_STUNT_TRIGGER, PIECE, [marker])]
    else:
        children.append(stunt_trigger(GLOBALTYPE_STUNT_END_TRIGGER, PIECE, [node("Marker")]))
    components = [{"type": "LaneAsset", "fields": {
        "LaneType": 8,
        "CannotOptimizeInstantiate": True,
        "Renderers": ["Surface"] + (["StuntRamp"] if kind == "start" else []),
    }}]
    name = dict((n, nm) for n, nm, _k in STUNT_LANE_PARTS)[LANE_PART_STUNT_START if kind == "start" else LANE_PART_STUNT_END]
    return node(name, layer=LAYER["Terrain"], components=components, children=children)


def scooter_motor():
    # The fire trail is parented to the first child, the nozzle.
    return node("Scooter_Motor", children=[
        node("Nozzle", position=[0, 0, -0.4]),
        mesh("Tank", CYLINDER, "Tower", [0, 0, 0], [0.3, 0.4, 0.3], rotation=[90, 0, 0]),
    ])


def stunt_jump_tip():
    return node("Stunt_Jump_Tip", children=[
        mesh("Sign", BOX, "Letter", [0, 3, 0], [1.6, 0.8, 0.05]),
        mesh("Up", BOX, "Barrier", [0, 3, -0.04], [0.25, 0.6, 0.02]),
    ])


def stunt_jump_arrow():
    return node("Stunt_Jump_Arrow", children=[mesh("Arrow", BOX, "Barrier", [0, 0.03, 1.5], [0.5, 0.02, 2.0])])


def stunt_templates():
    """(content key, template) of every stunt template. The scooter itself comes with the character
    content (tools/characters), which owns the vehicles."""
    out = []
    for site in SITES:
        for index, _name, kind in STUNT_LANE_PARTS:
            out.append((f"Prefabs/LaneParts/{site}/{index + 1:02d}.prefab", stunt_lane_part(site, kind)))
    out += [
        ("Vehicles/Scooter_Motor.prefab", scooter_motor()),
        ("Misc/Stunt_Jump_Tip.prefab", stunt_jump_tip()),
        ("Misc/Stunt_Jump_Arrow.prefab", stunt_jump_arrow()),
    ]
    return out


# Level triggers: Obstacle_Trigger lane objects whose child box on the Trigger layer carries a
# LevelTrigger. The runner finds the lane object and its road block above the box it hit, so every
# trigger is a lane object of its own. Asset indexes of the shared Obstacle_Trigger folder:
#   0 Junction_Right, 1 Junction_Left       across the three lanes, where the turn is taken
#   2 StartingBlockTrigger                  across the lanes: owed speed step, the site's fog
#   3 CameraLookUpTrigger, 4 CameraReturnTrigger, 5 CameraDownTrigger
#   6 Trigger_SiteChangeTeleport            across the lanes, with its portal (portals.py)
#   30..35 tutorial prompts                 across the lanes, with their signs (tutorial.py)
#   10 + site: Lane_Up, 20 + site: Lane_Down one lane wide (its x picks the lane), at the ramp's
#                                           foot; the ramp is RAMP_PIECES lane pieces long

TRIGGER_TYPE = 34  # LaneObjectType.Obstacle_Trigger
GLOBAL_TYPES = {
    "Junction_Right": 2, "Junction_Left": 3, "Lane_Down": 4, "Lane_Up": 5, "StartingBlockTrigger": 12,
    "CameraLookUpTrigger": 13, "CameraReturnTrigger": 14, "CameraDownTrigger": 31, "Trigger_SiteChangeTeleport": 32,
}
# The lane-entrance blocks climb or drop one layer per piece over eight pieces.
RAMP_PIECES = 8
TRIGGER_DEPTH = 1.0
TRIGGER_HEIGHT = 2.5
FULL_WIDTH_TRIGGERS = [
    # (asset index, global type)
    (0, "Junction_Right"),
    (1, "Junction_Left"),
    (2, "StartingBlockTrigger"),
    (3, "CameraLookUpTrigger"),
    (4, "CameraReturnTrigger"),
    (5, "CameraDownTrigger"),
]  # 6, the teleport with its portal: portals.py
LANE_UP_BASE = 10
LANE_DOWN_BASE = 20


def trigger_box(global_type, width, fields=None):
    level_trigger = {"GlobalType": GLOBAL_TYPES[global_type]}
    level_trigger.update(fields or {})
    return node("Trigger", layer=LAYER["Trigger"], components=[
        box_collider([width, TRIGGER_HEIGHT, TRIGGER_DEPTH], [0, TRIGGER_HEIGHT / 2, TRIGGER_DEPTH / 2], trigger=True),
        {"type": "LevelTrigger", "fields": level_trigger},
    ])


def trigger_object(name, box, width, extra=None, fields=None):
    lane_object = {"ObjectType": TRIGGER_TYPE, "LaneObjectWidth": width, "CustomShape": True}
    lane_object.update(fields or {})
    components = [{"type": "LaneObject", "fields": lane_object}]
    return node(name, layer=LAYER["Trigger"], components=components, children=[box] + (extra or []))


def trigger_templates():
    """(asset index, template) of every trigger lane object."""
    out = []
    full = LANE_WIDTH * 3
    for asset, global_type in FULL_WIDTH_TRIGGERS:
        out.append((asset, trigger_object(global_type, trigger_box(global_type, full), 3)))
    for site in SITES:
        value = SITE_VALUES[site]
        for base, global_type in ((LANE_UP_BASE, "Lane_Up"), (LANE_DOWN_BASE, "Lane_Down")):
            box = trigger_box(global_type, LANE_WIDTH * 0.9, {"CustomValue": RAMP_PIECES, "TargetSite": value})
            out.append((base + value, trigger_object(f"{global_type}_{site}", box, 1)))
    return out

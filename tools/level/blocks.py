"""Track blocks: the records of one block, the obstacle patterns they are made of, and the block
set of each site.

Every pattern leaves a way through: a free lane, a jump, a slide or a ramp. The patterns are drawn
with a random generator seeded per block, so the same script always writes the same blocks.
"""

import random

from catalog import (
    LANE_WIDTH, PIECE, NO_ASSET, SITES, SITE_PROPS, SHARED_PROPS, SITE_VALUES, BLOCK_TYPES,
    DIFFICULTY, lane_object_type,
    FLAG_CONTAINS_MOVING, FLAG_CONTAINS_SIDEWAYS_MOVING, FLAG_DISABLE_MIRRORING, FLAG_STUNT_LANES_ONLY,
    GROUP_SINGLE, GROUP_GROUP, L_BOTTOM, L_MIDDLE, MOVE_NONE, MOVE_TOWARDS, MOVE_LEFT, MOVE_RIGHT,
    CURVE_NONE, CURVE_FULL_JUMP,
)
from prefabs import (
    LANE_PART_STUNT, LANE_PART_STUNT_START, LANE_PART_SLOPE_UP, LANE_PART_SLOPE_DOWN, RAMP_RUN, OBSTACLE_LENGTH,
    LANE_DOWN_BASE, LANE_UP_BASE, RAMP_PIECES,
)

LANES = (-1, 0, 1)
# Asset indexes of the shared level-trigger lane objects (prefabs.trigger_templates).
TRIGGER_JUNCTION_RIGHT, TRIGGER_JUNCTION_LEFT, TRIGGER_STARTING_BLOCK, TRIGGER_TELEPORT = 0, 1, 2, 6
# z in a junction block where the turn is taken: a piece before its side route leaves (the
# site's junction offset, 3.5 pieces).
JUNCTION_TURN_Z = PIECE * 2.5
COIN_SPACING = 2.5
SIDE_X = LANE_WIDTH * 1.5 + 1.75  # props stand beside the outer lanes


def v3(x, y, z):
    return [round(float(x), 4), round(float(y), 4), round(float(z), 4)]


class Block:
    def __init__(self, site, identifier, name, block_type, length, difficulty="None", min_speed=0, max_speed=0,
                 target=None, target2=None, end_of_road=False, flags=0, seed=0):
        self.site = site
        self.identifier = identifier
        self.name = name
        self.block_type = block_type
        self.length = length
        self.difficulty = difficulty
        self.min_speed = min_speed
        self.max_speed = max_speed
        self.target = target
        self.target2 = target2
        self.end_of_road = end_of_road
        self.flags = flags
        self.rng = random.Random(seed)
        self.lanes = [[[0, 0.0], [1, 0.0], [2, 0.0]] for _ in range(length)]
        self.terrain = [0] * length
        self.props = []
        self.objects = []
        self.triggers = []

    # -- records -------------------------------------------------------------------------------
    def lane_object(self, object_type, lane=0, z=0.0, layer=L_BOTTOM, width=1, shared=True, asset=0,
                    group=GROUP_SINGLE, child_type="None", child_count=0, curve=CURVE_NONE, children_z=0.0,
                    parent_z=0.0, move=MOVE_NONE, speed=0.0, react=0.0, stop=0.0, randomize=False):
        child_is_collectable = child_type.startswith("Collectable_")
        self.objects.append({
            "GroupType": group,
            "ObjectType": lane_object_type(object_type),
            "UsesSharedAsset": shared and not object_type.startswith("Collectable_"),
            "ObjectAssetIndex": asset,
            "RandomizeLane": randomize,
            "DisableShadow": False,
            "Lane": lane,
            "Layer": layer,
            "Width": width,
            "CustomPosition": False,
            "Position": v3(0, 0, z),
            "Rotation": v3(0, 0, 0),
            "Scale": v3(1, 1, 1),
            "ReactToPlayedDist": float(react),
            "CannotCollide": False,
            "MovementDirection": move,
            "MovementSpeed": float(speed),
            "StoppingDistance": float(stop),
            "ChildObjectType": lane_object_type(child_type),
            "ChildUsesSharedAsset": False if child_is_collectable else shared,
            "ChildObjectAssetIndex": 0,
            "ChildObjectCount": child_count,
            "ChildObjectExtraOffset": 0.0,
            "GroupCurve": curve,
            "ParentZBounds": float(parent_z),
            "ChildrenZBounds": float(children_z),
        })

    def obstacle(self, object_type, lane, z, asset=0, width=1, layer=L_BOTTOM, **kw):
        shared = (object_type, asset) not in self.site_obstacles()
        self.lane_object(object_type, lane, z, layer=layer, width=width, shared=shared, asset=asset, **kw)

    def site_obstacles(self):
        # Full sites have their own wagon and low barrier; everything else is shared.
        return {("Obstacle_H1", 0), ("Obstacle_LH1", 0)} if SITES[self.site]["full"] else set()

    def coins(self, lane, z, count, layer=L_BOTTOM, curve=CURVE_NONE):
        z = max(0.0, z)  # a lead-in row never starts before the block
        self.lane_object("Collectable_Coin", lane, z, layer=layer, group=GROUP_GROUP, child_type="Collectable_Coin",
                         child_count=count, curve=curve, children_z=COIN_SPACING)

    def trigger(self, asset, z, lane=0, width=3):
        # A level trigger lane object; the full-width ones span the three lanes from the middle one.
        self.lane_object("Obstacle_Trigger", lane, z, width=width, asset=asset)

    def single(self, object_type, lane, z, layer=L_BOTTOM, asset=0):
        self.lane_object(object_type, lane, z, layer=layer, asset=asset)

    def hole(self, lane, piece):
        # No lane part in that lane and piece, and the trigger the runner falls through.
        self.lanes[piece][lane + 1] = [NO_ASSET, 0.0]
        self.triggers.append({"center": v3(lane * LANE_WIDTH, -0.5, piece * PIECE + PIECE / 2),
                              "size": v3(LANE_WIDTH, 1.5, PIECE)})

    def prop(self, type_name, x, z, rot_y=0.0, scale=1.0):
        self.props.append({"PropType": lane_object_type(type_name), "DisableShadow": False,
                           "LocalPosition": v3(x, 0, z), "LocalRotation": v3(0, rot_y, 0),
                           "LocalScale": v3(scale, scale, scale)})

    def to_json(self):
        none = SITE_VALUES["None"]
        return {
            "UsedInGame": True,
            "Editor_UsedLock": False,
            "Site": SITE_VALUES[self.site],
            "BlockIdentifier": self.identifier,
            "BlockType": BLOCK_TYPES[self.block_type],
            "TargetSite": SITE_VALUES[self.target] if self.target else none,
            "TargetSite2": SITE_VALUES[self.target2] if self.target2 else none,
            "BlockDifficulty": DIFFICULTY[self.difficulty],
            "MinSpeed": self.min_speed,
            "MaxSpeed": self.max_speed,
            "EndOfRoad": self.end_of_road,
            "objectFlags": self.flags,
            "BlockLength": self.length,
            "LanePieces": [{"LaneParts": [{"AssetIndex": a, "LayerMultiplier": float(m)} for a, m in piece]}
                           for piece in self.lanes],
            "TerrainAssetIndexes": list(self.terrain),
            "Props": self.props,
            "LaneObjects": self.objects,
            "LevelTriggers": self.triggers,
        }

    # -- decoration ----------------------------------------------------------------------------
    def decorate(self):
        props = [name for name, _ in SITE_PROPS[self.site]] or [name for name, _ in SHARED_PROPS]
        shared = [name for name, _ in SHARED_PROPS]
        z = 3.0
        side = 0
        while z < self.length * PIECE:
            pool = props if self.rng.random() < 0.75 else shared
            name = pool[self.rng.randrange(len(pool))]
            x = -SIDE_X if side == 0 else SIDE_X
            self.prop(name, x, z, 90.0 if side == 0 else -90.0)
            side ^= 1
            z += 6.0 + 3.0 * self.rng.randrange(3)
        for piece in range(self.length):
            self.terrain[piece] = 1 if (piece // 2) % 2 == 0 else 0


# ---------------------------------------------------------------------------------------------
# Obstacle patterns. Each takes the block, a start z and the row's free lane choices, and returns
# the length it used. A row never closes all three lanes to every move.

def free_lanes(b, used):
    return [lane for lane in LANES if lane not in used]


def p_coins(b, z):
    lane = b.rng.choice(LANES)
    b.coins(lane, z, 6)
    return 6 * COIN_SPACING


def p_low(b, z):
    count = b.rng.choice((1, 2, 3))
    lanes = b.rng.sample(LANES, count)
    for lane in lanes:
        b.obstacle("Obstacle_LH1", lane, z)
    b.coins(lanes[0], z - 4.0, 5, curve=CURVE_FULL_JUMP)
    return 6.0


def p_high(b, z):
    count = b.rng.choice((1, 2, 3))
    for lane in b.rng.sample(LANES, count):
        b.obstacle("Obstacle_LH2", lane, z)
    return 6.0


def p_block_one(b, z):
    lane = b.rng.choice(LANES)
    b.obstacle("Obstacle_H1", lane, z)
    b.coins(b.rng.choice(free_lanes(b, [lane])), z, 5)
    return OBSTACLE_LENGTH[("Obstacle_H1", 0)]


def p_block_two(b, z):
    # A two-lane wagon: lane -1 covers left and middle, lane 1 middle and right.
    lane = b.rng.choice((-1, 1))
    b.obstacle("Obstacle_H1W2", lane, z, width=2)
    free = -lane
    b.coins(free, z, 5)
    return OBSTACLE_LENGTH[("Obstacle_H1W2", 0)]


def p_ramp(b, z):
    # The ramp climbs in front of its wagon; coins wait on the roof.
    z += RAMP_RUN
    lane = b.rng.choice(LANES)
    b.obstacle("Obstacle_RA", lane, z)
    b.coins(lane, z + 1.0, 4, layer=L_MIDDLE)
    others = free_lanes(b, [lane])
    if b.difficulty in ("Normal", "Hard", "VeryHard"):
        b.obstacle("Obstacle_H1", others[0], z)
    return RAMP_RUN + OBSTACLE_LENGTH[("Obstacle_RA", 0)]


def p_wall_with_ramp(b, z):
    # All three lanes closed by wagons, one of them with a ramp onto the roofs.
    z += RAMP_RUN
    ramp_lane = b.rng.choice(LANES)
    b.obstacle("Obstacle_RA", ramp_lane, z)
    for lane in free_lanes(b, [ramp_lane]):
        b.obstacle("Obstacle_H1", lane, z)
    b.coins(ramp_lane, z + 2.0, 4, layer=L_MIDDLE)
    return RAMP_RUN + OBSTACLE_LENGTH[("Obstacle_H1", 0)]


def p_tower(b, z):
    lane = b.rng.choice(LANES)
    b.obstacle("Obstacle_H2", lane, z)
    other = b.rng.choice(free_lanes(b, [lane]))
    b.obstacle("Obstacle_LH1", other, z)
    return OBSTACLE_LENGTH[("Obstacle_H2", 0)]


def p_mixed(b, z):
    # One lane of each: blocker (dodge), low barrier (jump), high barrier (slide).
    lanes = list(LANES)
    b.rng.shuffle(lanes)
    b.obstacle("Obstacle_H1", lanes[0], z)
    b.obstacle("Obstacle_LH1", lanes[1], z)
    b.obstacle("Obstacle_LH2", lanes[2], z + 0.0)
    return OBSTACLE_LENGTH[("Obstacle_H1", 0)]


def p_hole(b, z):
    piece = int(z // PIECE) + 1
    if piece >= b.length:
        return p_low(b, z)
    count = 1 if b.difficulty in ("VeryEasy", "Easy") else 2
    lanes = b.rng.sample(LANES, count)
    for lane in lanes:
        b.hole(lane, piece)
    b.coins(lanes[0], piece * PIECE - 3.0, 5, curve=CURVE_FULL_JUMP)
    return (piece + 1) * PIECE - z


def p_mover(b, z):
    # A car driving at the player; it arrives where it stands when the player gets there.
    lane = b.rng.choice(LANES)
    b.obstacle("Obstacle_H1", lane, z, asset=1, move=MOVE_TOWARDS, speed=8.0, react=70.0, stop=-1.0)
    b.coins(b.rng.choice(free_lanes(b, [lane])), z - 6.0, 5)
    b.flags |= FLAG_CONTAINS_MOVING
    return OBSTACLE_LENGTH[("Obstacle_H1", 1)] + 4.0


def p_sideways(b, z):
    # A car that swings into the middle lane from one side, leaving the far lane open.
    from_right = b.rng.random() < 0.5
    b.obstacle("Obstacle_H1", 0, z, asset=1, move=MOVE_LEFT if from_right else MOVE_RIGHT, speed=3.0,
               react=40.0, stop=0.0)
    b.coins(-1 if from_right else 1, z, 4)
    b.flags |= FLAG_CONTAINS_SIDEWAYS_MOVING
    return OBSTACLE_LENGTH[("Obstacle_H1", 1)] + 4.0


PATTERNS = {
    "VeryEasy": ([p_low, p_high, p_block_one, p_coins], 16.0),
    "Easy": ([p_low, p_high, p_block_one, p_block_two, p_ramp, p_hole], 13.0),
    "Normal": ([p_block_one, p_block_two, p_ramp, p_tower, p_hole, p_mover, p_low, p_high], 11.0),
    "Hard": ([p_mixed, p_tower, p_block_two, p_wall_with_ramp, p_hole, p_mover, p_sideways], 9.0),
    "VeryHard": ([p_mixed, p_wall_with_ramp, p_mover, p_sideways, p_hole, p_tower], 7.0),
}

# Speed steps each difficulty is handed out at (MaxSpeed 0 has no upper limit).
SPEED_WINDOW = {"VeryEasy": (0, 2), "Easy": (0, 3), "Normal": (1, 0), "Hard": (2, 0), "VeryHard": (3, 0)}


def fill(b, difficulty, start=4.0, end_margin=3.0, pickups=True, only=None, first=None, slot=0):
    """Rows of patterns from start on; `first` opens the block, so every kind of obstacle is sure
    to appear somewhere in a site. `slot` is the power-up slot template the block offers."""
    patterns, gap = PATTERNS[difficulty]
    z = start
    limit = b.length * PIECE - end_margin
    placed = 0
    while True:
        pattern = only or (first if placed == 0 and first else b.rng.choice(patterns))
        if pattern in (p_ramp, p_wall_with_ramp):
            needed = RAMP_RUN + 12.0
        elif pattern in (p_block_one, p_block_two, p_mixed):
            needed = 12.0
        else:
            needed = 8.0
        if z + needed > limit:
            break
        used = pattern(b, z)
        placed += 1
        z += used + gap * (0.8 + 0.4 * b.rng.random())
        if only:
            break
    if pickups and b.length >= 5:
        # Every longer block offers a power-up slot: the spawn groups' spacing decides which of them
        # fill, whatever blocks are drawn. A battery takes the slot's place in some.
        lane, z = b.rng.choice(LANES), min(z, limit)
        if b.rng.random() < 0.25:
            b.single("Collectable_EnergyBattery", lane, z)
        else:
            b.single("Collectable_PowerUp", lane, z, asset=slot)
    return placed


# ---------------------------------------------------------------------------------------------
# The block set of a site.

class Identifiers:
    """Block identifiers in the order the script makes blocks; numbers never change once given."""

    def __init__(self, first, known):
        # known: name -> number of an earlier table; those keep their number, new names follow.
        self.known = dict(known)
        self.next = max([first - 1] + list(self.known.values())) + 1
        self.names = []

    def take(self, name):
        if any(n == name for n, _ in self.names):
            raise SystemExit(f"block name {name} used twice")
        value = self.known.get(name)
        if value is None:
            value = self.next
            self.next += 1
        self.names.append((name, value))
        return value


def make_block(ids, site, suffix, block_type, length, seed, **kw):
    name = f"{SITES[site]['code']}_{suffix}"
    return Block(site, ids.take(name), name, block_type, length, seed=seed, **kw)


def level_blocks(ids, site):
    full = SITES[site]["full"]
    blocks = []
    seed = SITE_VALUES[site] * 1000
    number = 0

    def next_name(variant, kind):
        nonlocal number
        text = f"{number:03d}_{variant}_{kind}"
        number += 1
        return text

    for variant in ("A", "B") if full else ("A",):
        # The starting block's trigger fades the fog to its target, its own site.
        b = make_block(ids, site, next_name(variant, "Oth"), "StartingBlock", 6, seed + number, target=site)
        b.decorate()
        b.trigger(TRIGGER_STARTING_BLOCK, 0.5)
        b.coins(0, 12.0, 8)
        blocks.append(b)

    per_difficulty = 3 if full else 1
    # The block of each difficulty that opens with a given pattern.
    openers = {("VeryEasy", 0): p_low, ("VeryEasy", 1): p_high, ("Easy", 0): p_hole, ("Easy", 1): p_ramp,
               ("Normal", 0): p_mover, ("Normal", 1): p_block_two, ("Hard", 0): p_sideways, ("Hard", 1): p_mixed,
               ("VeryHard", 0): p_wall_with_ramp}
    difficulties = ["VeryEasy", "Easy", "Normal", "Hard", "VeryHard"] if full else ["VeryEasy", "Easy", "Normal", "Hard"]
    for difficulty in difficulties:
        for k in range(per_difficulty):
            length = 6 + k
            lo, hi = SPEED_WINDOW[difficulty]
            b = make_block(ids, site, next_name("ABC"[k], "Emp"), "Default", length, seed + number,
                           difficulty=difficulty, min_speed=lo, max_speed=hi)
            b.decorate()
            # The slot templates take turns, so each kind of slot comes at every speed.
            fill(b, difficulty, first=openers.get((difficulty, k)), slot=(k + difficulties.index(difficulty)) % 3)
            if b.flags & FLAG_CONTAINS_SIDEWAYS_MOVING:
                b.flags |= FLAG_DISABLE_MIRRORING
            blocks.append(b)

    if full:
        for difficulty in ("Easy", "Normal", "Hard", "VeryHard"):
            blocks.append(corridor(ids, site, next_name("A", "Cor"), difficulty, seed + number))
    for difficulty in (("VeryEasy", "Easy", "Normal", "Hard") if full else ("Easy",)):
        lo, hi = SPEED_WINDOW[difficulty]
        b = make_block(ids, site, next_name("A", "Plu"), "Plug", 3, seed + number, difficulty=difficulty,
                       min_speed=0, max_speed=0)
        b.decorate()
        fill(b, difficulty, start=4.0, end_margin=2.0, pickups=False, only=p_low if difficulty != "Hard" else p_high)
        blocks.append(b)
    if full:
        b = make_block(ids, site, next_name("A", "Wal"), "EndingBlock", 4, seed + number)
        b.decorate()
        blocks.append(b)
    return blocks


def corridor(ids, site, suffix, difficulty, seed):
    # Wagons line both outer lanes; the middle lane holds barriers to jump or slide.
    lo, hi = SPEED_WINDOW[difficulty]
    b = make_block(ids, site, suffix, "Corridor", 8, seed, difficulty=difficulty, min_speed=lo, max_speed=hi)
    b.decorate()
    for z in (6.0, 18.0, 30.0):
        b.obstacle("Obstacle_H1", -1, z)
        b.obstacle("Obstacle_H1", 1, z)
    barriers = {"Easy": 2, "Normal": 3, "Hard": 4, "VeryHard": 5}[difficulty]
    z = 9.0
    for i in range(barriers):
        b.obstacle("Obstacle_LH1" if b.rng.random() < 0.5 else "Obstacle_LH2", 0, z)
        z += 36.0 / barriers
    b.coins(0, 7.0, 12)
    return b


def transition_blocks(ids, site, targets):
    """targets: the sites the site's transitions lead to, with the kinds of transition to each.

    A two-sided junction leads both ways into one site: the site-change decision draws one target
    site and takes only a block whose every route leads there."""
    blocks = []
    seed = SITE_VALUES[site] * 1000 + 500
    code = lambda s: SITES[s]["code"]

    def plain(b):
        b.decorate()
        b.coins(b.rng.choice(LANES), 6.0, 6)
        return b

    def junction(b, *assets):
        # The turn is taken where the side route leaves, a little before it.
        for asset in assets:
            b.trigger(asset, JUNCTION_TURN_Z)
        return b

    def teleport(target, seed):
        b = plain(make_block(ids, site, f"TRT_ALL_{code(target)}", "TeleportTransition", 5, seed, target=target))
        b.trigger(TRIGGER_TELEPORT, b.length * PIECE - 6.0)
        return b

    makers = {
        "JR": lambda t, n: junction(plain(make_block(ids, site, f"TR_JR_{code(t)}", "Junction_Right", 4, n, target=t)),
                                    TRIGGER_JUNCTION_RIGHT),
        "JL": lambda t, n: junction(plain(make_block(ids, site, f"TR_JL_{code(t)}", "Junction_Left", 4, n, target=t)),
                                    TRIGGER_JUNCTION_LEFT),
        "JLR": lambda t, n: junction(plain(make_block(ids, site, f"TR_JLR_{code(t)}_{code(t)}", "Junction_LeftAndRight",
                                                      4, n, target=t, target2=t)),
                                     TRIGGER_JUNCTION_RIGHT, TRIGGER_JUNCTION_LEFT),
        "SE": lambda t, n: plain(make_block(ids, site, f"TR_All_{code(t)}", "SiteEntrance", 5, n, target=t)),
        "TP": teleport,
        # Neither lane entrance ends the road: a road-ending one is a forced transition, and a
        # junction's side route opens with a forced transition into its site, where the runner
        # meets the ramp's block beside the junction and is warped back to it again and again.
        "UP": lambda t, n: height_change(ids, site, f"TR_UP_{code(t)}", "HighLaneEntrance", n, t, False),
        "DN": lambda t, n: height_change(ids, site, f"TR_DN_{code(t)}", "LowLaneEntrance", n, t, False),
    }
    number = 1
    for target, kinds in targets:
        for kind in kinds:
            blocks.append(makers[kind](target, seed + number))
            number += 1
    blocks.append(make_checkpoint(ids, site, seed + number))
    if SITES[site]["full"]:
        blocks.append(stunt(ids, site, "STUNT_001", seed + number + 1, lanes_only=False))
        blocks.append(stunt(ids, site, "STUNT_002", seed + number + 2, lanes_only=True))
    return blocks


def height_change(ids, site, suffix, block_type, seed, target, end_of_road):
    # Eight slope pieces: the road climbs (or drops) the eight layers the block changes the ground by.
    b = make_block(ids, site, suffix, block_type, RAMP_PIECES, seed, target=target, end_of_road=end_of_road)
    up = block_type == "HighLaneEntrance"
    # One ramp trigger per lane at the foot, naming the site the ramp leads to.
    for lane in LANES:
        b.trigger((LANE_UP_BASE if up else LANE_DOWN_BASE) + SITE_VALUES[target], 0.0, lane=lane, width=1)
    for piece in range(RAMP_PIECES):
        level = piece if up else -piece
        part = LANE_PART_SLOPE_UP if up else LANE_PART_SLOPE_DOWN
        b.lanes[piece] = [[part, float(level)] for _ in LANES]
        b.terrain[piece] = 3
    return b


def make_checkpoint(ids, site, seed):
    b = make_block(ids, site, "FRCP", "FreeRunCheckpoint", 3, seed)
    b.decorate()
    b.trigger(TRIGGER_STARTING_BLOCK, 0.5)
    b.single("Collectable_EnergyBattery", 0, 9.0)
    b.coins(-1, 3.0, 5)
    b.coins(1, 3.0, 5)
    return b


def stunt(ids, site, suffix, seed, lanes_only):
    b = make_block(ids, site, suffix, "Stunt", 6, seed, flags=FLAG_STUNT_LANES_ONLY if lanes_only else 0)
    # A stunt lane opens with the part that carries its stunt trigger and the drawn ramp.
    for piece in range(b.length):
        part = LANE_PART_STUNT_START if piece == 0 else LANE_PART_STUNT
        if lanes_only:
            b.lanes[piece] = [[part, 0.0] for _ in LANES]
        else:
            b.lanes[piece][1] = [part, 0.0]
    b.decorate()
    if not lanes_only:
        b.obstacle("Obstacle_RA", 0, 6.0 + RAMP_RUN)
        b.coins(0, 18.0, 4, layer=L_MIDDLE)
    else:
        for lane in LANES:
            b.coins(lane, 4.0, 10)
    return b


# Every kind of transition a fully built site offers.
ALL_KINDS = ("JR", "JL", "JLR", "SE", "TP", "UP", "DN")
# What a fully built site offers into each short site: a junction, a lane entrance, a site
# entrance and a teleport, the junction side and the lane's direction changing from site to site.
SHORT_SITE_KINDS = (("JR", "UP", "SE", "TP"), ("JL", "DN", "SE", "TP"))


def site_targets(site, start_sites):
    """(target site, kinds of transition) of a site's transitions.

    The start sites are the ones a new player has; every site leads into each of them by an optional
    and a forced transition, so a run changes site whatever else the player has unlocked. A start
    site offers every kind into the other start sites and a few into each short site; a short site
    leads back into the start sites only."""
    order = list(SITES)
    i = order.index(site)
    others = order[i + 1:] + order[:i]
    targets = []
    short = 0
    for other in others:
        if other in start_sites:
            targets.append((other, ALL_KINDS if SITES[site]["full"] else ("JR" if not targets else "JL", "SE")))
        elif SITES[site]["full"]:
            targets.append((other, SHORT_SITE_KINDS[short % 2]))
            short += 1
    return targets

"""The run's tutorial: the prompt triggers and the blocks a new player's first run is made of.

A prompt trigger freezes the run until the player makes the gesture it asks for; its sign, hung
over the road a few metres ahead, shows that gesture. The stage triggers start and end the
tutorial (the tutorial asset counts them). The tutorial blocks are never drawn at random: a mission
names them as its predefined blocks, in the order of BLOCKS.
"""

from catalog import FLAG_DISABLE_MIRRORING, LANE_WIDTH, SITES, SITE_VALUES, _read_enum
from prefabs import BOX, TRIGGER_DEPTH, TRIGGER_HEIGHT, LAYER, box_collider, mesh, node, trigger_object
import blocks

GLOBALTYPE = _read_enum("core/enums/GLOBALTYPE.h", "GLOBALTYPE")

# Asset indexes among the shared trigger lane objects, and the sign each prompt shows (the
# direction its arrow points, none for the stage triggers).
TRIGGERS = {
    "TutorialStartTriggerStage0": (30, None),
    "TutorialDoneTriggerStage0": (31, None),
    "WaitForSwipeUpTrigger": (32, "up"),
    "WaitForSwipeDownTrigger": (33, "down"),
    "WaitForSwipeLeftTrigger": (34, "left"),
    "WaitForSwipeRightTrigger": (35, "right"),
}
SIGN_AHEAD = 5.0
SIGN_HEIGHT = 4.2
SIGN_SIZE = 1.8


def arrow(direction):
    # An arrow made of a shaft and two head strokes, drawn pointing up, then turned.
    turn = {"up": 0, "down": 180, "left": 90, "right": -90}[direction]
    return node("Arrow", rotation=[0, 0, turn], children=[
        mesh("Shaft", BOX, "Barrier", [0, -0.15, -0.04], [0.22, 1.0, 0.04]),
        mesh("HeadLeft", BOX, "Barrier", [-0.17, 0.2, -0.04], [0.22, 0.6, 0.04], rotation=[0, 0, -45]),
        mesh("HeadRight", BOX, "Barrier", [0.17, 0.2, -0.04], [0.22, 0.6, 0.04], rotation=[0, 0, 45]),
    ])


def sign(direction):
    return node("Sign", position=[0, SIGN_HEIGHT, SIGN_AHEAD], children=[
        mesh("Board", BOX, "Letter", [0, 0, 0], [SIGN_SIZE, SIGN_SIZE, 0.05]),
        arrow(direction),
    ])


def trigger_templates():
    """(asset index, template) of every tutorial trigger."""
    out = []
    for global_type, (asset, direction) in TRIGGERS.items():
        box = node("Trigger", layer=LAYER["Trigger"], components=[
            box_collider([LANE_WIDTH * 3, TRIGGER_HEIGHT, TRIGGER_DEPTH], [0, TRIGGER_HEIGHT / 2, TRIGGER_DEPTH / 2],
                         trigger=True),
            {"type": "LevelTrigger", "fields": {"GlobalType": GLOBALTYPE[global_type]}},
        ])
        out.append((asset, trigger_object(global_type, box, 3, [sign(direction)] if direction else None)))
    return out


class TutorialBlock(blocks.Block):
    def to_json(self):
        record = super().to_json()
        record["UsedInGame"] = False  # only a mission's list of predefined blocks hands it out
        return record


def prompt(b, global_type, z):
    b.trigger(TRIGGERS[global_type][0], z)


def jump_and_slide(b):
    prompt(b, "TutorialStartTriggerStage0", 0.5)
    b.coins(0, 3.0, 3)
    # The jump the swipe starts clears the bars; the slide passes under the high ones.
    prompt(b, "WaitForSwipeUpTrigger", 10.0)
    for lane in blocks.LANES:
        b.obstacle("Obstacle_LH1", lane, 12.0)
    prompt(b, "WaitForSwipeDownTrigger", 23.0)
    for lane in blocks.LANES:
        b.obstacle("Obstacle_LH2", lane, 25.0)
    b.coins(0, 29.0, 3)


def left_and_right(b):
    # A car stands in the lane the swipe leaves, whatever lane the player is in: a swipe left from
    # the right lane reaches the free middle one.
    prompt(b, "WaitForSwipeLeftTrigger", 6.0)
    b.obstacle("Obstacle_H1", 1, 15.0, asset=1)
    prompt(b, "WaitForSwipeRightTrigger", 24.0)
    b.obstacle("Obstacle_H1", -1, 33.0, asset=1)


def done(b):
    b.coins(-1, 3.0, 5)
    b.coins(1, 3.0, 5)
    prompt(b, "TutorialDoneTriggerStage0", 12.0)


# (name suffix, length in pieces, contents), in the order a run meets them.
BLOCKS = [("TUT_1_JumpSlide", 6, jump_and_slide), ("TUT_2_LeftRight", 7, left_and_right), ("TUT_3_Done", 3, done)]


def tutorial_blocks(ids, site):
    """The tutorial blocks of a fully built site; short sites have none."""
    if not SITES[site]["full"]:
        return []
    out = []
    for k, (suffix, length, contents) in enumerate(BLOCKS):
        name = f"{SITES[site]['code']}_{suffix}"
        b = TutorialBlock(site, ids.take(name), name, "Default", length, difficulty="VeryEasy",
                          seed=SITE_VALUES[site] * 1000 + 950 + k)
        b.decorate()
        contents(b)
        # The signs point the way the prompt asks: a mirrored block would put the cars in that lane.
        b.flags |= FLAG_DISABLE_MIRRORING
        out.append(b)
    return out

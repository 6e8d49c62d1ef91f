"""The wall-run tunnel: its two trigger lane objects and one tunnel block per short site.

The default runner meets the tunnel's mouth (a game-mode changer to the wall run, at floor level
across the three lanes) and the wall runner meets its far end (a game-mode end, wide and tall
enough to reach the running point on either wall: 5.27 m out, 2.72 m up). The tunnel's walls and
roof are drawn by the mouth's lane object and carry no collider: nothing on the walls can be hit.
"""

from catalog import LANE_WIDTH, PIECE, SITES
from prefabs import BOX, LAYER, TRIGGER_DEPTH, TRIGGER_HEIGHT, box_collider, mesh, node, trigger_object
import blocks

# Asset indexes of the two triggers among the shared trigger lane objects (after the full-width
# ones, 0..6, and before the lane ramps, 10 on).
TRIGGER_TUNNEL_MOUTH = 7
TRIGGER_TUNNEL_END = 8
# GLOBALTYPE and GameMode values.
GAME_MODE_CHANGER = 9
GAME_MODE_END = 11
WALL_RUN = 1

TUNNEL_PIECES = 12
TUNNEL_LENGTH = TUNNEL_PIECES * PIECE
# Inner half width and height of the drawn tunnel; the runner's walls are at +-5.27 m.
TUNNEL_HALF_WIDTH = 6.0
TUNNEL_HEIGHT = 6.6
# The far end's box reaches above the running points but stays below a layer's height, so it never
# reads as a blocker standing across the road.
END_TRIGGER_HEIGHT = 4.5
WALL_THICKNESS = 0.3
# Far enough before the block's end that the jump back to a lane lands on this block's road.
END_FROM_BLOCK_END = 10.0


def _box(global_type, width, height, fields=None):
    level_trigger = {"GlobalType": global_type}
    level_trigger.update(fields or {})
    return node("Trigger", layer=LAYER["Trigger"], components=[
        box_collider([width, height, TRIGGER_DEPTH], [0, height / 2, TRIGGER_DEPTH / 2], trigger=True),
        {"type": "LevelTrigger", "fields": level_trigger},
    ])


def _tunnel():
    # Walls and roof from the mouth to the block's end, relative to the mouth's lane object.
    z = TUNNEL_LENGTH / 2 - 0.5
    x = TUNNEL_HALF_WIDTH + WALL_THICKNESS / 2
    wall = [WALL_THICKNESS, TUNNEL_HEIGHT, TUNNEL_LENGTH]
    roof = [2 * (TUNNEL_HALF_WIDTH + WALL_THICKNESS), WALL_THICKNESS, TUNNEL_LENGTH]
    return node("Tunnel", children=[
        mesh("WallLeft", BOX, "Tower", [-x, TUNNEL_HEIGHT / 2, z], wall),
        mesh("WallRight", BOX, "Tower", [x, TUNNEL_HEIGHT / 2, z], wall),
        mesh("Roof", BOX, "Tower_Top", [0, TUNNEL_HEIGHT + WALL_THICKNESS / 2, z], roof),
    ])


def trigger_templates():
    """(asset index, template) of the tunnel's trigger lane objects."""
    mouth = _box(GAME_MODE_CHANGER, LANE_WIDTH * 3, TRIGGER_HEIGHT, {"TargetGameMode": WALL_RUN})
    end = _box(GAME_MODE_END, 2 * TUNNEL_HALF_WIDTH, END_TRIGGER_HEIGHT)
    return [
        (TRIGGER_TUNNEL_MOUTH, trigger_object("GameModeChanger_WallRun", mouth, 3, [_tunnel()])),
        (TRIGGER_TUNNEL_END, trigger_object("GameModeEnd_WallRun", end, 3)),
    ]


def tunnel_blocks(ids, site, seed):
    """The site's tunnel blocks: one in each short site, none in the fully built ones.

    Every block of a site's group takes part in the seeded picks of that site, so a block added to
    the start sites would change every run from its first metres on; the short sites are reached
    only after a site change."""
    if SITES[site]["full"]:
        return []
    b = blocks.make_block(ids, site, "TUN_A", "Corridor", TUNNEL_PIECES, seed, difficulty="Easy", min_speed=0,
                          max_speed=0)
    b.trigger(TRIGGER_TUNNEL_MOUTH, 0.5)
    b.trigger(TRIGGER_TUNNEL_END, TUNNEL_LENGTH - END_FROM_BLOCK_END)
    return [b]

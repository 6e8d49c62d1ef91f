"""The painted meshes of the track: each site's road with its lane lines and edges, the ground and
the houses beside it, and the obstacles and coin shaped as what they are.

Every mesh here is drawn with the white material PAINTED, its colours in the vertices; the sizes
follow the templates' colliders in prefabs.py, which stay as the rules read them.
"""

import math

from catalog import LANE_WIDTH, LAYER_HEIGHT, PIECE, SITES
from shapes import Painter, shade

MESH_DIR = "Meshes/Level"
PAINTED = "Painted"
COMMENT = "Written by tools/level/generate.py."

WHITE = [0.96, 0.96, 0.94]
DARK = [0.16, 0.17, 0.19]
GLASS = [0.3, 0.45, 0.62]
TYRE = [0.1, 0.1, 0.11]
LAMP = [1.0, 0.95, 0.7]
RED = [0.86, 0.16, 0.14]

# Each site's colours: road, its lines and edges, the kerb, the ground, and the walls and roofs
# the houses take in turn.
PALETTES = {
    "MT": {"road": [0.27, 0.28, 0.31], "line": WHITE, "edge": [0.98, 0.8, 0.2], "kerb": [0.72, 0.7, 0.66],
           "ground": [0.42, 0.66, 0.3], "walls": [[0.93, 0.86, 0.7], [0.78, 0.42, 0.32], [0.62, 0.74, 0.86]],
           "roofs": [[0.72, 0.27, 0.2], [0.3, 0.34, 0.42], [0.5, 0.3, 0.22]], "window": GLASS,
           "stunt": [0.95, 0.58, 0.18], "water": [0.25, 0.5, 0.8], "rock": [0.5, 0.47, 0.42]},
    "ST": {"road": [0.46, 0.32, 0.42], "line": [1.0, 0.96, 0.98], "edge": [1.0, 0.55, 0.78], "kerb": [0.96, 0.9, 0.82],
           "ground": [0.98, 0.72, 0.82], "walls": [[1.0, 0.86, 0.9], [0.72, 0.88, 1.0], [1.0, 0.94, 0.66]],
           "roofs": [[0.52, 0.3, 0.2], [0.95, 0.42, 0.6], [0.55, 0.85, 0.7]], "window": [0.5, 0.3, 0.55],
           "stunt": [1.0, 0.5, 0.7], "water": [0.6, 0.4, 0.85], "rock": [0.85, 0.6, 0.7]},
    "FM": {"road": [0.5, 0.43, 0.34], "line": [0.96, 0.91, 0.8], "edge": [0.86, 0.52, 0.22], "kerb": [0.74, 0.66, 0.52],
           "ground": [0.84, 0.72, 0.5], "walls": [[0.87, 0.8, 0.64], [0.72, 0.62, 0.48], [0.8, 0.74, 0.66]],
           "roofs": [[0.56, 0.4, 0.28], [0.44, 0.36, 0.3], [0.62, 0.5, 0.36]], "window": [0.32, 0.3, 0.27],
           "stunt": [0.9, 0.6, 0.25], "water": [0.3, 0.55, 0.7], "rock": [0.66, 0.54, 0.4]},
    "YL": {"road": [0.36, 0.3, 0.46], "line": WHITE, "edge": [0.3, 0.86, 0.92], "kerb": [0.92, 0.82, 0.62],
           "ground": [0.52, 0.8, 0.4], "walls": [[1.0, 0.8, 0.3], [0.42, 0.7, 1.0], [1.0, 0.52, 0.5]],
           "roofs": [[0.9, 0.2, 0.3], [0.2, 0.5, 0.9], [0.98, 0.9, 0.9]], "window": [0.25, 0.3, 0.55],
           "stunt": [0.98, 0.75, 0.2], "water": [0.2, 0.6, 0.9], "rock": [0.6, 0.5, 0.6]},
    "PL": {"road": [0.25, 0.31, 0.27], "line": [0.9, 0.96, 0.85], "edge": [0.72, 0.9, 0.3], "kerb": [0.54, 0.58, 0.48],
           "ground": [0.26, 0.52, 0.28], "walls": [[0.76, 0.86, 0.7], [0.56, 0.7, 0.6], [0.86, 0.82, 0.66]],
           "roofs": [[0.3, 0.55, 0.3], [0.42, 0.36, 0.26], [0.2, 0.42, 0.3]], "window": [0.22, 0.35, 0.3],
           "stunt": [0.6, 0.88, 0.3], "water": [0.2, 0.5, 0.55], "rock": [0.36, 0.42, 0.34]},
}

HALF = LANE_WIDTH / 2
LINE = 0.14       # width of a lane line; a dashed line between lanes is drawn half by each lane
DASH = (1.0, 4.0)  # where the dash lies along each 6 m piece
ROAD_EDGE = LANE_WIDTH * 1.5


def key(palette, name):
    return f"{MESH_DIR}/{palette}/{name}.obj"


def _road_lines(p, c, left_edge, right_edge, y=0.0):
    """The markings of one lane: a solid edge on an outer side, half a dash on an inner one."""
    for side, edge in ((-1, left_edge), (1, right_edge)):
        if edge:
            x = side * (HALF - 0.12)
            p.decal_y(y, x - LINE / 2, x + LINE / 2, 0, PIECE, c["edge"])
        else:
            x0, x1 = (-HALF, -HALF + LINE / 2) if side < 0 else (HALF - LINE / 2, HALF)
            p.decal_y(y, x0, x1, DASH[0], DASH[1], c["line"])


def lane_mesh(palette, kind):
    """The mesh of a lane part: "left", "middle", "right" road, "deck", "stunt", "up", "down"."""
    c = PALETTES[palette]
    p = Painter()
    if kind in ("left", "middle", "right"):
        p.box((-HALF, -0.2, 0), (HALF, 0, PIECE), c["road"], sides=shade(c["road"], 0.8), skip=("bottom",))
        _road_lines(p, c, kind == "left", kind == "right")
    elif kind == "deck":
        # A lane one layer up: a bridge deck with low walls, on a pillar.
        p.box((-HALF, -0.3, 0), (HALF, 0, PIECE), c["road"], sides=c["kerb"], skip=("bottom",))
        _road_lines(p, c, True, True)
        p.box((-0.6 * HALF - 0.4, -LAYER_HEIGHT, PIECE / 2 - 0.5), (0.6 * HALF + 0.4, -0.3, PIECE / 2 + 0.5),
              c["kerb"], sides=shade(c["kerb"], 0.85), skip=("top", "bottom"))
    elif kind == "stunt":
        p.box((-HALF, -0.2, 0), (HALF, 0, PIECE), c["stunt"], sides=shade(c["stunt"], 0.8), skip=("bottom",))
        # Chevrons pointing ahead: the lane is ridden.
        for z in (1.0, 4.0):
            for s in (-1, 1):
                x0 = s * 0.1
                x1 = s * 0.9
                p.face([(x0, 0.01, z + 0.6), (x0, 0.01, z + 1.0), (x1, 0.01, z + 0.2), (x1, 0.01, z - 0.2)], WHITE,
                       (0, 1, 0))
        for s in (-1, 1):
            p.decal_y(0, s * HALF - 0.08, s * HALF + 0.08, 0, PIECE, WHITE)
    elif kind in ("up", "down"):
        rise = LAYER_HEIGHT if kind == "up" else -LAYER_HEIGHT
        p.slab(-HALF, HALF, 0, PIECE, 0, rise, 0.2, c["road"])
        # The dashes follow the slope.
        for s in (-1, 1):
            x0, x1 = (-HALF, -HALF + LINE) if s < 0 else (HALF - LINE, HALF)
            z0, z1 = DASH
            y0, y1 = rise * z0 / PIECE + 0.01, rise * z1 / PIECE + 0.01
            p.face([(x0, y0, z0), (x0, y1, z1), (x1, y1, z1), (x1, y0, z0)], c["line"])
    else:
        raise SystemExit(f"no lane mesh for {kind}")
    return p.obj(f"Lane_{kind}", COMMENT)


# --- beside the road ---------------------------------------------------------------------------

KERB = 1.4      # the pavement beside the road
GROUND_OUT = 16  # how far out the ground reaches


def _ground(p, c, s):
    x_in = s * ROAD_EDGE
    x_kerb = s * (ROAD_EDGE + KERB)
    x_out = s * GROUND_OUT
    lo, hi = min(x_in, x_kerb), max(x_in, x_kerb)
    p.box((lo, -0.3, 0), (hi, 0.15, PIECE), c["kerb"], sides=shade(c["kerb"], 0.8), skip=("bottom", "front", "back"))
    lo, hi = min(x_kerb, x_out), max(x_kerb, x_out)
    p.box((lo, -0.3, 0), (hi, 0.05, PIECE), c["ground"], skip=("bottom", "front", "back"))


def _windows(p, c, s, x_face, y0, y1, z0, z1, floors, columns, door_colour=None):
    """A grid of framed windows on a wall facing the road (s is the side the house stands on)."""
    facing = -s
    frame = WHITE
    height = (y1 - y0) / floors
    width = (z1 - z0) / columns
    for f in range(floors):
        for k in range(columns):
            wy0 = y0 + f * height + height * 0.3
            wy1 = y0 + f * height + height * 0.85
            wz0 = z0 + k * width + width * 0.2
            wz1 = z0 + k * width + width * 0.8
            if f == 0 and door_colour and k == columns // 2:
                p.decal_x(x_face, y0, y0 + height * 0.8, wz0, wz1, door_colour, facing)
                continue
            p.decal_x(x_face, wy0 - 0.08, wy1 + 0.08, wz0 - 0.08, wz1 + 0.08, frame, facing)
            p.decal_x(x_face + 0.01 * facing, wy0, wy1, wz0, wz1, c["window"], facing)
            # A sill that catches the sun.
            p.decal_x(x_face + 0.02 * facing, wy0 - 0.16, wy0 - 0.06, wz0 - 0.12, wz1 + 0.12, shade(frame, 0.9), facing)


def _house(p, c, s, z0, z1, depth, height, wall, roof, style, floors, columns):
    """A house on the side s (-1 left, 1 right) from z0 to z1, its front on the pavement's edge."""
    x_face = s * (ROAD_EDGE + KERB + 0.4)
    x_back = s * (ROAD_EDGE + KERB + 0.4 + depth)
    lo, hi = min(x_face, x_back), max(x_face, x_back)
    p.box((lo, 0, z0), (hi, height, z1), wall, sides=wall, front=shade(wall, 0.82), back=shade(wall, 0.82),
          skip=("bottom",))
    # A band under the first floor's windows: a shop front.
    p.decal_x(x_face, 0, 0.45, z0, z1, shade(wall, 0.6), -s)
    _windows(p, c, s, x_face, 0.3, height - 0.3, z0, z1, floors, columns, door_colour=shade(roof, 0.7))
    if style == "gable":
        p.gable_z(lo - 0.3, hi + 0.3, height, 2.4, z0 - 0.15, z1 + 0.15, roof, shade(wall, 0.9))
    elif style == "gable_x":
        p.gable_x(lo - 0.3, hi + 0.3, height, 2.0, z0 - 0.1, z1 + 0.1, roof, shade(wall, 0.9))
    else:
        # A flat roof behind a parapet, with a box on it.
        p.box((lo - 0.1, height, z0 - 0.05), (hi + 0.1, height + 0.5, z1 + 0.05), roof, skip=("bottom",))
        mid = (lo + hi) / 2
        p.centred((mid, height + 0.9, (z0 + z1) / 2), (1.2, 0.8, 1.2), shade(roof, 0.8), skip=("bottom",))


# Each side of a houses piece: (z from, z to, depth, height, style, floors, window columns), the
# walls and roofs taking the site's colours in turn; the two sides differ, and the sites start
# their colours at different places, so a street does not show one house over and over.
HOUSE_ROWS = {
    -1: [(0.1, 2.9, 5.0, 6.5, "gable", 2, 2), (3.1, 5.9, 6.0, 9.5, "flat", 3, 2)],
    1: [(0.1, 3.6, 5.5, 8.0, "gable_x", 2, 3), (3.8, 5.9, 4.5, 5.0, "gable", 1, 1)],
}


def terrain_mesh(palette, kind):
    """The mesh of a terrain piece: "verge", "houses", "water" or "cliff"."""
    c = PALETTES[palette]
    p = Painter()
    if kind in ("verge", "houses"):
        for s in (-1, 1):
            _ground(p, c, s)
        if kind == "verge":
            # A low hedge along the grass: the verge stays open for routes that turn off across it.
            for s in (-1, 1):
                x = s * (ROAD_EDGE + KERB + 1.2)
                p.box((x - 0.35, 0, 0.4), (x + 0.35, 0.7, PIECE - 0.4), shade(c["ground"], 0.7), skip=("bottom",))
        else:
            turn = sum(ord(ch) for ch in palette)
            for s, rows in HOUSE_ROWS.items():
                for i, (z0, z1, depth, height, style, floors, columns) in enumerate(rows):
                    n = turn + i + (2 if s > 0 else 0)
                    wall = c["walls"][n % len(c["walls"])]
                    roof = c["roofs"][(n + 1) % len(c["roofs"])]
                    _house(p, c, s, z0, z1, depth, height, wall, roof, style, floors, columns)
    elif kind == "water":
        p.box((-ROAD_EDGE * 2, -2.2, 0), (ROAD_EDGE * 2, -2, PIECE), c["water"], skip=("bottom", "front", "back"))
        for s in (-1, 1):
            x = s * (ROAD_EDGE + 0.2)
            p.box((x - 0.15, 0, 0), (x + 0.15, 1, PIECE), c["kerb"], skip=("bottom",))
            p.box((x - 0.05, 1, 0), (x + 0.05, 1.1, PIECE), RED, skip=("bottom",))
    elif kind == "cliff":
        for s in (-1, 1):
            x_in, x_out = s * (ROAD_EDGE), s * (ROAD_EDGE + 10)
            lo, hi = min(x_in, x_out), max(x_in, x_out)
            p.box((lo, -2, 0), (hi, 12, PIECE), c["rock"], skip=("bottom",))
            # Layers in the rock face.
            for k, y in enumerate((1.5, 4.5, 8.0)):
                p.decal_x(x_in, y, y + 0.8 + 0.4 * k, 0, PIECE, shade(c["rock"], 0.8 + 0.1 * k), -s)
    else:
        raise SystemExit(f"no terrain mesh for {kind}")
    return p.obj(f"Terrain_{kind}", COMMENT)


# --- obstacles ---------------------------------------------------------------------------------

def _stripes_x(p, x0, x1, y0, y1, z0, z1, a, b, count):
    width = (x1 - x0) / count
    for k in range(count):
        p.box((x0 + k * width, y0, z0), (x0 + (k + 1) * width, y1, z1), a if k % 2 == 0 else b, skip=("bottom",))


def barrier_mesh(kind, width, length, stripe):
    """A striped bar on legs: "low" to be jumped (top at 1 m), "high" to slide under (1.3 to 2.8 m)."""
    p = Painter()
    count = max(3, round(width / 0.35)) | 1
    if kind == "low":
        _stripes_x(p, -width / 2, width / 2, 0.4, 1.0, 0, length, stripe, WHITE, count)
        for s in (-1, 1):
            x = s * (width / 2 - 0.15)
            p.box((x - 0.1, 0, 0.05), (x + 0.1, 0.4, length - 0.05), DARK, skip=("bottom",))
            p.box((x - 0.15, 0, -0.15), (x + 0.15, 0.08, length + 0.15), DARK, skip=("bottom",))
    else:
        _stripes_x(p, -width / 2, width / 2, 1.3, 2.8, 0, length, stripe, WHITE, count)
        for s in (-1, 1):
            x = s * (width / 2 - 0.1)
            p.box((x - 0.1, 0, 0.1), (x + 0.1, 1.3, length - 0.1), DARK, skip=("bottom",))
        # Warning lamps on top.
        for s in (-1, 1):
            p.centred((s * width / 4, 2.95, length / 2), (0.25, 0.3, 0.25), LAMP, skip=("bottom",))
    return p.obj(f"Barrier_{kind}", COMMENT)


def _carriage(p, x0, x1, length, height, body, band):
    """A train carriage from x0 to x1, front at z 0, its roof at `height`."""
    base = 0.9
    p.box((x0 + 0.15, 0, 0.6), (x1 - 0.15, base, length - 0.6), TYRE, skip=("bottom", "top"))
    # Wheels on both sides of each bogie.
    for z in (1.6, length - 1.6):
        for x in (x0 + 0.1, x1 - 0.1):
            for dz in (-0.55, 0.55):
                p.cylinder((x, 0.45, z + dz), 0.42, 0.12, "x", DARK, caps=shade(DARK, 1.6), sides=10)
    top = height - 0.35
    p.box((x0, base, 0), (x1, top, length), body, front=body, skip=("bottom",))
    # A rounded roof in three steps, its top at the layer's height.
    p.box((x0 + 0.05, top, 0.05), (x1 - 0.05, top + 0.2, length - 0.05), shade(body, 0.8), skip=("bottom",))
    p.box((x0 + 0.3, top + 0.2, 0.2), (x1 - 0.3, height, length - 0.2), shade(body, 0.7), skip=("bottom",))
    # The coloured band and the windows along both sides.
    for s, x in ((-1, x0), (1, x1)):
        p.decal_x(x, base + 0.4, base + 0.8, 0, length, band, s)
        count = int(length // 1.8)
        step = length / count
        for k in range(count):
            z0, z1 = k * step + 0.35, (k + 1) * step - 0.35
            if k == count // 2:
                # A door, with its own window.
                p.decal_x(x, base + 0.05, top - 0.4, z0, z1, shade(body, 0.75), s)
                p.decal_x(x + 0.01 * s, base + 1.9, top - 0.8, z0 + 0.15, z1 - 0.15, GLASS, s)
                continue
            p.decal_x(x, base + 1.5, top - 0.6, z0, z1, shade(GLASS, 0.7), s)
            p.decal_x(x + 0.01 * s, base + 1.6, top - 0.7, z0 + 0.08, z1 - 0.08, GLASS, s)
    # The cab's face towards the runner: windscreen, lamps, a bumper.
    mid = (x0 + x1) / 2
    w = x1 - x0
    p.decal_z(0, x0 + 0.2, x1 - 0.2, base + 1.6, top - 0.4, shade(GLASS, 0.8), -1)
    p.decal_z(0, mid - 0.05, mid + 0.05, base + 1.6, top - 0.4, shade(body, 0.7), -1)
    p.decal_z(0, x0, x1, base + 0.4, base + 0.8, band, -1)
    for s in (-1, 1):
        x = mid + s * w * 0.32
        p.decal_z(0, x - 0.22, x + 0.22, base + 0.95, base + 1.3, LAMP, -1)
    p.box((x0 + 0.1, 0.5, -0.25), (x1 - 0.1, base, 0), DARK, skip=("bottom",))


def wagon_mesh(lanes, width, length, height, body, band):
    """One carriage per lane the obstacle covers, side by side."""
    p = Painter()
    step = LANE_WIDTH
    first = -(lanes - 1) * step / 2
    car = width - (lanes - 1) * step
    for k in range(lanes):
        x = first + k * step
        _carriage(p, x - car / 2, x + car / 2, length, height, body, band)
    return p.obj("Wagon", COMMENT)


def truck_mesh(width, length, height, body):
    """A lorry, cab first: the cab with its windscreen, the tall box behind it up to `height`."""
    p = Painter()
    x0, x1 = -width / 2, width / 2
    cab = 1.6
    # Wheels.
    for z in (0.8, length - 0.9):
        for x in (x0 + 0.15, x1 - 0.15):
            p.cylinder((x, 0.5, z), 0.5, 0.3, "x", TYRE, caps=[0.55, 0.55, 0.58], sides=12)
    p.box((x0 + 0.2, 0.4, 0), (x1 - 0.2, 0.9, length), DARK, skip=("bottom",))
    # The cab.
    p.box((x0, 0.9, 0), (x1, 3.0, cab), body, skip=("bottom",))
    p.box((x0 + 0.05, 3.0, 0.1), (x1 - 0.05, 3.25, cab - 0.05), shade(body, 0.8), skip=("bottom",))
    p.decal_z(0, x0 + 0.15, x1 - 0.15, 1.9, 2.85, GLASS, -1)
    for s in (-1, 1):
        p.decal_x(s * width / 2, 1.9, 2.8, 0.2, cab - 0.2, GLASS, s)
        x = s * (width / 2 - 0.35)
        p.decal_z(0, x - 0.2, x + 0.2, 1.15, 1.45, LAMP, -1)
    p.decal_z(0, -0.5, 0.5, 1.1, 1.6, shade(DARK, 2.0), -1)
    p.box((x0 - 0.05, 0.6, -0.15), (x1 + 0.05, 0.95, 0.05), [0.7, 0.7, 0.72], skip=("bottom",))
    # The box behind, white with the body's colour in a band.
    p.box((x0, 0.9, cab + 0.1), (x1, height, length), WHITE, front=shade(WHITE, 0.85), skip=("bottom",))
    for s in (-1, 1):
        p.decal_x(s * width / 2, 2.2, 3.4, cab + 0.4, length - 0.3, body, s)
    p.decal_z(cab + 0.1, x0 + 0.1, x1 - 0.1, 3.3, height - 0.2, shade(body, 0.9), -1)
    return p.obj("Truck", COMMENT)


CONTAINERS = [[0.2, 0.45, 0.75], [0.85, 0.35, 0.15], [0.2, 0.6, 0.35], [0.85, 0.7, 0.15]]


def tower_mesh(lanes, width, length, layers):
    """A stack of ribbed containers, one per layer, a column per lane."""
    p = Painter()
    step = LANE_WIDTH
    first = -(lanes - 1) * step / 2
    box_width = width - (lanes - 1) * step
    for k in range(lanes):
        x = first + k * step
        x0, x1 = x - box_width / 2, x + box_width / 2
        for level in range(layers):
            colour = CONTAINERS[(k * 3 + level) % len(CONTAINERS)]
            y0, y1 = level * LAYER_HEIGHT, (level + 1) * LAYER_HEIGHT
            p.box((x0, y0, 0), (x1, y1 - 0.08, length), colour, top=shade(colour, 0.9), skip=("bottom",))
            p.box((x0 - 0.02, y1 - 0.08, 0), (x1 + 0.02, y1, length), DARK, skip=("bottom",))
            # Ribs on the face towards the runner and the sides; the doors' bars on the face.
            for r in range(1, 8):
                xr = x0 + (x1 - x0) * r / 8
                p.decal_z(0, xr - 0.05, xr + 0.05, y0 + 0.2, y1 - 0.3, shade(colour, 0.7), -1)
            for s, xs in ((-1, x0), (1, x1)):
                for r in range(1, int(length / 0.5)):
                    z = r * 0.5
                    p.decal_x(xs, y0 + 0.2, y1 - 0.3, z - 0.06, z + 0.06, shade(colour, 0.7), s)
            p.decal_z(0, x0 + 0.1, x1 - 0.1, y0 + 0.2, y0 + 0.35, shade(colour, 0.5), -1)
            p.decal_z(0, x0 + 0.1, x1 - 0.1, y1 - 0.5, y1 - 0.35, shade(colour, 0.5), -1)
    return p.obj("Tower", COMMENT)


def ramp_mesh(width, run, height):
    """The ramp in front of a wagon: yellow and black chevrons up its face, from z -run to 0."""
    p = Painter()
    x0, x1 = -width / 2, width / 2
    yellow, black = [0.98, 0.8, 0.15], DARK
    p.wedge(x0, x1, -run, 0, height, [0.55, 0.55, 0.58], [0.45, 0.45, 0.48])
    bands = 10
    for k in range(bands):
        z0, z1 = -run + run * k / bands, -run + run * (k + 1) / bands
        y0, y1 = height * k / bands + 0.02, height * (k + 1) / bands + 0.02
        colour = yellow if k % 2 == 0 else black
        p.face([(x0, y0, z0), (x0, y1, z1), (x1, y1, z1), (x1, y0, z0)], colour)
    # Side rails.
    for s in (-1, 1):
        x = s * (width / 2 - 0.05)
        p.face([(x, 0.02, -run), (x, height + 0.3, 0), (x, height + 0.02, 0), (x, 0, -run + 0.4)], yellow, (s, 0, 0))
    return p.obj("Ramp_Face", COMMENT)


def coin_mesh():
    """A coin standing up to be seen from the front: a rim round a face with a raised star."""
    p = Painter()
    # A darker ring round a bright face, so the coin reads as a coin while it turns edge-on.
    rim, face, star = [0.82, 0.68, 0.36], [1.0, 1.0, 0.88], [1.0, 1.0, 1.0]
    p.cylinder((0, 0, 0), 0.4, 0.08, "z", rim, caps=rim, sides=16)
    for s in (-1, 1):
        ring = [(0.31 * math.cos(2 * math.pi * i / 16), 0.31 * math.sin(2 * math.pi * i / 16), s * 0.045)
                for i in range(16)]
        p.face(ring if s > 0 else list(reversed(ring)), face, (0, 0, s))
    for s in (-1, 1):
        z = s * 0.05
        points = []
        for i in range(10):
            r = 0.22 if i % 2 == 0 else 0.1
            a = math.pi / 2 + i * math.pi / 5
            points.append((r * math.cos(a), r * math.sin(a), z))
        for i in range(10):
            a, b = points[i], points[(i + 1) % 10]
            p.face([(0, 0, z), a, b] if s < 0 else [(0, 0, z), b, a], star, (0, 0, s))
    return p.obj("Coin", COMMENT)


def palettes():
    return sorted({SITES[s]["palette"] for s in SITES})

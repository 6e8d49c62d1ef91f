"""The teleport's portal: the trigger lane object of a teleport block with the gate it runs into,
and the picture of each site the gate shows.

The gate's first graphics child is the picture plane; when a teleport block is built the level
puts the target site's picture on its material ("_PortalThemeTex") and adds the wormhole the
teleport opens (the effect template WormholeCanvas). Undressed, the plane is plain white.
"""

import struct
import zlib

from catalog import LANE_WIDTH, MATERIAL_DIR, SITES
from prefabs import BOX, mesh, node, trigger_box, trigger_object

TRIGGER_TELEPORT = 6
PORTAL_WIDTH = LANE_WIDTH * 3
PORTAL_HEIGHT = 5.0
# Just past the trigger box, so the runner stops right in front of the picture.
PORTAL_Z = 1.5
POST = 0.4

PICTURE_SIZE = 64
PICTURE_FOLDER = "textures/portal images"
SHADER_KEY = f"{MATERIAL_DIR}/Portal.shader"
# The picture draws as it is, unshaded.
SHADER = {"name": "Unlit/Portal", "mainTexture": "_PortalThemeTex",
          "properties": {"_Color": [1, 1, 1, 1], "_PortalThemeTex": None}}
MATERIAL = {"shader": SHADER_KEY, "values": {"_Color": [1, 1, 1, 1]}}

# Sky, ground and building colours of each site's picture (the sites' own fog and palette).
PICTURE_COLOURS = {
    "MiniScene_MiniTown": ((150, 200, 245), (90, 160, 80), (190, 80, 60)),
    "MiniScene_SweetTown": ((250, 205, 225), (240, 150, 185), (150, 70, 130)),
    "MiniScene_FossilMuseum": ((220, 205, 180), (170, 140, 100), (120, 95, 70)),
    "MiniScene_YouLeYuan": ((245, 230, 190), (120, 190, 110), (70, 110, 200)),
    "MiniScene_Plante": ((180, 225, 200), (60, 140, 90), (40, 100, 55)),
}


def gate():
    half = PORTAL_WIDTH / 2
    return node("Graphics", children=[
        # The box's faces lay a picture on its side: turned a quarter, its top is up.
        mesh("Picture", BOX, "Portal", [0, PORTAL_HEIGHT / 2, PORTAL_Z], [PORTAL_HEIGHT, PORTAL_WIDTH, 0.05], rotation=[0, 0, 90]),
        mesh("PostLeft", BOX, "Token", [-half - POST / 2, PORTAL_HEIGHT / 2, PORTAL_Z], [POST, PORTAL_HEIGHT, POST]),
        mesh("PostRight", BOX, "Token", [half + POST / 2, PORTAL_HEIGHT / 2, PORTAL_Z], [POST, PORTAL_HEIGHT, POST]),
        mesh("Lintel", BOX, "Token", [0, PORTAL_HEIGHT + POST / 2, PORTAL_Z], [PORTAL_WIDTH + 2 * POST, POST, POST]),
    ])


def trigger_templates():
    """(asset index, template) of the teleport trigger."""
    box = trigger_box("Trigger_SiteChangeTeleport", PORTAL_WIDTH)
    root = trigger_object("Trigger_SiteChangeTeleport", box, 3, [gate()], {"LaneObjectGraphics": "Graphics"})
    return [(TRIGGER_TELEPORT, root)]


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def picture(site):
    """A view down the site's road: sky, houses either side of the road, the road to the horizon."""
    sky, ground, house = PICTURE_COLOURS[site]
    n = PICTURE_SIZE
    horizon = n * 0.55
    road = (120, 120, 128)
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            u = (x + 0.5) / n - 0.5
            if y < horizon:
                # Houses of the site stand along the horizon, a few steps high.
                step = int((x // 8) * 37 % 5)
                top = horizon - 6 - step * 3
                colour = house if y >= top and (x // 4) % 2 == 0 else tuple(min(255, c + int(30 * y / horizon)) for c in sky)
            else:
                depth = (y - horizon) / (n - horizon)
                colour = road if abs(u) < 0.06 + 0.4 * depth else ground
                if abs(u) < 0.01 + 0.02 * depth and int(depth * 12) % 2 == 0:
                    colour = (250, 250, 250)
            row.extend(colour)
        rows.append(row)
    return png(n, n, rows)


def files():
    """(content key, text or bytes) of the portal's shader, material and pictures."""
    out = [(SHADER_KEY, SHADER), (f"{MATERIAL_DIR}/Portal.mat", MATERIAL)]
    for site in SITES:
        out.append((f"{PICTURE_FOLDER}/{site}.png", picture(site)))
    return out

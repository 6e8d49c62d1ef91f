#!/usr/bin/env python3
"""Writes the menu's icons: 128 x 128 pictures with soft edges for the sprites the reward, shop and
count groups show (coins, crystals, chests, tokens, the shop's power-ups), the power-ups as
skills, the challenges' marks and the characters' portraits, open and locked.

    tools/sprites/generate.py              # into content/Sprites/ of this repository
    tools/sprites/generate.py --out DIR    # into DIR/Sprites/ (the content test compares)

Each icon keeps the main colour its flat stand-in had, so it still reads as the same thing on a
card; edit the drawings here and run the script again.
"""

import argparse
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SIZE = 128

# Palette shared by the drawings.
GOLD = (240, 214, 82)
GOLD_LIGHT = (255, 240, 150)
GOLD_DARK = (196, 146, 34)
GOLD_EDGE = (140, 96, 18)
CYAN = (120, 222, 236)
CYAN_LIGHT = (214, 250, 252)
CYAN_MID = (168, 238, 246)
CYAN_DARK = (60, 168, 200)
CYAN_EDGE = (30, 108, 146)
WHITE = (255, 255, 255)
INK = (40, 34, 58)


# --- Shapes as signed distances in pixels (negative inside) -------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry):
    # Close enough to the true distance for shapes this round.
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)
    return d, (cx - rx, cy - ry, cx + rx, cy + ry)


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d, (cx - hw, cy - hh, cx + hw, cy + hh)


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return d, (min(xs), min(ys), max(xs), max(ys))


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1.0)))
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def grow(shape, by):
    d, (x0, y0, x1, y1) = shape
    return (lambda x, y: d(x, y) - by), (x0 - by, y0 - by, x1 + by, y1 + by)


def ring(shape, width):
    d, bounds = shape
    return (lambda x, y: abs(d(x, y)) - width / 2.0), grow((d, bounds), width / 2.0)[1]


def cut(shape, away):
    d, bounds = shape
    e = away[0]
    return (lambda x, y: max(d(x, y), -e(x, y))), bounds


def clip(shape, within):
    d, bounds = shape
    e = within[0]
    return (lambda x, y: max(d(x, y), e(x, y))), bounds


def union(*shapes):
    ds = [s[0] for s in shapes]
    x0 = min(s[1][0] for s in shapes)
    y0 = min(s[1][1] for s in shapes)
    x1 = max(s[1][2] for s in shapes)
    y1 = max(s[1][3] for s in shapes)
    return (lambda x, y: min(d(x, y) for d in ds)), (x0, y0, x1, y1)


def star(cx, cy, outer, inner, points=5, turn=0.0):
    corners = []
    for i in range(points * 2):
        a = turn + math.pi * i / points - math.pi / 2
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


# --- Painting -----------------------------------------------------------------------------------

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


def radial(inner, outer, cx, cy, r):
    return lambda x, y: mix(inner, outer, math.hypot(x - cx, y - cy) / r)


class Canvas:
    """Straight RGBA floats, painted back to front with the over operator."""

    def __init__(self, size=SIZE, height=None):
        # `size` is the width; a banner is wider than it is tall.
        self.size = size
        self.height = size if height is None else height
        self.rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * self.height)]
        # Drawings are made for the whole picture; a smaller one goes in at scale s, offset (ox, oy).
        self.s, self.ox, self.oy = 1.0, 0.0, 0.0

    def inset(self, s, ox, oy):
        self.s, self.ox, self.oy = s, ox, oy

    def fill(self, shape, colour, opacity=1.0):
        d, (x0, y0, x1, y1) = shape
        s, ox, oy = self.s, self.ox, self.oy
        x0, y0, x1, y1 = x0 * s + ox, y0 * s + oy, x1 * s + ox, y1 * s + oy
        paint = colour if callable(colour) else (lambda x, y, c=colour: c)
        for py in range(max(0, int(y0) - 2), min(self.height, int(math.ceil(y1)) + 2)):
            for px in range(max(0, int(x0) - 2), min(self.size, int(math.ceil(x1)) + 2)):
                x, y = (px + 0.5 - ox) / s, (py + 0.5 - oy) / s
                # One pixel of soft edge, centred on the outline.
                a = max(0.0, min(1.0, 0.5 - d(x, y) * s)) * opacity
                if a <= 0.0:
                    continue
                c = paint(x, y)
                dst = self.rgba[py * self.size + px]
                out = a + dst[3] * (1.0 - a)
                for i in range(3):
                    dst[i] = (c[i] * a + dst[i] * dst[3] * (1.0 - a)) / out
                dst[3] = out

    def outlined(self, shape, colour, edge, width=4.0):
        self.fill(grow(shape, width), edge)
        self.fill(shape, colour)

    def png(self):
        rows = []
        for y in range(self.height):
            row = bytearray(b"\x00")
            for x in range(self.size):
                r, g, b, a = self.rgba[y * self.size + x]
                row += bytes((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
            rows.append(bytes(row))
        return png_bytes(self.size, self.height, b"".join(rows))


def png_bytes(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shade(c, k):
    """c made darker (k < 1) or lighter towards white (k > 1)."""
    if k <= 1.0:
        return tuple(v * k for v in c)
    return mix(c, WHITE, k - 1.0)


# --- Pieces the icons share ---------------------------------------------------------------------

def coin_face(cv, cx, cy, r):
    """A gold coin seen from the front: rim, face, a star mark and a gleam."""
    cv.fill(circle(cx, cy, r + 3), GOLD_EDGE)
    cv.fill(circle(cx, cy, r), vertical(GOLD_LIGHT, GOLD_DARK, cy - r, cy + r))
    cv.fill(circle(cx, cy, r * 0.78), vertical(GOLD, shade(GOLD, 0.92), cy - r, cy + r))
    cv.fill(ring(circle(cx, cy, r * 0.78), max(1.5, r * 0.05)), GOLD_DARK)
    cv.fill(star(cx, cy, r * 0.48, r * 0.2), GOLD_DARK)
    cv.fill(star(cx - r * 0.03, cy - r * 0.04, r * 0.4, r * 0.16), GOLD_LIGHT)
    cv.fill(clip(ring(circle(cx, cy, r * 0.9), r * 0.07), circle(cx - r, cy - r, r * 1.05)), WHITE, 0.7)


def coin_side(cv, cx, cy, rx, ry, thick):
    """A gold coin lying flat, seen from a little above."""
    cv.fill(union(ellipse(cx, cy + thick, rx + 2.5, ry + 2.5), box(cx, cy + thick / 2, rx + 2.5, thick / 2),
                  ellipse(cx, cy, rx + 2.5, ry + 2.5)), GOLD_EDGE)
    cv.fill(union(ellipse(cx, cy + thick, rx, ry), box(cx, cy + thick / 2, rx, thick / 2)), GOLD_DARK)
    cv.fill(ellipse(cx, cy, rx, ry), vertical(GOLD_LIGHT, GOLD, cy - ry, cy + ry))
    cv.fill(ring(ellipse(cx, cy, rx * 0.72, ry * 0.72), 1.8), GOLD_DARK)


def gem(cv, cx, cy, w, h, light=CYAN_LIGHT, mid=CYAN_MID, base=CYAN, dark=CYAN_DARK, edge=CYAN_EDGE):
    """A cut gem from the front: a flat table, a crown of facets and a pointed pavilion."""
    top = cy - h * 0.42
    girdle = cy - h * 0.1
    tip = cy + h * 0.58
    hw = w / 2
    t = hw * 0.45
    outline = polygon([(cx - t, top), (cx + t, top), (cx + hw, girdle), (cx, tip), (cx - hw, girdle)])
    cv.fill(grow(outline, 4), edge)
    # Crown facets, left to right, lit from the top left.
    cv.fill(polygon([(cx - t, top), (cx - hw, girdle), (cx - hw * 0.45, girdle)]), mid)
    cv.fill(polygon([(cx - t, top), (cx + t, top), (cx + hw * 0.45, girdle), (cx - hw * 0.45, girdle)]), light)
    cv.fill(polygon([(cx + t, top), (cx + hw, girdle), (cx + hw * 0.45, girdle)]), base)
    # Pavilion facets.
    cv.fill(polygon([(cx - hw, girdle), (cx - hw * 0.45, girdle), (cx, tip)]), base)
    cv.fill(polygon([(cx - hw * 0.45, girdle), (cx + hw * 0.45, girdle), (cx, tip)]), mid)
    cv.fill(polygon([(cx + hw * 0.45, girdle), (cx + hw, girdle), (cx, tip)]), dark)
    # Facet lines and a gleam.
    for a, b in (((cx - hw, girdle), (cx + hw, girdle)), ((cx - hw * 0.45, girdle), (cx, tip)),
                 ((cx + hw * 0.45, girdle), (cx, tip)), ((cx - t, top), (cx - hw * 0.45, girdle)),
                 ((cx + t, top), (cx + hw * 0.45, girdle))):
        cv.fill(capsule(a[0], a[1], b[0], b[1], max(0.6, w * 0.012)), edge, 0.55)
    cv.fill(star(cx - hw * 0.3, top + h * 0.14, w * 0.09, w * 0.025, 4), WHITE)


def token(cv, colour, mark):
    """A round token in `colour` with a raised rim and a white mark drawn by `mark(cv)`."""
    c = 64
    cv.fill(circle(c, c + 3, 58), shade(colour, 0.45))
    cv.fill(circle(c, c, 58), shade(colour, 0.6))
    cv.fill(circle(c, c, 54), vertical(shade(colour, 1.25), shade(colour, 0.8), 10, 118))
    cv.fill(circle(c, c, 44), vertical(shade(colour, 0.9), colour, 20, 108))
    mark(cv)
    cv.fill(clip(ring(circle(c, c, 50), 4), circle(20, 20, 58)), WHITE, 0.45)


def badge(cv, colour):
    """The round backing of a shop item, in its colour."""
    cv.fill(circle(64, 64, 60), shade(colour, 0.55))
    cv.fill(circle(64, 64, 56), radial(shade(colour, 1.3), colour, 50, 46, 70))


def chest(cv, colour):
    """A closed treasure chest of `colour` with gold bands and a lock."""
    edge = shade(colour, 0.35)
    body = box(64, 84, 52, 28, 6)
    lid = union(box(64, 50, 52, 10, 4), ellipse(64, 44, 52, 22))
    lid = clip(lid, box(64, 40, 52, 20))
    cv.fill(grow(union(body, lid), 4), edge)
    cv.fill(body, vertical(colour, shade(colour, 0.7), 56, 112))
    cv.fill(lid, vertical(shade(colour, 1.3), colour, 22, 60))
    cv.fill(box(64, 60, 52, 3), edge)
    for bx in (28, 100):
        cv.fill(clip(box(bx, 70, 7, 50), union(body, lid)), vertical(GOLD_LIGHT, GOLD_DARK, 20, 112))
    cv.fill(box(64, 110, 52, 3, 2), GOLD_DARK)
    cv.outlined(box(64, 66, 12, 14, 3), vertical(GOLD_LIGHT, GOLD_DARK, 52, 80), GOLD_EDGE, 2.5)
    cv.fill(union(circle(64, 63, 3.5), box(64, 69, 1.8, 5)), INK)
    cv.fill(clip(ring(ellipse(64, 44, 46, 17), 3), box(40, 34, 22, 10)), WHITE, 0.4)


def bolt(cx, cy, s):
    return polygon([(cx + 0.10 * s, cy - 0.50 * s), (cx - 0.32 * s, cy + 0.08 * s), (cx - 0.02 * s, cy + 0.08 * s),
                    (cx - 0.14 * s, cy + 0.50 * s), (cx + 0.32 * s, cy - 0.10 * s), (cx + 0.02 * s, cy - 0.10 * s)])


# --- The icons ----------------------------------------------------------------------------------

def icon_coin(cv):
    coin_face(cv, 64, 64, 54)


def icon_coins_pile(cv):
    for i in range(5):
        coin_side(cv, 40, 106 - i * 12, 28, 11, 8)
    for i in range(3):
        coin_side(cv, 88, 106 - i * 12, 28, 11, 8)
    coin_face(cv, 64, 52, 30)


def icon_coins_bag(cv):
    colour = (95, 115, 163)
    edge = shade(colour, 0.4)
    sack = union(ellipse(64, 84, 50, 40), polygon([(44, 40), (84, 40), (104, 80), (24, 80)]))
    neck = polygon([(40, 16), (52, 30), (76, 30), (88, 16), (76, 40), (52, 40)])
    cv.fill(grow(union(sack, neck), 4), edge)
    cv.fill(sack, radial(shade(colour, 1.35), colour, 50, 70, 60))
    cv.fill(neck, vertical(shade(colour, 1.3), colour, 16, 40))
    cv.fill(box(64, 40, 22, 5, 3), GOLD_DARK)
    cv.fill(box(64, 39, 20, 2.5, 1.5), GOLD_LIGHT)
    coin_face(cv, 64, 84, 22)
    coin_side(cv, 104, 112, 16, 6, 5)
    coin_side(cv, 22, 114, 14, 5, 4)


def icon_crystal(cv):
    gem(cv, 64, 64, 112, 104)


def icon_crystals_pile(cv):
    heap = (100, 84, 105)
    cv.outlined(ellipse(64, 108, 58, 16), vertical(shade(heap, 1.3), heap, 92, 124), shade(heap, 0.5), 3)
    gem(cv, 34, 70, 54, 54)
    gem(cv, 96, 72, 52, 52)
    gem(cv, 64, 64, 74, 76)


def icon_energy(cv):
    colour = (120, 64, 118)
    badge(cv, colour)
    shape = bolt(64, 64, 96)
    cv.fill(grow(shape, 5), shade(colour, 0.4))
    cv.fill(shape, vertical(GOLD_LIGHT, GOLD, 16, 112))
    cv.fill(clip(grow(shape, -5), box(50, 40, 24, 24)), WHITE, 0.5)


def icon_magnet(cv):
    colour = (184, 82, 232)
    edge = shade(colour, 0.4)
    arc = cut(clip(circle(64, 60, 50), box(64, 35, 60, 25)), circle(64, 60, 22))
    legs = union(box(28, 84, 14, 24), box(100, 84, 14, 24))
    body = union(arc, legs)
    cv.fill(grow(body, 4), edge)
    cv.fill(body, vertical(shade(colour, 1.3), shade(colour, 0.85), 10, 108))
    for lx in (28, 100):
        cv.fill(box(lx, 102, 14, 6), vertical(WHITE, (196, 200, 214), 96, 108))
        cv.fill(box(lx, 95, 14, 1.5), edge)
    cv.fill(clip(ring(circle(64, 60, 38), 5), box(40, 36, 26, 26)), WHITE, 0.45)


def icon_double_coins(cv):
    colour = (200, 103, 133)
    badge(cv, colour)
    coin_face(cv, 50, 72, 30)
    coin_face(cv, 78, 56, 30)


def icon_pogostick(cv):
    colour = (71, 167, 127)
    edge = shade(colour, 0.4)
    cv.outlined(capsule(64, 18, 64, 110, 6), vertical(shade(colour, 1.3), colour, 18, 110), edge, 3)
    cv.outlined(capsule(34, 22, 94, 22, 7), vertical(shade(colour, 1.2), shade(colour, 0.8), 15, 29), edge, 3)
    for gx in (30, 98):
        cv.fill(capsule(gx - 6, 22, gx + 6, 22, 8), INK)
    cv.outlined(capsule(40, 78, 88, 78, 5), (200, 204, 216), edge, 3)
    for i in range(4):
        y = 86 + i * 6
        cv.fill(capsule(54, y, 74, y + 4, 2.5), (220, 224, 234))
    cv.outlined(capsule(64, 110, 64, 116, 8), INK, edge, 2)


def icon_brooster(cv):
    colour = (67, 119, 201)
    edge = shade(colour, 0.4)
    flame = polygon([(50, 92), (78, 92), (72, 110), (64, 124), (56, 110)])
    cv.fill(flame, vertical((255, 230, 120), (240, 90, 40), 92, 124))
    body = union(ellipse(64, 56, 24, 48), box(64, 80, 20, 12))
    body = clip(body, box(64, 52, 30, 42))
    fins = union(polygon([(42, 66), (22, 96), (44, 92)]), polygon([(86, 66), (106, 96), (84, 92)]))
    cv.fill(grow(union(body, fins), 4), edge)
    cv.fill(fins, vertical(shade(colour, 0.9), shade(colour, 0.6), 66, 96))
    cv.fill(body, vertical(shade(colour, 1.35), colour, 10, 94))
    cv.fill(clip(ellipse(64, 56, 24, 48), box(64, 18, 30, 10)), (236, 86, 86))
    cv.outlined(circle(64, 50, 10), (186, 232, 255), edge, 3)
    cv.fill(box(64, 90, 22, 3), edge)


def icon_super_powers(cv):
    colour = (227, 221, 86)
    edge = shade(colour, 0.45)
    cv.fill(star(64, 64, 62, 40, 10), shade(colour, 1.5), 0.4)
    shape = star(64, 66, 48, 22)
    cv.fill(grow(shape, 4), edge)
    cv.fill(shape, vertical(shade(colour, 1.35), shade(colour, 0.85), 18, 110))
    cv.fill(bolt(64, 68, 42), WHITE)


def icon_no_ads(cv):
    colour = (107, 64, 249)
    edge = shade(colour, 0.4)
    screen = box(64, 64, 50, 36, 10)
    cv.fill(grow(screen, 4), edge)
    cv.fill(screen, vertical(shade(colour, 1.3), colour, 28, 100))
    # "AD" in blocky strokes.
    for a, b in (((34, 84), (44, 46)), ((44, 46), (54, 84)), ((38, 72), (50, 72)),
                 ((66, 46), (66, 84)), ((66, 46), (76, 50)), ((76, 50), (82, 60)),
                 ((82, 60), (82, 70)), ((82, 70), (76, 80)), ((76, 80), (66, 84))):
        cv.fill(capsule(a[0], a[1], b[0], b[1], 4), WHITE)
    red = (232, 56, 64)
    cv.fill(ring(circle(64, 64, 48), 14), shade(red, 0.55))
    cv.fill(ring(circle(64, 64, 48), 10), red)
    cv.fill(clip(capsule(30, 30, 98, 98, 6), circle(64, 64, 48)), red)


def icon_token_power_up(cv):
    colour = (199, 81, 103)

    def mark(c):
        arrow = polygon([(64, 24), (96, 58), (76, 58), (76, 100), (52, 100), (52, 58), (32, 58)])
        c.fill(grow(arrow, 3), shade(colour, 0.45))
        c.fill(arrow, WHITE)
    token(cv, colour, mark)


def icon_token_character(cv):
    colour = (72, 76, 172)

    def mark(c):
        figure = union(circle(64, 46, 16), clip(ellipse(64, 100, 34, 34), box(64, 84, 40, 18)))
        c.fill(grow(figure, 3), shade(colour, 0.45))
        c.fill(figure, WHITE)
    token(cv, colour, mark)


def icon_token_event(cv):
    colour = (159, 151, 118)

    def mark(c):
        shape = star(64, 66, 36, 15)
        c.fill(grow(shape, 3), shade(colour, 0.45))
        c.fill(shape, WHITE)
    token(cv, colour, mark)


def icon_chest_best(cv):
    chest(cv, (72, 93, 200))


def icon_chest_good(cv):
    chest(cv, (101, 76, 237))


# The characters' suit colours (as their models wear them) and the backing their portraits had.
ROLES = {
    "Yolvar": ((51, 115, 242), (80, 158, 254)),
    "Roduredo": ((230, 64, 51), (74, 90, 136)),
    "DiroVude": ((64, 191, 77), (110, 139, 176)),
    "ZuzirOreRo": ((242, 153, 38), (159, 85, 138)),
    "RudiVe": ((153, 77, 217), (115, 101, 68)),
}
LOCKED = {
    "Yolvar": (111, 123, 146),
    "Roduredo": (120, 236, 67),
    "DiroVude": (80, 84, 118),
    "ZuzirOreRo": (234, 98, 76),
    "RudiVe": (88, 148, 237),
}
SKIN = (245, 204, 166)


def portrait(cv, backing, suit, skin, hair):
    """A character's head and shoulders on a round backing."""
    disc = circle(64, 64, 58)
    cv.fill(grow(disc, 3), shade(backing, 0.45))
    cv.fill(disc, radial(shade(backing, 1.3), backing, 50, 44, 70))
    body = clip(ellipse(64, 118, 44, 36), disc)
    cv.fill(grow(body, 3), shade(suit, 0.45))
    cv.fill(body, vertical(shade(suit, 1.2), shade(suit, 0.8), 84, 122))
    cv.outlined(circle(64, 56, 24), skin, shade(skin, 0.5), 3)
    cv.fill(clip(circle(64, 50, 26), box(64, 38, 30, 12)), hair)


def role_icon(role):
    suit, backing = ROLES[role]
    return lambda cv: portrait(cv, backing, suit, SKIN, shade(suit, 0.55))


def locked_role_icon(role):
    backing = LOCKED[role]

    def draw(cv):
        portrait(cv, backing, shade(backing, 0.4), shade(backing, 0.55), shade(backing, 0.3))
        shackle = clip(ring(circle(96, 86, 11), 5), box(96, 80, 16, 10))
        cv.fill(grow(shackle, 2), INK)
        cv.fill(shackle, (200, 204, 216))
        cv.outlined(box(96, 100, 16, 13, 3), vertical(GOLD_LIGHT, GOLD_DARK, 87, 113), GOLD_EDGE, 2.5)
        cv.fill(union(circle(96, 98, 3), box(96, 103, 1.5, 4)), INK)
    return draw


def skill_tile(colour, drawing):
    """A power-up as a skill: its shop drawing, a little smaller, on a rounded tile of `colour`."""
    def draw(cv):
        tile = box(64, 64, 60, 60, 18)
        cv.fill(grow(tile, 2), shade(colour, 0.4))
        cv.fill(tile, vertical(shade(colour, 1.3), shade(colour, 0.85), 4, 124))
        cv.fill(clip(ring(box(64, 64, 54, 54, 14), 3), box(40, 40, 30, 30)), WHITE, 0.4)
        cv.inset(0.72, 18, 18)
        drawing(cv)
        cv.inset(1.0, 0, 0)
    return draw


def trophy(cv):
    cup = union(clip(circle(64, 40, 36), box(64, 52, 40, 24)), box(64, 34, 36, 18))
    handles = union(ring(circle(28, 46, 14), 7), ring(circle(100, 46, 14), 7))
    stem = union(box(64, 84, 7, 12), box(64, 102, 26, 8, 3), box(64, 114, 34, 6, 2))
    whole = union(cup, handles, stem)
    cv.fill(grow(whole, 4), GOLD_EDGE)
    cv.fill(handles, GOLD_DARK)
    cv.fill(stem, vertical(GOLD, GOLD_DARK, 72, 120))
    cv.fill(cup, vertical(GOLD_LIGHT, GOLD_DARK, 16, 76))
    cv.fill(star(64, 44, 16, 7), GOLD_DARK)
    cv.fill(clip(ring(circle(64, 40, 28), 4), box(44, 30, 14, 24)), WHITE, 0.5)


def level_icon(colour, drawing):
    """A challenge: its mark on a round backing of `colour`."""
    def draw(cv):
        badge(cv, colour)
        cv.inset(0.7, 19, 19)
        drawing(cv)
        cv.inset(1.0, 0, 0)
    return draw


def chase(cv):
    for i, cx in enumerate((44, 76)):
        arrow = polygon([(cx - 30, 28), (cx - 2, 28), (cx + 34, 64), (cx - 2, 100), (cx - 30, 100), (cx + 6, 64)])
        cv.fill(grow(arrow, 4), INK)
        cv.fill(arrow, vertical(WHITE, (210, 214, 226), 28, 100) if i else (255, 150, 150))


def star_power(cv):
    shape = star(64, 66, 60, 26)
    cv.fill(grow(shape, 4), GOLD_EDGE)
    cv.fill(shape, vertical(GOLD_LIGHT, GOLD, 6, 120))
    cv.fill(bolt(64, 68, 50), WHITE)


def plot_fragments(cv):
    paper = (244, 232, 200)
    for piece in (polygon([(14, 20), (60, 14), (56, 58), (30, 66), (10, 54)]),
                  polygon([(70, 16), (116, 24), (112, 62), (64, 58)]),
                  polygon([(18, 76), (58, 70), (62, 114), (22, 110)]),
                  polygon([(70, 70), (114, 74), (110, 116), (74, 108)])):
        cv.fill(grow(piece, 4), INK)
        cv.fill(piece, vertical(paper, shade(paper, 0.85), 10, 118))
    for y in (34, 44, 90, 100):
        cv.fill(capsule(24, y, 48, y - 2, 2), shade(paper, 0.55))
        cv.fill(capsule(80, y - 2, 104, y, 2), shade(paper, 0.55))


def double_mode(cv):
    for cx, cy, c in ((48, 60, (236, 86, 86)), (80, 68, (86, 156, 236))):
        figure = union(circle(cx, cy - 26, 14), clip(ellipse(cx, cy + 30, 26, 30), box(cx, cy + 20, 30, 20)))
        cv.fill(grow(figure, 4), INK)
        cv.fill(figure, c)


def mountain(cv):
    peaks = polygon([(6, 110), (44, 34), (66, 70), (84, 48), (122, 110)])
    cv.fill(grow(peaks, 4), INK)
    cv.fill(peaks, vertical(WHITE, (150, 160, 176), 34, 110))
    cv.fill(polygon([(44, 34), (56, 58), (46, 52), (36, 58)]), WHITE)
    cv.fill(capsule(44, 34, 44, 6, 2.5), INK)
    cv.fill(polygon([(46, 6), (70, 12), (46, 20)]), (236, 86, 86))


# The sprite file under Sprites/ and its drawing.
ICONS = {
    "Icon_Coin.png": icon_coin,
    "Icon_Coins_Pile.png": icon_coins_pile,
    "Icon_Coins_Bag.png": icon_coins_bag,
    "Icon_Crystal.png": icon_crystal,
    "Icon_Crystals_Pile.png": icon_crystals_pile,
    "Icon_Energy.png": icon_energy,
    "Icon_Magnet.png": icon_magnet,
    "Icon_DoubleCoins.png": icon_double_coins,
    "Icon_Pogostick.png": icon_pogostick,
    "Icon_Brooster.png": icon_brooster,
    "Icon_SuperPowers.png": icon_super_powers,
    "Icon_NoAds.png": icon_no_ads,
    "Token_PowerUp.png": icon_token_power_up,
    "Token_Character.png": icon_token_character,
    "Token_Event.png": icon_token_event,
    "Chest_Best_Closed.png": icon_chest_best,
    "Chest_Good_Closed.png": icon_chest_good,
}
ICONS.update({
    "Mini_Skill_Magnet.png": skill_tile((234, 112, 238), icon_magnet),
    "Mini_Skill_DoubleCoins.png": skill_tile((105, 99, 92), lambda cv: (coin_face(cv, 50, 72, 30), coin_face(cv, 78, 56, 30))),
    "Mini_Skill_Pogostick.png": skill_tile((114, 232, 94), icon_pogostick),
    "Mini_Skill_Brooster.png": skill_tile((244, 78, 82), icon_brooster),
    "Challenge_Icon_01.png": level_icon((198, 118, 118), chase),
    "Challenge_Icon_02.png": level_icon((104, 170, 77), trophy),
    "Challenge_Icon_03.png": level_icon((77, 123, 99), star_power),
    "Challenge_Icon_04.png": level_icon((70, 98, 86), plot_fragments),
    "Challenge_Icon_05.png": level_icon((99, 218, 73), double_mode),
    "Challenge_Icon_06.png": level_icon((102, 69, 126), mountain),
})
for _role in ROLES:
    ICONS["Mini_" + _role + ".png"] = role_icon(_role)
    ICONS["Mini_" + _role + "_Locked.png"] = locked_role_icon(_role)


def files():
    for name, draw in ICONS.items():
        cv = Canvas()
        draw(cv)
        yield "Sprites/" + name, cv.png()
    # The screens' own pictures (stars, buttons, skills, site banners, their small marks) live beside this file.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import screens
    import widgets
    yield from screens.files()
    yield from widgets.files()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "content"))
    args = parser.parse_args(argv)
    for key, data in files():
        path = os.path.join(args.out, key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", key)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

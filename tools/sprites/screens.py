"""The screens' own pictures, drawn with the shapes of generate.py: the stars lit and unlit, the
pause button, the cards' panels, the characters' skills and one banner per site for the map and the
loading screen. generate.py writes them with its icons; run it, not this file.
"""

import math

from generate import (GOLD, GOLD_DARK, GOLD_EDGE, GOLD_LIGHT, INK, ROLES, WHITE, Canvas, bolt, box,
                      capsule, circle, clip, ellipse, grow, mix, polygon, radial, ring, shade, skill_tile,
                      star, union, vertical)

BANNER_W, BANNER_H = 800, 320


# --- Stars, buttons, panels ---------------------------------------------------------------------

def star_lit(cv):
    shape = star(64, 68, 60, 27)
    cv.fill(grow(shape, 5), GOLD_EDGE)
    cv.fill(shape, vertical(GOLD_LIGHT, GOLD_DARK, 8, 120))
    cv.fill(star(64, 70, 34, 15), GOLD, 0.6)
    # The gleam stays in the upper arms, clear of the middle.
    cv.fill(clip(star(64, 68, 48, 21), box(40, 36, 28, 18)), WHITE, 0.55)


def star_unlit(cv):
    shape = star(64, 68, 60, 27)
    slate = (92, 98, 120)
    cv.fill(grow(shape, 5), (36, 38, 52))
    cv.fill(shape, vertical(shade(slate, 1.1), shade(slate, 0.7), 8, 120))
    cv.fill(star(64, 70, 40, 18), shade(slate, 0.55))


def pause(cv):
    button = circle(64, 64, 58)
    blue = (70, 140, 236)
    cv.fill(grow(button, 4), shade(blue, 0.4))
    cv.fill(button, radial(shade(blue, 1.35), blue, 50, 40, 80))
    cv.fill(clip(ring(circle(64, 64, 50), 4), box(40, 36, 30, 26)), WHITE, 0.45)
    bars = union(box(48, 64, 10, 30, 4), box(80, 64, 10, 30, 4))
    cv.fill(grow(bars, 3), shade(blue, 0.35))
    cv.fill(bars, WHITE)


def round_button(colour, mark):
    """A round button of `colour` with a white mark, as the panels' small buttons show."""
    def draw(cv):
        button = circle(64, 64, 58)
        cv.fill(grow(button, 4), shade(colour, 0.4))
        cv.fill(button, radial(shade(colour, 1.35), colour, 50, 40, 80))
        cv.fill(clip(ring(circle(64, 64, 50), 4), box(40, 36, 30, 26)), WHITE, 0.45)
        shape = mark()
        cv.fill(grow(shape, 3), shade(colour, 0.35))
        cv.fill(shape, WHITE)
    return draw


def gear():
    teeth = [box(64, 64, 9, 44, 3)]
    for k in range(1, 4):
        a = k * math.pi / 4
        c, s_ = math.cos(a), math.sin(a)
        teeth.append(polygon([(64 + c * x - s_ * y, 64 + s_ * x + c * y) for x, y in ((-9, -44), (9, -44), (9, 44), (-9, 44))]))
    body = union(circle(64, 64, 32), *teeth)
    return (lambda x, y, d=body[0]: max(d(x, y), -(math.hypot(x - 64, y - 64) - 13))), body[1]


BUTTON_MARKS = {
    "Icon_Play.png": ((80, 190, 100), lambda: polygon([(48, 32), (96, 64), (48, 96)])),
    "Icon_Home.png": ((70, 140, 236), lambda: union(polygon([(26, 62), (64, 28), (102, 62)]), box(64, 78, 26, 22, 3))),
    "Icon_Close.png": ((226, 80, 80), lambda: union(capsule(42, 42, 86, 86, 9), capsule(86, 42, 42, 86, 9))),
    "Icon_Cross.png": ((226, 80, 80), lambda: union(capsule(42, 42, 86, 86, 9), capsule(86, 42, 42, 86, 9))),
    "Icon_Back.png": ((70, 140, 236), lambda: union(capsule(44, 64, 92, 64, 9), capsule(44, 64, 66, 40, 9), capsule(44, 64, 66, 88, 9))),
    "Icon_Plus.png": ((80, 190, 100), lambda: union(capsule(64, 34, 64, 94, 10), capsule(34, 64, 94, 64, 10))),
    "Icon_Minus.png": ((226, 80, 80), lambda: capsule(34, 64, 94, 64, 10)),
    "Icon_Check.png": ((80, 190, 100), lambda: union(capsule(36, 66, 56, 86, 9), capsule(56, 86, 94, 44, 9))),
    "Icon_Settings.png": ((120, 128, 150), gear),
    "Icon_Heart.png": ((226, 80, 110), lambda: union(circle(50, 56, 18), circle(78, 56, 18), polygon([(33, 62), (95, 62), (64, 96)]))),
}


def panel(colour):
    def draw(cv):
        card = box(64, 64, 60, 60, 16)
        cv.fill(grow(card, 3), shade(colour, 0.45))
        cv.fill(card, vertical(shade(colour, 1.25), colour, 4, 124))
        cv.fill(clip(ring(box(64, 64, 52, 52, 12), 3), box(64, 20, 60, 12)), WHITE, 0.5)
    return draw


# --- The characters' skills: a mark per slot on a tile of the character's suit colour ----------

def mark_dash(cv):
    shape = bolt(64, 64, 100)
    cv.fill(grow(shape, 4), INK)
    cv.fill(shape, vertical(GOLD_LIGHT, GOLD, 14, 114))


def mark_shield(cv):
    shape = polygon([(64, 12), (110, 28), (104, 76), (64, 118), (24, 76), (18, 28)])
    cv.fill(grow(shape, 4), INK)
    cv.fill(shape, vertical((214, 250, 252), (60, 168, 200), 12, 118))
    cv.fill(polygon([(64, 26), (96, 38), (92, 72), (64, 102)]), WHITE, 0.45)


def mark_jump(cv):
    for y in (30, 66):
        chevron = polygon([(20, y + 36), (64, y - 8), (108, y + 36), (88, y + 48), (64, y + 24), (40, y + 48)])
        cv.fill(grow(chevron, 4), INK)
        cv.fill(chevron, WHITE)


def mark_heart(cv):
    shape = union(circle(44, 50, 28), circle(84, 50, 28), polygon([(18, 60), (110, 60), (64, 114)]))
    cv.fill(grow(shape, 4), INK)
    cv.fill(shape, vertical((255, 140, 150), (214, 48, 72), 22, 114))
    cv.fill(circle(40, 44, 9), WHITE, 0.6)


SKILL_MARKS = (mark_dash, mark_shield, mark_jump, mark_heart)


# --- Site banners: a street's skyline in the site's colours ------------------------------------

def window_grid(cv, x0, y0, x1, y1, lit, dark, step=22):
    y = y0 + 14
    row = 0
    while y + 10 < y1:
        x = x0 + 12
        col = 0
        while x + 10 < x1:
            cv.fill(box(x + 5, y + 6, 5, 6, 1.5), lit if (row * 3 + col) % 4 else dark)
            x += step
            col += 1
        y += step + 4
        row += 1


def street(cv, ground, road):
    h = BANNER_H
    cv.fill(box(BANNER_W / 2, h - 34, BANNER_W / 2 + 4, 36), ground)
    cv.fill(box(BANNER_W / 2, h - 20, BANNER_W / 2 + 4, 22), road)
    for x in range(20, BANNER_W, 80):
        cv.fill(box(x + 20, h - 20, 20, 3, 2), WHITE, 0.85)


def house(cv, x, w, h, wall, roof):
    base = BANNER_H - 68
    cv.outlined(box(x + w / 2, base - h / 2, w / 2, h / 2), wall, shade(wall, 0.55), 3)
    cv.outlined(polygon([(x - 10, base - h), (x + w / 2, base - h - w * 0.5), (x + w + 10, base - h)]),
                roof, shade(roof, 0.5), 3)
    window_grid(cv, x, base - h, x + w, base - 30, (255, 236, 150), shade(wall, 0.7))
    cv.fill(box(x + w / 2, base - 14, 9, 14, 2), shade(roof, 0.6))


def tower(cv, x, w, h, wall, lit):
    base = BANNER_H - 68
    cv.outlined(box(x + w / 2, base - h / 2, w / 2, h / 2, 4), vertical(shade(wall, 1.15), wall, base - h, base),
                shade(wall, 0.5), 3)
    window_grid(cv, x, base - h, x + w, base - 8, lit, shade(wall, 0.7))


def sky(cv, top, bottom):
    cv.fill(box(BANNER_W / 2, BANNER_H / 2, BANNER_W / 2 + 2, BANNER_H / 2 + 2), vertical(top, bottom, 0, BANNER_H))


def clouds(cv, spots, colour=WHITE):
    for cx, cy, r in spots:
        cv.fill(union(circle(cx, cy, r), circle(cx + r, cy + r * 0.3, r * 0.8), circle(cx - r, cy + r * 0.35, r * 0.7),
                      box(cx, cy + r * 0.6, r * 1.6, r * 0.4, r * 0.4)), colour, 0.9)


def site_mini_town(cv):
    sky(cv, (96, 170, 250), (206, 234, 255))
    cv.fill(circle(690, 70, 40), (255, 236, 140))
    clouds(cv, ((150, 60, 26), (430, 44, 20), (600, 110, 18)))
    for x, w, h, wall, roof in ((30, 110, 110, (250, 226, 190), (220, 78, 64)), (170, 90, 150, (180, 214, 250), (70, 110, 200)),
                                (300, 120, 90, (255, 246, 220), (90, 170, 90)), (450, 100, 130, (250, 200, 170), (200, 90, 60)),
                                (590, 80, 100, (230, 236, 246), (220, 78, 64)), (700, 90, 140, (250, 226, 190), (110, 90, 170))):
        house(cv, x, w, h, wall, roof)
    street(cv, (110, 190, 90), (70, 74, 90))


def site_sweet_town(cv):
    sky(cv, (255, 150, 200), (255, 226, 240))
    clouds(cv, ((120, 70, 24), (520, 50, 22), (700, 100, 16)), (255, 246, 250))
    for x, w, h, wall, roof in ((20, 100, 120, (255, 214, 230), (240, 90, 150)), (300, 110, 100, (210, 240, 255), (150, 110, 230)),
                                (560, 100, 140, (255, 240, 200), (240, 120, 90))):
        house(cv, x, w, h, wall, roof)
    base = BANNER_H - 68
    # Lollipops and a cake tower between the houses.
    for x, h, c in ((170, 150, (255, 110, 160)), (245, 110, (120, 200, 255)), (470, 160, (255, 200, 90)), (720, 130, (180, 120, 240))):
        cv.fill(capsule(x, base, x, base - h, 5), WHITE)
        cv.outlined(circle(x, base - h, 32), radial(shade(c, 1.4), c, x - 10, base - h - 10, 40), shade(c, 0.5), 3)
        cv.fill(ring(circle(x, base - h, 18), 5), WHITE, 0.7)
    for i, (w, c) in enumerate(((60, (250, 180, 210)), (46, (255, 240, 220)), (32, (250, 150, 190)))):
        cv.outlined(box(420, base - 20 - i * 40, w, 20, 8), c, shade(c, 0.55), 3)
    street(cv, (250, 190, 220), (150, 100, 140))


def site_fossil_museum(cv):
    sky(cv, (240, 170, 90), (255, 232, 186))
    cv.fill(circle(120, 80, 46), (255, 246, 200), 0.9)
    base = BANNER_H - 68
    stone = (236, 220, 190)
    # The museum: steps, columns and a pediment.
    cv.outlined(box(400, base - 10, 230, 12), shade(stone, 0.9), shade(stone, 0.5), 3)
    cv.outlined(box(400, base - 150, 220, 14), stone, shade(stone, 0.5), 3)
    cv.outlined(polygon([(170, base - 164), (400, base - 240), (630, base - 164)]), stone, shade(stone, 0.5), 3)
    for i in range(8):
        x = 200 + i * 57
        cv.outlined(box(x, base - 80, 14, 58), vertical(WHITE, shade(stone, 0.85), base - 140, base - 20), shade(stone, 0.5), 2)
    # A long-necked skeleton before the doors.
    bone = (255, 250, 236)
    for i in range(7):
        cv.fill(ellipse(640 + i * 20, base - 70 - math.sin(i * 0.5) * 10, 10, 8), bone)
    cv.fill(capsule(640, base - 70, 610, base - 150, 6), bone)
    cv.fill(ellipse(600, base - 160, 20, 12), bone)
    for x in (660, 740):
        cv.fill(capsule(x, base - 66, x, base - 20, 6), bone)
    cv.fill(capsule(760, base - 70, 790, base - 40, 5), bone)
    for x in (60, 740):
        cv.fill(polygon([(x - 40, base), (x, base - 60), (x + 40, base)]), (200, 150, 90))
    street(cv, (214, 176, 110), (110, 90, 70))


def site_you_le_yuan(cv):
    sky(cv, (70, 50, 150), (246, 150, 170))
    for x, y in ((80, 40), (260, 80), (520, 30), (760, 60), (380, 50)):
        cv.fill(star(x, y, 7, 3), (255, 246, 200))
    base = BANNER_H - 68
    # The big wheel.
    cx, cy, r = 560, base - 130, 110
    cv.fill(polygon([(cx, cy), (cx - 60, base), (cx - 44, base)]), (220, 220, 240))
    cv.fill(polygon([(cx, cy), (cx + 60, base), (cx + 44, base)]), (220, 220, 240))
    cv.fill(ring(circle(cx, cy, r), 8), (255, 230, 250))
    for i in range(8):
        a = i * math.pi / 4
        cv.fill(capsule(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), 3), (255, 230, 250))
        c = ((255, 110, 110), (255, 210, 80), (110, 210, 255), (150, 240, 130))[i % 4]
        cv.outlined(box(cx + r * math.cos(a), cy + r * math.sin(a) + 12, 14, 12, 4), c, shade(c, 0.5), 2)
    cv.fill(circle(cx, cy, 14), (255, 210, 80))
    # Striped tents.
    for x, w, c in ((60, 150, (240, 70, 90)), (250, 130, (70, 140, 236)), (700, 100, (250, 180, 60))):
        top = base - w * 0.9
        cv.outlined(box(x + w / 2, base - w * 0.25, w / 2, w * 0.25), WHITE, shade(c, 0.5), 3)
        for k in range(0, int(w), 30):
            cv.fill(box(x + k + 8, base - w * 0.25, 7, w * 0.25), c)
        cv.outlined(polygon([(x - 8, base - w * 0.5), (x + w / 2, top), (x + w + 8, base - w * 0.5)]), c, shade(c, 0.5), 3)
        cv.fill(polygon([(x + w / 2, top - 30), (x + w / 2 + 26, top - 20), (x + w / 2, top - 10)]), (255, 230, 90))
        cv.fill(capsule(x + w / 2, top, x + w / 2, top - 30, 2), WHITE)
    street(cv, (120, 90, 170), (60, 50, 90))


def site_plante(cv):
    sky(cv, (90, 200, 190), (214, 250, 226))
    clouds(cv, ((200, 50, 22), (640, 70, 26)))
    base = BANNER_H - 68
    # The glasshouse.
    glass = (200, 246, 240)
    dome = clip(circle(400, base, 170), box(400, base - 90, 180, 90))
    cv.fill(grow(dome, 4), (60, 120, 110))
    cv.fill(dome, glass, 0.85)
    upper = box(400, base - 90, 180, 90)
    for k in (0.25, 0.55, 0.8):
        cv.fill(clip(ring(ellipse(400, base, 170 * k, 170), 4), upper), (60, 120, 110))
    cv.fill(capsule(400, base, 400, base - 170, 2), (60, 120, 110))
    for y in (60, 120):
        cv.fill(clip(ring(ellipse(400, base, 170, y), 4), upper), (60, 120, 110))
    # Big leaves and flowers.
    for x, h, c in ((60, 170, (60, 170, 80)), (150, 120, (90, 200, 90)), (640, 150, (60, 170, 80)), (740, 190, (90, 200, 90))):
        cv.fill(capsule(x, base, x, base - h, 5), (50, 120, 60))
        for side in (-1, 1):
            cv.outlined(ellipse(x + side * 34, base - h + 40, 36, 16), c, shade(c, 0.5), 3)
        cv.outlined(circle(x, base - h, 18), (255, 150, 190), (170, 60, 110), 3)
        cv.fill(circle(x, base - h, 7), (255, 230, 90))
    street(cv, (110, 200, 100), (80, 100, 80))


SITES = {
    "MiniTown": site_mini_town,
    "SweetTown": site_sweet_town,
    "FossilMuseum": site_fossil_museum,
    "YouLeYuan": site_you_le_yuan,
    "Plante": site_plante,
}


def icons():
    out = {
        "Icon_Star.png": star_lit,
        "Icon_Star_Empty.png": star_unlit,
        "Icon_Pause.png": pause,
        "Panel_Light.png": panel((214, 224, 244)),
        "Panel_Green.png": panel((96, 200, 120)),
    }
    for name, (colour, mark) in BUTTON_MARKS.items():
        out[name] = round_button(colour, mark)
    for role, (suit, _backing) in ROLES.items():
        for slot, mark in enumerate(SKILL_MARKS, start=1):
            out["Mini_%s_Skill_%d.png" % (role, slot)] = skill_tile(suit, mark)
    return out


def files():
    for name, draw in icons().items():
        cv = Canvas()
        draw(cv)
        yield "Sprites/" + name, cv.png()
    for site, draw in SITES.items():
        cv = Canvas(BANNER_W, BANNER_H)
        draw(cv)
        yield "Sprites/Site_" + site + ".png", cv.png()

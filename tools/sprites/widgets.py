"""The screens' small pictures beside their stars and buttons, drawn with the shapes of generate.py:
currency and fragment marks, cups lit and unlit, the menu's big buttons, the page-turn arrows, the
attribute marks, the level marks on the chapter bar, knobs, spinners, frames and badges.
generate.py writes them with its icons; run it, not this file.
"""

import math

from generate import (GOLD, GOLD_DARK, GOLD_EDGE, GOLD_LIGHT, INK, WHITE, Canvas, box, capsule, circle, clip, ellipse,
                      grow, polygon, radial, ring, shade, skill_tile, star, union, vertical)
from screens import BUTTON_MARKS, gear, mark_dash, mark_heart, mark_jump, mark_shield, round_button

SLATE = (92, 98, 120)


def fragment(cv):
    """A skin fragment: a cut violet shard with a lighter face."""
    violet = (150, 96, 236)
    outline = polygon([(40, 10), (98, 26), (118, 78), (76, 120), (20, 96), (12, 44)])
    cv.fill(grow(outline, 4), shade(violet, 0.35))
    cv.fill(outline, vertical(shade(violet, 1.35), shade(violet, 0.8), 10, 120))
    cv.fill(polygon([(40, 10), (98, 26), (64, 62)]), shade(violet, 1.55))
    cv.fill(polygon([(98, 26), (118, 78), (64, 62)]), shade(violet, 1.15))
    cv.fill(polygon([(12, 44), (40, 10), (64, 62), (20, 96)]), shade(violet, 1.3))
    cv.fill(polygon([(118, 78), (76, 120), (64, 62)]), shade(violet, 0.75))
    for a, b in (((40, 10), (64, 62)), ((98, 26), (64, 62)), ((118, 78), (64, 62)), ((20, 96), (64, 62)),
                 ((76, 120), (64, 62))):
        cv.fill(capsule(a[0], a[1], b[0], b[1], 1.2), shade(violet, 0.4), 0.6)
    cv.fill(star(42, 32, 12, 3, 4), WHITE)


def cup(light, mid, dark, edge):
    def draw(cv):
        bowl = union(clip(circle(64, 40, 36), box(64, 52, 40, 24)), box(64, 34, 36, 18))
        handles = union(ring(circle(28, 46, 14), 7), ring(circle(100, 46, 14), 7))
        stem = union(box(64, 84, 7, 12), box(64, 102, 26, 8, 3), box(64, 114, 34, 6, 2))
        cv.fill(grow(union(bowl, handles, stem), 4), edge)
        # Handles a shade lighter than the bowl's lower part, so the middle row reads as the bowl alone.
        cv.fill(handles, mid)
        cv.fill(stem, vertical(mid, dark, 72, 120))
        cv.fill(bowl, vertical(light, dark, 16, 76))
        cv.fill(star(64, 44, 16, 7), dark)
        cv.fill(clip(ring(circle(64, 40, 28), 4), box(44, 30, 14, 24)), WHITE, 0.5)
    return draw


def padlock(cv):
    shackle = clip(ring(circle(64, 50, 26), 12), box(64, 40, 40, 26))
    legs = union(box(41, 58, 6, 12), box(87, 58, 6, 12))
    cv.fill(grow(union(shackle, legs), 3), INK)
    cv.fill(union(shackle, legs), vertical((230, 232, 240), (150, 156, 172), 20, 70))
    body = box(64, 88, 42, 32, 8)
    cv.fill(grow(body, 4), GOLD_EDGE)
    cv.fill(body, vertical(GOLD_LIGHT, GOLD_DARK, 56, 120))
    cv.fill(union(circle(64, 82, 8), box(64, 96, 4, 10, 2)), INK)
    cv.fill(clip(ring(box(64, 88, 34, 24, 6), 3), box(44, 70, 20, 8)), WHITE, 0.5)


def video(cv):
    """A film camera: the free card's advert mark."""
    red = (232, 72, 88)
    cv.fill(circle(64, 64, 60), shade(red, 0.45))
    cv.fill(circle(64, 64, 56), radial(shade(red, 1.35), red, 50, 44, 70))
    body = box(54, 68, 32, 24, 6)
    lens = polygon([(86, 60), (108, 46), (108, 90), (86, 76)])
    cv.fill(grow(union(body, lens), 3), shade(red, 0.35))
    cv.fill(union(body, lens), WHITE)
    for cx in (40, 64):
        cv.fill(circle(cx, 38, 10), WHITE)
        cv.fill(circle(cx, 38, 4), red)
    cv.fill(clip(ring(circle(64, 64, 48), 4), box(40, 36, 30, 26)), WHITE, 0.45)


def round_mark(colour, mark):
    def draw(cv):
        cv.fill(circle(64, 64, 58), shade(colour, 0.4))
        cv.fill(circle(64, 64, 54), radial(shade(colour, 1.35), colour, 50, 40, 80))
        cv.fill(clip(ring(circle(64, 64, 46), 4), box(40, 36, 30, 26)), WHITE, 0.45)
        shape = mark()
        cv.fill(grow(shape, 3), shade(colour, 0.35))
        cv.fill(shape, WHITE)
    return draw


def flag(cv):
    cloth = polygon([(44, 16), (108, 30), (90, 44), (108, 60), (44, 66)])
    pole = capsule(40, 12, 40, 116, 5)
    cv.fill(grow(union(cloth, pole), 4), INK)
    cv.fill(pole, vertical(WHITE, (170, 176, 190), 12, 116))
    cv.fill(cloth, vertical((255, 120, 110), (214, 48, 60), 16, 66))
    cv.fill(ellipse(40, 116, 20, 7), INK)


def clover(cv):
    green = (96, 210, 110)
    leaves = union(*[circle(64 + 24 * math.cos(a), 58 + 24 * math.sin(a), 22)
                     for a in (-math.pi / 2, 0.0, math.pi / 2, math.pi)])
    stalk = capsule(64, 70, 84, 116, 5)
    cv.fill(grow(union(leaves, stalk), 4), INK)
    cv.fill(stalk, shade(green, 0.7))
    cv.fill(leaves, vertical(shade(green, 1.3), shade(green, 0.8), 12, 104))
    cv.fill(circle(64, 58, 7), shade(green, 0.6))


def level_disc(colour, mark=None):
    """A stop on the chapter bar: a round plate of `colour`, the level's number goes on it."""
    def draw(cv):
        cv.fill(circle(64, 64, 60), shade(colour, 0.4))
        cv.fill(circle(64, 64, 55), radial(shade(colour, 1.4), colour, 48, 40, 76))
        cv.fill(ring(circle(64, 64, 44), 4), shade(colour, 0.75))
        cv.fill(clip(ring(circle(64, 64, 50), 4), box(40, 36, 30, 26)), WHITE, 0.5)
        if mark:
            mark(cv)
    return draw


def small_lock(cv):
    shackle = clip(ring(circle(96, 92, 10), 5), box(96, 86, 16, 10))
    cv.fill(grow(shackle, 2), INK)
    cv.fill(shackle, (220, 224, 234))
    cv.outlined(box(96, 106, 15, 12, 3), vertical(GOLD_LIGHT, GOLD_DARK, 94, 118), GOLD_EDGE, 2.5)


def sparkle(cv):
    """The glints that turn on the play button."""
    for k in range(8):
        a = k * math.pi / 4
        r = 60 if k % 2 == 0 else 40
        cv.fill(capsule(64, 64, 64 + r * math.cos(a), 64 + r * math.sin(a), 5 if k % 2 == 0 else 3), WHITE, 0.55)
    cv.fill(star(64, 64, 34, 9, 4), WHITE)
    cv.fill(circle(64, 64, 10), (255, 250, 220))


def knob(cv):
    cv.fill(circle(64, 66, 56), (0, 0, 0), 0.3)
    cv.fill(circle(64, 62, 56), (140, 146, 166))
    cv.fill(circle(64, 62, 50), vertical(WHITE, (206, 210, 222), 12, 112))
    cv.fill(circle(64, 62, 20), vertical(GOLD_LIGHT, GOLD_DARK, 42, 82))


def spinner(cv):
    for k in range(12):
        a = k * math.pi / 6 - math.pi / 2
        cv.fill(capsule(64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 64 + 54 * math.cos(a), 64 + 54 * math.sin(a), 7),
                WHITE, 0.25 + 0.75 * k / 11)


def frame_round(cv):
    """A round grey backing, tinted by the screen that shows it."""
    cv.fill(circle(64, 64, 62), (70, 70, 76))
    cv.fill(circle(64, 64, 58), radial((250, 250, 252), (200, 200, 206), 48, 40, 76))
    cv.fill(ring(circle(64, 64, 50), 4), (150, 150, 158))
    cv.fill(clip(ring(circle(64, 64, 54), 4), box(40, 36, 30, 26)), WHITE, 0.7)


def dot(cv):
    red = (236, 60, 60)
    cv.fill(circle(64, 64, 60), shade(red, 0.45))
    cv.fill(circle(64, 64, 55), radial(shade(red, 1.4), red, 48, 40, 76))
    cv.fill(clip(ring(circle(64, 64, 46), 5), box(40, 36, 30, 26)), WHITE, 0.5)


def menu_tile(colour, mark):
    """A big menu button: a rounded tile with its mark in the upper part, the caption goes below."""
    def draw(cv):
        tile = box(64, 64, 60, 60, 20)
        cv.fill(grow(tile, 3), shade(colour, 0.4))
        cv.fill(tile, vertical(shade(colour, 1.3), shade(colour, 0.85), 4, 124))
        cv.fill(clip(ring(box(64, 64, 52, 52, 16), 3), box(40, 30, 30, 24)), WHITE, 0.45)
        cv.inset(0.5, 32, 14)
        mark(cv)
        cv.inset(1.0, 0, 0)
    return draw


def cart(cv):
    basket = polygon([(22, 34), (112, 34), (98, 82), (36, 82)])
    handle = capsule(6, 20, 24, 20, 6)
    arm = capsule(24, 20, 38, 82, 5)
    cv.fill(grow(union(basket, handle, arm), 4), INK)
    cv.fill(union(handle, arm), (220, 224, 234))
    cv.fill(basket, vertical(WHITE, (214, 218, 230), 34, 82))
    for x in (48, 66, 84):
        cv.fill(capsule(x, 42, x - 2, 74, 2.5), (150, 156, 176))
    for x in (46, 92):
        cv.fill(circle(x, 104, 12), INK)
        cv.fill(circle(x, 104, 6), (220, 224, 234))


def figure(cv):
    person = union(circle(64, 34, 24), clip(ellipse(64, 118, 48, 56), box(64, 92, 56, 30)))
    cv.fill(grow(person, 4), INK)
    cv.fill(person, vertical(WHITE, (214, 218, 230), 10, 122))


def folded_map(cv):
    panels = [polygon([(10, 22), (46, 10), (46, 106), (10, 118)]), polygon([(46, 10), (82, 22), (82, 118), (46, 106)]),
              polygon([(82, 22), (118, 10), (118, 106), (82, 118)])]
    cv.fill(grow(union(*panels), 4), INK)
    for i, p in enumerate(panels):
        cv.fill(p, (250, 244, 220) if i % 2 == 0 else (226, 216, 186))
    cv.fill(capsule(24, 90, 58, 58, 3), (90, 170, 90))
    cv.fill(capsule(58, 58, 100, 40, 3), (90, 170, 90))
    pin = union(circle(100, 40, 14), polygon([(88, 46), (112, 46), (100, 68)]))
    cv.fill(grow(pin, 3), INK)
    cv.fill(pin, (236, 80, 80))
    cv.fill(circle(100, 40, 5), WHITE)


def page_arrow(pointing):
    """A tall page-turn button with a chevron pointing left (-1) or right (1); 128 x 230."""
    def draw(cv):
        blue = (70, 140, 236)
        body = box(64, 115, 58, 109, 26)
        cv.fill(grow(body, 4), shade(blue, 0.4))
        cv.fill(body, vertical(shade(blue, 1.35), shade(blue, 0.85), 6, 224))
        cv.fill(clip(ring(box(64, 115, 50, 101, 20), 4), box(40, 40, 30, 30)), WHITE, 0.45)
        tip, back = 64 + 26 * pointing, 64 - 18 * pointing
        chevron = union(capsule(back, 75, tip, 115, 10), capsule(tip, 115, back, 155, 10))
        cv.fill(grow(chevron, 3), shade(blue, 0.35))
        cv.fill(chevron, WHITE)
    return draw


def cog(cv):
    shape = gear()
    cv.fill(grow(shape, 4), INK)
    cv.fill(shape, vertical(WHITE, (214, 218, 230), 20, 108))


def bar(colour, w, h):
    """A wide rounded plate (a tooltip, a language button) drawn at the shape it is shown at."""
    def draw(cv):
        r = h * 0.3
        plate = box(w / 2, h / 2, w / 2 - 3, h / 2 - 3, r)
        cv.fill(grow(plate, 2), shade(colour, 0.4))
        cv.fill(plate, vertical(shade(colour, 1.3), shade(colour, 0.85), 3, h - 3))
        cv.fill(clip(ring(box(w / 2, h / 2, w / 2 - 9, h / 2 - 9, r * 0.7), 2.5), box(w / 2, h * 0.2, w / 2, h * 0.2)),
                WHITE, 0.45)
    return draw


def info():
    return union(circle(64, 36, 9), capsule(64, 56, 64, 94, 8))


def alert():
    return union(capsule(64, 30, 64, 72, 8), circle(64, 94, 9))


ATTRIBUTES = {
    "Sprint": ((70, 150, 236), mark_dash),
    "Jump": ((90, 200, 90), mark_jump),
    "Shield": ((150, 110, 230), mark_shield),
    "Lucky": ((230, 180, 50), clover),
    "Life": ((230, 90, 90), mark_heart),
}


def icons():
    out = {
        "Icon_CharSkinFragment.png": fragment,
        "Icon_Trophy.png": cup(GOLD_LIGHT, GOLD, GOLD_DARK, GOLD_EDGE),
        "Icon_Trophy_Empty.png": cup(shade(SLATE, 1.15), SLATE, shade(SLATE, 0.7), (36, 38, 52)),
        "Icon_Lock.png": padlock,
        "Icon_Video.png": video,
        "Icon_Info.png": round_mark((70, 140, 236), info),
        "Icon_Alert.png": round_mark((226, 80, 80), alert),
        "Icon_Flag.png": flag,
        "Icon_Loading.png": spinner,
        "Icon_Skill.png": skill_tile((240, 140, 50), mark_dash),
        "Glow_Star.png": sparkle,
        "Slider_Handle.png": knob,
        "Frame_Round.png": frame_round,
        "Badge_Dot.png": dot,
        "Level_Locked.png": level_disc((130, 136, 152), small_lock),
        "Level_Open.png": level_disc((250, 200, 60)),
        "Level_Done.png": level_disc((80, 200, 100)),
        "Button_Shop.png": menu_tile((242, 115, 153), cart),
        "Button_Characters.png": menu_tile((128, 153, 255), figure),
        "Button_Map.png": menu_tile((115, 217, 140), folded_map),
        "Button_Settings.png": menu_tile((204, 204, 217), cog),
        "Button_Close.png": round_button(*BUTTON_MARKS["Icon_Close.png"]),
    }
    for name, (colour, mark) in ATTRIBUTES.items():
        out["Attribute_%s.png" % name] = menu_tile(colour, mark)
    return out


def files():
    for name, draw in icons().items():
        cv = Canvas()
        draw(cv)
        yield "Sprites/" + name, cv.png()
    for name, pointing in (("Arrow_Left.png", -1), ("Arrow_Right.png", 1)):
        cv = Canvas(128, 230)
        page_arrow(pointing)(cv)
        yield "Sprites/" + name, cv.png()
    for name, colour, (w, h) in (("Panel_Tooltip.png", (40, 48, 72), (512, 64)), ("Frame_Plain.png", (70, 120, 200), (256, 92))):
        cv = Canvas(w, h)
        bar(colour, w, h)(cv)
        yield "Sprites/" + name, cv.png()

"""The map screen: a top bar with the balances, the page's banner between the page-turn arrows,
five seat points for the level cards, the chosen level's task and the start button; and the level
card, whose frame, texts, task icons and stars the map fills. Cards fly in from PointFrom, below
the screen on any upright or sideways screen."""
from templates import (ALIGN_LEFT, BOTTOM, CENTER, GOLD, GREEN, PANEL, TOP, WHITE, full, group, icon_button,
                       image, label, localized, obj, picture, rect, text)

CARD = (940, 140)
# Seat points, top to bottom, in the card list's space.
SEATS = [320, 160, 0, -160, -320]


def map_item():
    w, h = CARD
    stars = obj("Star", [rect(CENTER, (340, 0), (210, 60))], [
        obj("Star%d" % (i + 1), [rect(CENTER, ((i - 1) * 70, 0), (56, 56)), picture("Icon_Star.png")]) for i in range(3)
    ])
    # Empty marks behind the stars: the card walks only Star's children.
    slots = obj("StarSlots", [rect(CENTER, (340, 0), (210, 60))], [
        obj("Slot%d" % (i + 1), [rect(CENTER, ((i - 1) * 70, 0), (56, 56)), picture("Icon_Star_Empty.png")]) for i in range(3)
    ])
    # The whole card is the button, so a press scales the card.
    select = obj("BtnSelect", [rect(CENTER, (0, 0), CARD), image([1, 1, 1, 0], True),
                               {"type": "ButtonScale", "fields": {"transition": 0, "scaleRate": 1.05}}], [
        obj("ImgNotSelect", [rect(CENTER, (0, 0), CARD), image(PANEL), group()]),
        # Chosen: a gold frame with a gold tab under the (then dark) level name; the rest keeps
        # the card's dark face, so the task texts read on both frames.
        obj("ImgSelect", [rect(CENTER, (0, 0), CARD), image([1, 0.82, 0.3, 1]), group(0, False)], [
            obj("Inner", [rect(CENTER, (71, 0), (w - 158, h - 16)), image(PANEL)]),
        ]),
        label("TxtLevel", "1-1", 48, (0, 0.5), (85, 0), (130, 80), style=1),
        obj("ImgBigProp", [rect(CENTER, (-262, 0), (96, 96)), image(WHITE)]),
        # The task's texts and small icon start clear of the big icon.
        obj("TxtCaption", [rect(CENTER, (0, 24), (380, 56)), text("", 36, WHITE, ALIGN_LEFT, 1)]),
        obj("ImgProp", [rect(CENTER, (-180, -30), (40, 40)), image(WHITE)]),
        obj("TxtPropNum", [rect(CENTER, (25, -30), (330, 50)), text("0/0", 30, GOLD, ALIGN_LEFT)]),
        slots,
        stars,
    ])
    tree = obj("MapItem", [rect(CENTER, (0, 0), (w, h)), group()], [select])
    s = "BtnSelect/"
    nodes = ["", s + "ImgSelect", s + "ImgSelect", s + "ImgNotSelect", s + "ImgNotSelect", s + "TxtLevel", s + "Star",
             s + "ImgBigProp", s + "TxtCaption", s + "TxtPropNum", s + "ImgProp", "BtnSelect"]
    return tree, nodes


def map_panel():
    top = obj("TopArea", [rect((0, 1), (0, 0), (0, 160), (0.5, 1), (1, 1)), image([0.05, 0.07, 0.12, 0.85])], [
        icon_button("BtnReturn", "ButtonScale", "Icon_Back.png", (0, 0.5), (90, 0), (120, 120)),
        obj("RolePiece", [rect(CENTER, (-20, 0), (300, 90)), image(PANEL)], [
            obj("ImgRolePiece", [rect((0, 0.5), (45, 0), (60, 60)), picture("Icon_CharSkinFragment.png")]),
            label("TxtRolePieceNum", "0", 44, pos=(10, 0), box=(180, 80), style=1),
            # Diamonds are bought from the main panel; the map keeps the button hidden.
            icon_button("BtnAddDiamond", "ButtonScale", "Icon_Plus.png", (1, 0.5), (-45, 0), (70, 70), active=False),
        ]),
        obj("Coin", [rect((1, 0.5), (-200, 0), (320, 90)), image(PANEL)], [
            obj("ImgCoin", [rect((0, 0.5), (45, 0), (60, 60)), picture("Icon_Coin.png")]),
            label("TxtCoinNum", "0", 44, pos=(0, 0), box=(180, 80), style=1),
            icon_button("BtnAddCoin", "ButtonScale", "Icon_Plus.png", (1, 0.5), (-45, 0), (70, 70)),
        ]),
    ])
    # The pictures are drawn in their own colours: the images are white.
    banner = obj("Banner", [rect(TOP, (0, -430), (1040, 280))], [
        obj("ImgLevel", [rect(CENTER, (0, 0), (800, 260)), image(WHITE)]),
        icon_button("BtnLeft", "ButtonScale", "Arrow_Left.png", CENTER, (-455, 0), (100, 180)),
        icon_button("BtnRight", "ButtonScale", "Arrow_Right.png", CENTER, (455, 0), (100, 180)),
    ])
    seats = [obj("Point%d" % (i + 1), [rect(CENTER, (0, y), CARD)]) for i, y in enumerate(SEATS)]
    # Far enough below for a card to start off any screen.
    cards = obj("MapList", [rect(CENTER, (0, -60), (960, 800))], seats + [obj("PointFrom", [rect(CENTER, (0, -1500), (10, 10))])])
    start = obj("BtnStar", [rect(BOTTOM, (0, 272), (520, 130)), image(GREEN, True),
                            {"type": "ButtonScale", "fields": {"transition": 0}}], [
        obj("TxtStar", [full(), text("START", 60, style=1)] + localized("game_panel_lab_start")),
    ])
    tree = obj("MapPanel", [full(), image([0.09, 0.12, 0.2, 1], True), group()], [
        top,
        label("TxtTile", "LEVEL MAP", 60, TOP, (0, -225), (900, 90), GOLD, style=1, key="map_title"),
        banner,
        cards,
        label("TxtLevelCapTion", "", 44, BOTTOM, (0, 472), (960, 60), GOLD, style=1),
        obj("TxtTarget", [rect(BOTTOM, (0, 388), (960, 90)), text("", 30, wrap=True)]),
        start,
    ])
    t = "TopArea/"
    nodes = ["TopArea", t + "BtnReturn", t + "RolePiece/TxtRolePieceNum", t + "RolePiece/BtnAddDiamond", t + "Coin/TxtCoinNum",
             t + "Coin/BtnAddCoin", "Banner/ImgLevel", "MapList"] + ["MapList/Point%d" % (i + 1) for i in range(5)] + [
             "MapList/PointFrom", "TxtLevelCapTion", "TxtTarget", "TxtTile", "TxtTile", "BtnStar", "BtnStar/TxtStar",
             "Banner/BtnRight", "Banner/BtnLeft"]
    return tree, nodes


TEMPLATES = {
    "MapPanel/MapPanel.prefab": ("MapPanel", map_panel),
    "MapPanel/MapItem.prefab": ("MapItem", map_item),
}

PACKAGES = {
    "MapPanel_UIPackage": ["UI/MapPanel/MapPanel.prefab", "UI/MapPanel/MapItem.prefab"],
}

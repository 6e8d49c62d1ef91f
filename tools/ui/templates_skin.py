"""The role screen's templates: the skin panel and its role card.

The panel keeps the role picture and the five attribute rows side by side in the middle, the skill
button under the picture and the card list across the bottom; the counters and the return button sit
on the top edge. Every row's info bubble opens over the picture, inside the screen.
"""
from templates import (BOTTOM, CENTER, DIM, GOLD, GREEN, GREY, PANEL, TOP, WHITE, ALIGN_LEFT, filled, full, group,
                       icon_button, image, label, obj, picture, rect, text)

BLUE_DARK = [0.13, 0.18, 0.3, 1]
ORANGE = [1, 0.55, 0.2, 1]
CLEAR = [1, 1, 1, 0]
FRAME_DETAIL = "ScriptObjectAssets/RoleAttributeIllustrateFrameScaleDetail.asset"

# The row's authored references, as paths below the row (a template's references run from its root).
ROW_FIELDS = {
    "ImgMax": "BtnLevelUp/ImgMax", "TxtUnlockAttribute": "TxtUnlockAttribute", "TxtCoinNum": "BtnLevelUp/TxtCoinNum",
    "TxtGradeValue": "TxtGradeValue", "GradeProcessFill": "GradeProcess/Fill", "BtnLevelUp": "BtnLevelUp",
    "roldeAttributeIconBtn": "BtnIcon", "roleAttributeIllustrate": "Illustrate",
    "roleAttributeIllustrateText": "Illustrate/Bg/Text",
}

ROW_PATH = "MidleArea/RoleAttributeList/"

# Each row: its node, its caption and the attribute's mark.
ROWS = [("RoleAttributeSprint", "SPEED", "Attribute_Sprint.png"), ("RoleAttributeJump", "JUMP", "Attribute_Jump.png"),
        ("RoleAttributeShield", "GUARD", "Attribute_Shield.png"), ("RoleAttributeLucky", "LUCK", "Attribute_Lucky.png"),
        ("RoleAttributeLife", "LIFE", "Attribute_Life.png")]
ROW_KEYS = {"RoleAttributeSprint": "role_speed", "RoleAttributeJump": "role_height", "RoleAttributeShield": "role_defense",
            "RoleAttributeLucky": "role_lucky", "RoleAttributeLife": "role_hp"}


def press(name, kind, color, anchor=CENTER, pos=(0, 0), size=(120, 120), children=(), extra=(), sprite=None):
    # A scaling button answers a press by its scale alone; a face picture is tinted by `color`.
    comp = {"type": kind, "fields": {"transition": 0} if kind == "ButtonScale" else {}}
    face = picture(sprite, color, True) if sprite else image(color, True)
    return obj(name, [rect(anchor, pos, size), face, comp] + list(extra), children)


def attribute_row(name, caption, mark, y):
    fields = {k: ROW_PATH + name + "/" + v for k, v in ROW_FIELDS.items()}
    fields["roleAttributeIllustrateFrameScaleDetail"] = FRAME_DETAIL
    fields["grayMaterial"] = [0.45, 0.45, 0.45, 1]
    return obj(name, [rect(CENTER, (0, y), (520, 130)), image(BLUE_DARK),
                      {"type": "RoleAttributeItem", "fields": fields}], [
        # The caption goes under the mark, on the tile's lower part.
        press("BtnIcon", "Button", WHITE, (0, 0.5), (60, 0), (100, 100),
              [label("Caption", caption, 22, pos=(0, -28), box=(100, 40), style=1, key=ROW_KEYS[name])], sprite=mark),
        label("TxtUnlockAttribute", "0.00", 34, (0, 0.5), (200, 25), (140, 50), align=ALIGN_LEFT, style=1),
        obj("GradeProcess", [rect((0, 0.5), (215, -30), (150, 18)), image(GREY)], [
            # Grows from the left edge with the level over the maximum.
            obj("Fill", [full(), filled(GOLD, 0, 0.0)]),
        ]),
        label("TxtGradeValue", "LV 1", 26, (0, 0.5), (345, -30), (90, 40), GOLD),
        press("BtnLevelUp", "Button", GREEN, (1, 0.5), (-60, 0), (110, 100), [
            obj("ImgCoin", [rect(TOP, (0, -25), (36, 36)), picture("Icon_Coin.png")]),
            label("TxtCoinNum", "0", 28, BOTTOM, (0, 22), (110, 40), style=1),
            # Covers the price once the attribute is at its maximum.
            obj("ImgMax", [full(), image(GREY), group(0, False)], [label("Caption", "MAX", 34, box=(110, 50), style=1)]),
        ]),
        # Opens over the role picture, left of the row.
        obj("Illustrate", [rect(CENTER, (-300, 0), (10, 10)), group(0, False)], [
            obj("Bg", [rect(CENTER, (0, 0), (460, 120)), image([0, 0, 0, 0.85])], [
                obj("Text", [rect(CENTER, (0, 0), (400, 100)), text("", 28, wrap=True)]),
            ]),
        ]),
    ])


def skin_panel():
    top = obj("TopArea", [rect(TOP, (0, -100), (1080, 200))], [
        icon_button("BtnReturn", "ButtonScale", "Icon_Back.png", CENTER, (-450, 0), (140, 120)),
        obj("RolePiece", [rect(CENTER, (-110, 0), (300, 90)), image(DIM)], [
            obj("ImgPiece", [rect((0, 0.5), (40, 0), (60, 60)), picture("Icon_CharSkinFragment.png")]),
            label("TxtRolePieceNum", "0", 40, (0, 0.5), (145, 0), (150, 80), style=1),
            icon_button("BtnAddDiamond", "ButtonScale", "Icon_Plus.png", (1, 0.5), (-40, 0), (70, 70)),
            icon_button("BtnClickTip", "ButtonScale", "Icon_Info.png", (0, 0.5), (-40, 0), (60, 60)),
        ]),
        obj("Coin", [rect(CENTER, (300, 0), (300, 90)), image(DIM)], [
            obj("ImgCoin", [rect((0, 0.5), (40, 0), (60, 60)), picture("Icon_Coin.png")]),
            label("TxtCoinNum", "0", 40, (0, 0.5), (145, 0), (150, 80), GOLD, style=1),
            icon_button("BtnAddCoin", "ButtonScale", "Icon_Plus.png", (1, 0.5), (-40, 0), (70, 70)),
        ]),
    ])
    role = obj("RoleRawImage", [rect(CENTER, (-265, 330), (510, 760)), group(),
                                   {"type": "RawImage", "fields": {"color": WHITE, "raycastTarget": False}}])
    middle = obj("MidleArea", [rect(CENTER, (265, 330), (530, 760))], [
        obj("RoleAttributeList", [full()], [attribute_row(n, c, col, 300 - 150 * i) for i, (n, c, col) in enumerate(ROWS)]),
    ])
    skill = obj("Skill", [rect(CENTER, (-265, -130), (510, 180))], [
        press("BtnSkill", "ButtonScale", ORANGE, CENTER, (0, 0), (150, 150), sprite="Frame_Round.png", children=[
            obj("ImgSkill", [rect(CENTER, (0, 0), (110, 110)), image(WHITE)]),
        ]),
    ])
    description = obj("SkillDescripte", [rect(CENTER, (150, -130), (760, 180)), group(0, False)], [
        # Pressing the open description closes it.
        press("BtnHideSkillDescipte", "Button", CLEAR, CENTER, (0, 0), (760, 180)),
        obj("Bg", [rect(CENTER, (0, 0), (740, 160)), image(PANEL)], [
            obj("TxtSkillDescripet", [rect(CENTER, (0, 0), (700, 140)), text("", 32, wrap=True),
                                      {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0, "verticalFit": 2}}]),
        ]),
    ])
    cards = obj("SkinList", [rect(BOTTOM, (0, 290), (1040, 420)), image(DIM, True),
                             {"type": "Scroller", "fields": {"viewport": "SkinList", "scrollDirection": 1, "movementType": 1,
                                                             "elasticity": 0.1, "decelerationRate": 0.135}},
                             {"type": "UIScrollRect", "fields": {"_cellContainer": "SkinList/Content", "_scroller": "SkinList",
                                                                 "SnapAlignment": 0, "SnapAnchor": 0, "CellSize": [240, 380],
                                                                 "Padding": [16, 16, 20, 20], "Spacing": 18}}], [
        obj("Content", [rect((0, 1), (0, 0), (0, 0), (0, 1))]),
    ])
    tree = obj("SkinPanel", [full(), image([0.07, 0.09, 0.15, 1], True), group()],
               [top, role, middle, skill, description, cards])
    rows = ROW_PATH
    nodes = ["TopArea", "TopArea/RolePiece/TxtRolePieceNum", "TopArea/RolePiece/BtnAddDiamond",
             "TopArea/RolePiece/BtnAddDiamond", "TopArea/RolePiece/BtnClickTip", "TopArea/BtnReturn",
             "TopArea/Coin/TxtCoinNum", "TopArea/Coin/BtnAddCoin", "TopArea/Coin/BtnAddCoin",
             "RoleRawImage", "RoleRawImage", "RoleRawImage", "MidleArea/RoleAttributeList"]
    for name, _, _ in ROWS:
        nodes += [rows + name, rows + name]
    nodes += ["Skill/BtnSkill", "Skill/BtnSkill", "Skill/BtnSkill/ImgSkill", "SkillDescripte",
              "SkillDescripte/Bg/TxtSkillDescripet", "SkillDescripte/BtnHideSkillDescipte", "SkinList"]
    return tree, nodes


def skin_item():
    locked = obj("ImgNotUnlock", [full(), group()], [
        obj("ImgLock", [rect(CENTER, (0, 60), (70, 70)), picture("Icon_Lock.png")]),
        press("BtnUnlock", "ButtonScale", ORANGE, BOTTOM, (0, 50), (200, 80), [
            obj("TxtSkinPieceNum", [rect(CENTER, (0, 0), (200, 70)), text("0", 36, style=1)]),
        ]),
    ])
    owned = obj("ImgUnlock", [full(), group()], [
        press("BtnUse", "ButtonScale", GREEN, BOTTOM, (0, 50), (200, 80),
              [label("TxtUse", "USE", 36, box=(200, 70), style=1, key="role_use")], [group()]),
        press("BtnChoose", "ButtonScale", BLUE_DARK, BOTTOM, (0, 50), (200, 80), [
            obj("ImgEquip", [rect((0, 0.5), (30, 0), (40, 40)), picture("Icon_Check.png"), group()]),
            label("TxtChoose", "IN USE", 30, pos=(20, 0), box=(150, 70), color=GOLD, style=1, key="role_choosed"),
        ], [group(0, False)]),
    ])
    tree = obj("SkinItem", [rect((0, 1), (0, 0), (240, 380), (0, 1)), image(PANEL)], [
        # Behind the card's buttons: a press on the picture selects the card.
        press("BtnSelect", "Button", CLEAR, TOP, (0, -140), (240, 280)),
        obj("ImgRoleSkin", [rect(TOP, (0, -130), (200, 200)), image(WHITE)]),
        locked,
        owned,
        # The highlight lets presses through to the card below it.
        obj("ImgSelect", [full(), image([1, 0.84, 0.2, 0.35]), group(0, False)]),
    ])
    nodes = ["BtnSelect", "ImgNotUnlock", "ImgNotUnlock/BtnUnlock", "ImgNotUnlock/BtnUnlock/TxtSkinPieceNum",
             "ImgNotUnlock/BtnUnlock/TxtSkinPieceNum", "ImgUnlock", "ImgUnlock/BtnUse", "ImgUnlock/BtnUse",
             "ImgUnlock/BtnUse/TxtUse", "ImgUnlock/BtnChoose", "ImgUnlock/BtnChoose", "ImgUnlock/BtnChoose/ImgEquip",
             "ImgUnlock/BtnChoose/TxtChoose", "ImgSelect", "ImgRoleSkin", "ImgRoleSkin"]
    return tree, nodes


# template file (below content/UI) -> (view, builder)
TEMPLATES = {
    "SkinPanel/SkinPanel.prefab": ("SkinPanel", skin_panel),
    "SkinPanel/SkinItem.prefab": ("SkinItem", skin_item),
}

PACKAGES = {
    "SkinPanel_UIPackage": ["UI/SkinPanel/SkinPanel.prefab", "UI/SkinPanel/SkinItem.prefab"],
}

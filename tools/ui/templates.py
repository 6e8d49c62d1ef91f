"""The UI templates the generator writes: the run's panels, the loading screen, the level intro,
the toast and the splash. Sizes are in units of a 1080 x 1920 portrait design; areas hang on the
screen's edges or centre by their anchors, so a wide screen (which the canvases match by height)
keeps them in reach and readable. Icons, stars and icon buttons show the pictures
tools/sprites/generate.py draws (white, so they show in their own colours); panels, bars and caption
buttons are plain colours.

Each template's node list is written from its view's list: a node is (path, kind); the component a
kind names must be on the object at that path, else the generator stops with the template's name.
"""
import json

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.2, 1]
PANEL = [0.1, 0.13, 0.22, 0.94]
DIM = [0, 0, 0, 0.6]
GREEN = [0.2, 0.7, 0.35, 1]
BLUE = [0.2, 0.45, 0.85, 1]
RED = [0.8, 0.25, 0.25, 1]
GREY = [0.35, 0.38, 0.45, 1]
ORANGE = [0.95, 0.5, 0.15, 1]

UI_LAYER = 5
CENTER = (0.5, 0.5)
TOP = (0.5, 1)
BOTTOM = (0.5, 0)
STRETCH = ((0, 0), (1, 1))
ALIGN_CENTER = 4  # middle centre
ALIGN_LEFT = 3  # middle left

# The component each node kind names; None for the object itself.
KIND_COMPONENT = {
    "rect": "RectTransform", "text": "Text", "button": "Button", "ButtonScale": "ButtonScale",
    "group": "CanvasGroup", "object": None, "image": "Image", "raw image": "RawImage", "slider": "Slider",
    "size fitter": "ContentSizeFitter", "grid layout": "GridLayoutGroup",
    "horizontal layout": "HorizontalLayoutGroup", "vertical layout": "VerticalLayoutGroup",
    "scroll rect": "ScrollRect", "animation": "Animation", "UIObject": "UIObject", "RotaLocalZ": "RotaLocalZ",
    "RoleAttributeItem": "RoleAttributeItem", "UIScrollRect": "UIScrollRect",
}


def rect(anchor=CENTER, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
        "sizeDelta": list(size), "pivot": list(pivot)}}


def full():
    return rect(STRETCH[0], (0, 0), (0, 0), (0.5, 0.5), STRETCH[1])


def image(color, raycast=False, **fields):
    f = {"color": color, "raycastTarget": raycast}
    f.update(fields)
    return {"type": "Image", "fields": f}


def picture(name, tint=WHITE, raycast=False, **fields):
    """An image showing Sprites/<name>, drawn by tools/sprites/generate.py."""
    return image(tint, raycast, sprite="Sprites/" + name, **fields)


def filled(color, method, amount=1.0, origin=0, **fields):
    return image(color, type=3, fillMethod=method, fillAmount=amount, fillOrigin=origin, **fields)


def text(value, size, color=WHITE, align=ALIGN_CENTER, style=0, wrap=False):
    return {"type": "Text", "fields": {
        "text": value, "fontSize": size, "color": color, "alignment": align, "fontStyle": style,
        "supportRichText": True, "raycastTarget": False, "horizontalOverflow": 0 if wrap else 1}}


def localized(key):
    # A fixed caption shown in the player's language; the authored text stays where the key has none.
    return [{"type": "LocalizedLabel", "fields": {"Key": key}}] if key else []


def group(alpha=1, blocks=True):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha, "blocksRaycasts": blocks}}


def obj(name, components, children=(), active=True, scale=None):
    node = {"name": name, "layer": UI_LAYER}
    if not active:
        node["active"] = False
    if scale is not None:
        node["transform"] = {"scale": list(scale)}
    node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def label(name, value, size, anchor=CENTER, pos=(0, 0), box=(600, 80), color=WHITE, align=ALIGN_CENTER, style=0,
          key=None):
    return obj(name, [rect(anchor, pos, box), text(value, size, color, align, style)] + localized(key))


def button(name, kind, caption, color, anchor=CENTER, pos=(0, 0), size=(460, 130), key=None, caption_size=48):
    # A scaling button answers a press by its scale alone.
    comp = {"type": kind, "fields": {"transition": 0} if kind == "ButtonScale" else {}}
    return obj(name, [rect(anchor, pos, size), image(color, True), comp],
               [label("Caption", caption, caption_size, box=size, style=1, key=key)])


def icon_button(name, kind, sprite, anchor=CENTER, pos=(0, 0), size=(110, 110), active=True):
    # The picture is the button's face; a button that is not square keeps the picture's shape.
    comp = {"type": kind, "fields": {"transition": 0} if kind == "ButtonScale" else {}}
    fields = {"preserveAspect": True} if size[0] != size[1] else {}
    return obj(name, [rect(anchor, pos, size), picture(sprite, raycast=True, **fields), comp], active=active)


# -- the templates ---------------------------------------------------------------------------------

def level_loading(root_name):
    bar = obj("LoadingBar", [rect(BOTTOM, (0, 260), (940, 40)), image(GREY)], [
        # Grows from the left edge: its width is the bar's fraction of 940.
        obj("fill", [rect((0, 0), (0, 0), (0, 0), (0, 0.5), (0, 1)), image(GOLD)]),
    ])
    tree = obj(root_name, [full(), image([0.08, 0.1, 0.16, 1], True), group()], [
        # The site's banner, put in when the level is known; white so it shows in its own colours.
        obj("MapIcon", [rect(CENTER, (0, 220), (900, 500)), image(WHITE)]),
        label("MapNameText", "", 56, pos=(0, -90), box=(900, 90), style=1),
        label("TxtLoadingTitle", "LOADING", 40, BOTTOM, (0, 330), (600, 60), GOLD, key="loading_name"),
        bar,
    ])
    nodes = ["MapIcon", "MapNameText", "LoadingBar/fill"]
    return tree, nodes


def game_open_explain():
    box = obj("Explain", [rect(CENTER, (0, 0), (900, 360))], [
        obj("bg", [rect(TOP, (0, 0), (900, 360), (0.5, 1)), image(PANEL),
                   {"type": "VerticalLayoutGroup", "fields": {
                       "padding": [40, 40, 110, 40], "spacing": 20, "childAlignment": 1,
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}},
                   {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0, "verticalFit": 2}}], [
            # An explanation runs over two lines.
            obj("TxtContent", [rect(CENTER, (0, 0), (820, 120)), text("", 36, wrap=True)]),
            obj("GoldCup", [rect(CENTER, (0, 0), (820, 80))], [
                obj("ImgCup", [rect((0, 0.5), (60, 0), (64, 64)), picture("Icon_Trophy.png")]),
                label("TxtGoldCupTarget", "", 48, pos=(60, 0), box=(500, 80), color=GOLD, style=1),
            ]),
            obj("Other", [rect(CENTER, (0, 0), (820, 80))], [
                obj("ImgFlag", [rect((0, 0.5), (60, 0), (64, 64)), picture("Icon_Flag.png")]),
                label("TxtOtherTarget", "", 48, pos=(60, 0), box=(500, 80), color=GOLD, style=1),
            ], active=False),
        ]),
        label("TxtTitle", "", 52, TOP, (0, -50), (820, 80), GOLD, style=1),
        obj("ImgExplain", [rect((0, 1), (70, -50), (80, 80)), picture("Icon_Info.png")]),
    ])
    # Mid-screen: clear of the HUD above and of the character and the road near it below.
    middle = obj("MidleArea", [rect(CENTER, (0, 0), (1000, 400))], [
        box,
        # Off-screen to the left on any screen width, and the box's resting place.
        obj("StartPos", [rect(CENTER, (-2400, 0), (10, 10))]),
        obj("EndPos", [rect(CENTER, (0, 0), (10, 10))]),
    ])
    tree = obj("GameOpenExplainPanel", [full(), group(1, False)], [middle])
    e = "MidleArea/Explain"
    nodes = ["MidleArea", e, e + "/TxtTitle", e + "/bg", e + "/bg", e + "/bg/TxtContent", e + "/bg/GoldCup",
             e + "/bg/GoldCup/TxtGoldCupTarget", e + "/ImgExplain", e + "/ImgExplain", e + "/bg/Other",
             e + "/bg/Other/TxtOtherTarget", "MidleArea/StartPos", "MidleArea/EndPos"]
    return tree, nodes


def pause():
    tree = obj("PausePanel", [full(), image(DIM, True), group()], [
        obj("Box", [rect(CENTER, (0, 0), (760, 640)), image(PANEL)], [
            label("TxtTitle", "PAUSED", 72, TOP, (0, -100), (700, 110), GOLD, style=1, key="stop_name"),
            button("BtnContinue", "Button", "CONTINUE", GREEN, pos=(0, 0), key="stop_continue"),
            button("BtnHome", "Button", "HOME", BLUE, pos=(0, -180), key="stop_home"),
        ]),
    ])
    return tree, ["Box/BtnContinue", "Box/BtnHome"]


def revive():
    coin = obj("ReviveCoin", [rect((1, 1), (-40, -60), (320, 90), (1, 1)), image(PANEL)], [
        obj("ImgReviveCoin", [rect((0, 0.5), (50, 0), (64, 64)), picture("Icon_Coin.png")]),
        label("TxtReviveNum", "0", 48, pos=(40, 0), box=(200, 80), style=1),
    ])
    middle = obj("MidleArea", [rect(CENTER, (0, 100), (900, 1000))], [
        label("TxtTitle", "REVIVE?", 80, TOP, (0, -80), (860, 120), GOLD, style=1, key="relive_name"),
        obj("ImgCircle", [rect(CENTER, (0, 120), (360, 360)), filled([1, 1, 1, 0.6], 4, sprite=RING)]),
        # The count-down's digit, changed each second from the count group.
        obj("ImgCount", [rect(CENTER, (0, 120), (200, 200)), picture("Count_2.png", preserveAspect=True)]),
        button("BtnContinue", "ButtonScale", "2 COINS", GREEN, pos=(0, -200), size=(680, 140)),
        button("BtnRelive", "ButtonScale", "WATCH VIDEO", BLUE, pos=(0, -380), size=(680, 140), key="relive_ad"),
    ])
    tree = obj("RevivePanel", [full(), image(DIM, True), group()], [coin, middle])
    nodes = ["ReviveCoin/TxtReviveNum", "MidleArea", "MidleArea/ImgCircle", "MidleArea/ImgCircle",
             "MidleArea/TxtTitle", "MidleArea/ImgCount", "MidleArea/ImgCount", "MidleArea/BtnContinue",
             "MidleArea/BtnContinue", "MidleArea/BtnRelive", "MidleArea/BtnRelive"]
    return tree, nodes


# The fields of each settlement star's clip player: hidden at first, the two states played by name.
STAR_HIDE = "UI/SettlementPanel/SettlePanel_StarHide.anim"
STAR_LIGHT = "UI/SettlementPanel/SettlePanel_StarLight.anim"
STAR_ANIMATION_FIELDS = {"clip": STAR_HIDE, "clips": [STAR_HIDE, STAR_LIGHT]}


def settlement():
    top = obj("TopArea", [rect((0, 1), (0, 0), (0, 160), (0.5, 1), (1, 1)), image([0.05, 0.07, 0.12, 0.8])], [
        obj("Coin", [rect((0, 0.5), (40, 0), (420, 100), (0, 0.5)), image(PANEL)], [
            obj("ImgCoin", [rect((0, 0.5), (50, 0), (64, 64)), picture("Icon_Coin.png")]),
            label("TxtCoinNum", "0", 48, pos=(10, 0), box=(240, 80), style=1),
            icon_button("BtnAddCoin", "ButtonScale", "Icon_Plus.png", (1, 0.5), (-50, 0), (80, 80)),
        ]),
        obj("StarCount", [rect((1, 0.5), (-40, 0), (260, 100), (1, 0.5)), image(PANEL)], [
            obj("ImgStar", [rect((0, 0.5), (50, 0), (64, 64)), picture("Icon_Star.png")]),
            label("TxtStarNum", "0", 48, pos=(30, 0), box=(160, 80), style=1),
        ]),
    ])
    # The panel walks SettlementStar's children in order and plays their clips on them: each child is
    # a lit star, shrunk away until it lights; the empty marks behind are another object's children.
    slots = obj("StarSlots", [rect(TOP, (0, -200), (600, 160))], [
        obj("Slot%d" % (i + 1), [rect(CENTER, ((i - 1) * 190, 0), (150, 150)), picture("Icon_Star_Empty.png")])
        for i in range(3)
    ])
    stars = obj("SettlementStar", [rect(TOP, (0, -200), (600, 160))], [
        obj("Star%d" % (i + 1), [rect(CENTER, ((i - 1) * 190, 0), (150, 150)), picture("Icon_Star.png"),
                                 {"type": "Animation", "fields": dict(STAR_ANIMATION_FIELDS)}], scale=(0, 0, 1))
        for i in range(3)
    ])
    fail = obj("Fail", [rect(BOTTOM, (0, 0), (900, 200), (0.5, 0)), group()], [
        button("BtnRetry", "ButtonScale", "CONTINUE", BLUE, pos=(0, 0), size=(560, 140), key="settle_panel_lab_continue"),
    ])
    win = obj("Win", [rect(BOTTOM, (0, 0), (900, 200), (0.5, 0)), group()], [
        # Side by side, so the captions are a size smaller; white reads on orange, not on gold.
        button("BtnDouble", "ButtonScale", "DOUBLE", ORANGE, pos=(-220, 0), size=(400, 140), key="settle_panel_lab_double",
               caption_size=40),
        button("BtnNext", "ButtonScale", "NEXT", GREEN, pos=(220, 0), size=(400, 140), key="settle_panel_lab_next",
               caption_size=40),
    ])
    middle = obj("MidleArea", [rect(CENTER, (0, 0), (900, 1100)), image(PANEL)], [
        slots,
        stars,
        label("TxtLevel", "", 52, TOP, (0, -360), (860, 90), style=1),
        obj("GetCoin", [rect(CENTER, (0, 80), (700, 100))], [
            obj("ImgCoin", [rect((0, 0.5), (60, 0), (72, 72)), picture("Icon_Coin.png")]),
            label("TxtGetCoinNum", "", 56, pos=(40, 0), box=(500, 90), color=GOLD, style=1),
        ]),
        obj("GetSkinFragment", [rect(CENTER, (0, -60), (700, 100))], [
            obj("ImgSkinFragment", [rect((0, 0.5), (60, 0), (72, 72)), picture("Icon_CharSkinFragment.png")]),
            label("TxtSkinFragmentNum", "", 56, pos=(40, 0), box=(500, 90), color=GOLD, style=1),
        ]),
        obj("Buttons", [rect(BOTTOM, (0, 60), (900, 200), (0.5, 0))], [fail, win]),
    ])
    tree = obj("SettlementPanel", [full(), image(DIM, True), group()], [top, middle])
    b = "MidleArea/Buttons/"
    nodes = ["TopArea", "TopArea/Coin/TxtCoinNum", "TopArea/Coin/BtnAddCoin", "TopArea/StarCount/TxtStarNum",
             "MidleArea", "MidleArea/SettlementStar", "MidleArea/TxtLevel", "MidleArea/GetCoin/TxtGetCoinNum",
             "MidleArea/GetSkinFragment/TxtSkinFragmentNum", b + "Fail", b + "Fail/BtnRetry", b + "Win",
             b + "Win/BtnDouble", b + "Win/BtnNext"]
    return tree, nodes


TOAST_CLIP = "UI/MainPanel/ToastMessageBar.anim"


def toast():
    bar = obj("MessageBar", [rect(CENTER, (0, 300), (900, 120)), image([0, 0, 0, 0.75]),
                             {"type": "Animation", "fields": {"clip": TOAST_CLIP}}], [
        obj("TxtMessage", [full(), text("", 40)]),
    ], scale=(0, 0, 1))
    tree = obj("ToastPanel", [full(), group(1, False)], [bar])
    return tree, ["MessageBar", "MessageBar/TxtMessage"]


def splash():
    bar = obj("LoadingBar", [rect(BOTTOM, (0, 160), (900, 36)), filled(GOLD, 0, 0.0)], [
        # A coin rides the bar's tip.
        obj("FrameAnimation", [rect(CENTER, (-450, 10), (72, 72)), picture("Icon_Coin.png")]),
    ])
    tree = obj("SplashPanel", [full(), image([0.07, 0.09, 0.15, 1], True)], [
        obj("Bg", [full()], [
            label("TxtGameName", "BRIVO", 140, CENTER, (0, 260), (1000, 200), GOLD, style=1),
            label("TxtSubtitle", "endless run", 48, CENTER, (0, 120), (1000, 80)),
        ]),
        obj("LoadingBarBg", [rect(BOTTOM, (0, 160), (920, 52)), image(GREY)]),
        bar,
        obj("LoadingInfo", [rect(BOTTOM, (0, 90), (1000, 60)), group()], [
            obj("TxtLoading", [full(), text("", 32)]),
        ]),
    ])
    nodes = ["Bg", "LoadingInfo", "LoadingInfo/TxtLoading", "LoadingBar", "LoadingBar",
             "LoadingBar/FrameAnimation", "LoadingBar/FrameAnimation"]
    return tree, nodes


# template file (below content/UI) -> (view, builder)
TEMPLATES = {
    "LevelLoadingPanel/LevelLoadingPanel.prefab": ("LevelLoadingPanel", lambda: level_loading("LevelLoadingPanel")),
    "GameOpenExplainPanel/GameOpenExplainPanel.prefab": ("GameOpenExplainPanel", game_open_explain),
    "PausePanel/PausePanel.prefab": ("PausePanel", pause),
    "RevivePanel/RevivePanel.prefab": ("RevivePanel", revive),
    "SettlementPanel/SettlementPanel.prefab": ("SettlementPanel", settlement),
    "MainPanel/ToastPanel.prefab": ("ToastPanel", toast),
    "SplashPanel/SplashPanel.prefab": ("SplashPanel", splash),
}

# package -> its templates; the main panel's package also keeps its hand-made templates.
PACKAGES = {
    "GameOpenExplainPanel_UIPackage": ["UI/GameOpenExplainPanel/GameOpenExplainPanel.prefab"],
    "LevelLoadingPanel_UIPackage": ["UI/LevelLoadingPanel/LevelLoadingPanel.prefab"],
    "PausePanel_UIPackage": ["UI/PausePanel/PausePanel.prefab"],
    "RevivePanel_UIPackage": ["UI/RevivePanel/RevivePanel.prefab"],
    "SettlementPanel_UIPackage": ["UI/SettlementPanel/SettlementPanel.prefab"],
    "MainPanel_UIPackage": ["UI/MainPanel/MainPanel.prefab", "UI/MainPanel/ToastPanel.prefab",
                            "UI/MainPanel/LevelProgressItem.prefab"],
}


# Further templates live in modules of their own beside this one (templates_<screen>.py), each with
# its own TEMPLATES and PACKAGES tables and, where it has any, clips() and files() (key -> bytes).
# They build on the helpers above.
def _screen_modules():
    import importlib
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    names = sorted(f[:-3] for f in os.listdir(here) if f.startswith("templates_") and f.endswith(".py"))
    return [importlib.import_module(n) for n in names]


def _merge_screens():
    for module in _screen_modules():
        for table, own in ((TEMPLATES, getattr(module, "TEMPLATES", {})), (PACKAGES, getattr(module, "PACKAGES", {}))):
            for key, value in own.items():
                if key in table and table[key] != value:
                    raise SystemExit("%s: %s is already defined" % (module.__name__, key))
                table[key] = value


def clips():
    for module in _screen_modules():
        if hasattr(module, "clips"):
            yield from module.clips()
    def curve(keys):
        return {"keys": [{"time": t, "value": v} for t, v in keys]}
    # The toast pops in, stays two seconds and shrinks away.
    pop = [(0, 0), (0.15, 1.08), (0.25, 1), (2.25, 1), (2.5, 0)]
    yield TOAST_CLIP, {"length": 2.5, "loop": False, "curves": [
        {"property": "localScale.x", "curve": curve(pop)}, {"property": "localScale.y", "curve": curve(pop)}]}


def png(width, height, pixel):
    """A PNG of RGBA pixels from pixel(x, y) -> (r, g, b, a), rows top first."""
    import struct
    import zlib
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ring(size=128, outer=0.5, inner=0.38):
    def pixel(x, y):
        dx = (x + 0.5) / size - 0.5
        dy = (y + 0.5) / size - 0.5
        d = (dx * dx + dy * dy) ** 0.5
        # One pixel of soft edge on both sides.
        edge = 1.0 / size
        a = max(0.0, min(1.0, (outer - d) / edge, (d - inner) / edge))
        return (255, 255, 255, int(round(a * 255)))
    return png(size, size, pixel)


RING = "UI/RevivePanel/Ring.png"


def find(tree, path):
    node = tree
    for part in [p for p in path.split("/") if p]:
        node = next((c for c in node.get("children", []) if c["name"] == part), None)
        if node is None:
            return None
    return node


def node_list(name, tree, paths, fields):
    if len(paths) != len(fields):
        raise SystemExit("%s: %d node paths for a view of %d fields" % (name, len(paths), len(fields)))
    nodes = []
    for i, (path, (field, kind)) in enumerate(zip(paths, fields)):
        target = find(tree, path)
        comp = KIND_COMPONENT[kind]
        if target is None:
            raise SystemExit("%s: node %d (%s) has no object at \"%s\"" % (name, i, field, path))
        if comp is None:
            nodes.append(path)
            continue
        if comp != "RectTransform" and not any(c["type"] == comp for c in target["components"]):
            raise SystemExit("%s: node %d (%s) wants a %s at \"%s\"" % (name, i, field, comp, path))
        nodes.append({"path": path, "component": comp})
    return nodes


def dump(data):
    return json.dumps(data, indent=2, ensure_ascii=False) + "\n"


SCENE = "Scenes/Boot.scene"
SPLASH_PARENT = "SplashCanvas"


def splash_in_scene(scene_text, views):
    """The first scene with its splash canvas holding the splash template, node paths from the scene
    root, and the controller that reads it."""
    scene = json.loads(scene_text)
    canvas = next(o for o in scene["objects"] if o["name"] == SPLASH_PARENT)
    tree, paths = splash()
    root = SPLASH_PARENT + "/" + tree["name"]
    nodes = node_list("SplashPanel", {"children": [tree]}, [tree["name"] + "/" + p for p in paths], views["SplashPanel"])
    for n in nodes:
        if isinstance(n, dict):
            n["path"] = SPLASH_PARENT + "/" + n["path"]
    nodes = [SPLASH_PARENT + "/" + n if isinstance(n, str) else n for n in nodes]
    tree["components"].append({"type": "UIObject", "fields": {"NameSpace": "MorvaneUIExport", "Nodes": nodes}})
    tree["components"].append({"type": "SplashPanelController", "fields": {"View": root}})
    canvas["children"] = [tree]
    # The splash is laid out in design units, scaled to the screen like the UI canvases.
    for c in canvas["components"]:
        if c["type"] == "CanvasScaler":
            c.setdefault("fields", {})["uiScaleMode"] = 1
    return dump(scene)


def write_content(content, views, write, source_content, write_bytes):
    _merge_screens()
    for file, (view, build) in TEMPLATES.items():
        tree, paths = build()
        nodes = node_list(file, tree, paths, views[view])
        tree["components"].append({"type": "UIObject", "fields": {"NameSpace": "MorvaneUIExport", "Nodes": nodes}})
        write("%s/UI/%s" % (content, file), dump(tree))
    for package, files in PACKAGES.items():
        write("%s/UI/Packages/%s.asset" % (content, package), dump({"$type": "UIPackage", "Components": files}))
    for key, clip in clips():
        write("%s/%s" % (content, key), dump(clip))
    write_bytes("%s/%s" % (content, RING), ring())
    for module in _screen_modules():
        if hasattr(module, "files"):
            for key, data in module.files():
                write_bytes("%s/%s" % (content, key), data)
    with open("%s/%s" % (source_content, SCENE), encoding="utf-8") as f:
        write("%s/%s" % (content, SCENE), splash_in_scene(f.read(), views))

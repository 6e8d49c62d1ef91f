"""The meta game's core resources: the asset the developer scene and the start-up's core step load
by key, with the icon groups UIKit looks icons up in and the sound group of the sound-effect player.
The icons are the menu's own pictures (tools/sprites); only the see-through icon, the answer for a
name no group has, is drawn here.
"""
from templates import dump, png

FOLDER = "Assets/GameData/AASources"
CORE = FOLDER + "/AppCoreSource.asset"
MAIN_ICONS = FOLDER + "/MainIcons.asset"
COMMON_ICONS = FOLDER + "/CommonIcons.asset"
SOUNDS = FOLDER + "/Sounds.asset"
ALPHA = FOLDER + "/Icon_Alpha0.png"

# UIKit's names -> pictures.
MAIN = [
    ("icon_diamond", "Sprites/Icon_Crystal.png"),
    ("icon_chest", "Sprites/Chest_Good_Closed.png"),
    ("icon_pass_card_exp", "Sprites/Icon_Star.png"),
]
COMMON = [
    ("icon_alpha0", ALPHA),
]
# The sound names the player plays by -> clips.
CLIPS = [
    ("BoxSongOpen", "Audio/Effect/Open.wav"),
    ("sfx_light_hit", "Audio/Effect/ZhuangJi.wav"),
]


def grouping(kind, pairs):
    return dump({"$type": kind, "m_Paths": [k for k, _ in pairs], "m_Objects": [v for _, v in pairs]})


def files():
    yield CORE, dump({"$type": "AppCoreSource", "MainIcons": MAIN_ICONS, "CommonIcons": COMMON_ICONS,
                      "Sounds": SOUNDS}).encode("utf-8")
    yield MAIN_ICONS, grouping("SpriteGrouping", MAIN).encode("utf-8")
    yield COMMON_ICONS, grouping("SpriteGrouping", COMMON).encode("utf-8")
    yield SOUNDS, grouping("AudioClipGrouping", CLIPS).encode("utf-8")
    yield ALPHA, png(4, 4, lambda x, y: (255, 255, 255, 0))

"""The daily screens' templates: the seven-day sign-in with its two card sizes, the online reward
panel with its card, the settings and the network error notice. Each screen is a box in the middle
of the design, so it stays whole on an upright and a sideways screen; the cards are made by their
panels at run time and need only fit the places the panels give them.
"""
from templates import (ALIGN_LEFT, BLUE, CENTER, DIM, GOLD, GREEN, GREY, PANEL, STRETCH,
                       TOP, WHITE, full, group, icon_button, image, label, localized, obj, picture, rect, text)

CARD = [0.16, 0.2, 0.32, 1]
GLOW = [1, 0.84, 0.2, 0.45]
SHADE = [0, 0, 0, 0.55]
TRACK = [0.25, 0.27, 0.33, 1]

CARD_SIZE = (280, 330)
BIG_CARD_SIZE = (880, 330)
# Where the sign-in cards sit in the box: two rows of three, then the big seventh card.
SIGN_IN_MARKS = [(-300, 380), (0, 380), (300, 380), (-300, 20), (0, 20), (300, 20), (0, -340)]


def caption_button(name, kind, caption_name, caption, color, pos, size, extra=(), key=None):
    comp = {"type": kind, "fields": {"transition": 0} if kind == "ButtonScale" else {}}
    return obj(name, [rect(CENTER, pos, size), image(color, True), comp] + list(extra),
               [obj(caption_name, [full(), text(caption, 44, style=1)] + localized(key))])


def close_button(box_size):
    # In the box's top right corner, clear of the title.
    x = box_size[0] / 2 - 70
    y = box_size[1] / 2 - 70
    return icon_button("BtnClose", "Button", "Icon_Close.png", CENTER, (x, y), (100, 100))


def box(size, title, children, key=None):
    return obj("Box", [rect(CENTER, (0, 0), size), image(PANEL, True)],
               [label("TxtTitle", title, 64, TOP, (0, -80), (size[0] - 260, 100), GOLD, style=1, key=key),
                close_button(size)] + list(children))


def panel(name, box_node):
    return obj(name, [full(), image(DIM, True), group()], [box_node])


# -- sign-in ----------------------------------------------------------------------------------------

def sign_in_card(name, size):
    w, h = size
    children = [
        obj("Bg", [full(), image(CARD)]),
        obj("BgCanReceive", [rect(CENTER, (0, 0), (w + 16, h + 16)), image(GLOW)]),
        obj("ImgRewardIcon", [rect(CENTER, (0, 20), (140, 140)), image(WHITE)]),
        obj("TxtDayNum", [rect(TOP, (0, -36), (w - 20, 60)), text("1", 40, style=1)]),
        obj("ImgCanReceive", [rect((0.5, 0), (0, 40), (w - 40, 56)), image(GREEN)], [
            obj("Caption", [full(), text("CLAIM", 34, style=1)]),
        ]),
        obj("BgMask", [full(), image(SHADE)]),
        obj("ImgReceived", [rect(CENTER, (0, 20), (120, 120)), picture("Icon_Check.png")]),
        # The whole card is the button; it lies over the rest and shows nothing itself.
        obj("BtnReceive", [full(), image([1, 1, 1, 0], True), {"type": "Button", "fields": {"transition": 0}}]),
    ]
    tree = obj(name, [rect(CENTER, (0, 0), size)], children)
    nodes = ["BgCanReceive", "ImgRewardIcon", "BtnReceive", "ImgCanReceive", "TxtDayNum", "ImgReceived", "BgMask"]
    return tree, nodes


def sign_in_panel():
    size = (1000, 1360)
    marks = obj("ItemPositon", [rect(CENTER, (0, -60), (0, 0))], [
        obj("Pos%d" % (i + 1), [rect(CENTER, pos, (10, 10))]) for i, pos in enumerate(SIGN_IN_MARKS)
    ])
    container = obj("ItemContainer", [rect(STRETCH[0], (0, 0), (0, 0), (0.5, 0.5), STRETCH[1])])
    tree = panel("SignInPanel", box(size, "DAILY SIGN-IN", [marks, container], "sign_login_DailyRewards"))
    return tree, ["Box/BtnClose", "Box/ItemPositon", "Box/ItemContainer"]


# -- online reward ----------------------------------------------------------------------------------

ONLINE_CARD_SIZE = (900, 190)


def online_reward_item():
    w, h = ONLINE_CARD_SIZE
    # From the left: icon, amount, countdown, then the one button the card's state shows.
    right = (w / 2 - 130, 0)
    tree = obj("OnlineRewardItem", [rect(CENTER, (0, 0), ONLINE_CARD_SIZE), image(CARD)], [
        obj("ImgRewardIcon", [rect((0, 0.5), (95, 0), (130, 130)), image(WHITE)]),
        obj("TxtRewardNum", [rect((0, 0.5), (255, 0), (150, 70)), text("0", 44, GOLD, ALIGN_LEFT, 1)]),
        obj("TxtCountdown", [rect(CENTER, (40, 0), (300, 70)), text("", 32)]),
        caption_button("BtnClaim", "Button", "Caption", "CLAIM", GREEN, right, (220, 110)),
        caption_button("BtnVideoClaim", "Button", "Caption", "VIDEO", BLUE, right, (220, 110)),
        obj("BtnCanNotClaim", [rect(CENTER, right, (220, 110)), image(GREY)], [
            obj("Caption", [full(), text("WAIT", 44, style=1)]),
        ]),
    ])
    nodes = ["ImgRewardIcon", "BtnClaim", "BtnVideoClaim", "BtnCanNotClaim", "TxtCountdown", "TxtRewardNum"]
    return tree, nodes


def online_reward_panel():
    size = (1000, 1400)
    container = obj("ItemContainer", [rect(CENTER, (0, -70), (ONLINE_CARD_SIZE[0], 1110)),
                                      {"type": "VerticalLayoutGroup", "fields": {
                                          "spacing": 40, "childAlignment": 1,
                                          "childControlWidth": False, "childControlHeight": False,
                                          "childForceExpandWidth": False, "childForceExpandHeight": False}}])
    tree = panel("OnlineRewardPanel", box(size, "ONLINE REWARDS", [container], "online_rewards_name"))
    return tree, ["Box/BtnClose", "Box/ItemContainer"]


# -- settings ---------------------------------------------------------------------------------------

def volume_row(name, title, slider_name, text_name, y, key=None):
    base = "Box/%s/%s/" % (name, slider_name)
    # Between the name and the number, the handle's overhang at both ends included.
    slider = obj(slider_name, [rect(CENTER, (20, 0), (500, 40)), {"type": "Slider", "fields": {
        "fillRect": base + "FillArea/Fill", "handleRect": base + "HandleArea/Handle", "value": 1}}], [
        obj("Background", [full(), image(TRACK)]),
        obj("FillArea", [full()], [obj("Fill", [full(), image(GOLD)])]),
        # The handle slides inside the track, so it never pokes out at either end.
        obj("HandleArea", [rect(STRETCH[0], (0, 0), (-70, 0), (0.5, 0.5), STRETCH[1])], [
            obj("Handle", [rect(CENTER, (0, 0), (70, 70)), picture("Slider_Handle.png", raycast=True, preserveAspect=True)]),
        ]),
    ])
    return obj(name, [rect(CENTER, (0, y), (860, 120))], [
        label("TxtName", title, 44, (0, 0.5), (110, 0), (200, 80), align=ALIGN_LEFT, key=key),
        slider,
        label(text_name, "100", 44, (1, 0.5), (-60, 0), (110, 80), GOLD, style=1),
    ])


def setting_panel():
    size = (940, 1100)
    switch = obj("BtnVibrationSwitch", [rect(CENTER, (200, 0), (220, 100)), image(TRACK, True),
                                        {"type": "Button", "fields": {"transition": 0}}], [
        obj("ImgSwitchOn", [full(), image(GREEN)], [obj("Caption", [full(), text("ON", 44, style=1)])]),
        obj("ImgSwitchOff", [full(), image(GREY)], [obj("Caption", [full(), text("OFF", 44, style=1)])],
            active=False),
    ])
    vibration = obj("Vibration", [rect(CENTER, (0, -110), (860, 120))], [
        label("TxtName", "VIBRATION", 44, (0, 0.5), (170, 0), (320, 80), align=ALIGN_LEFT, key="setting_lab_vibration"),
        switch,
    ])
    privacy = caption_button("BtnPrivacyPolicy", "Button", "Caption", "PRIVACY", BLUE, (0, -340), (460, 120),
                             key="setting_view_privacy_policy")
    tree = panel("SettingPanel", box(size, "SETTINGS", key="settings_title", children=[
        volume_row("Music", "MUSIC", "SliderMusicVolume", "TxtMusicVolume", 230, "setting_lab_music"),
        volume_row("Sound", "SOUND", "SliderSoundVolume", "TxtSoundVolume", 60, "setting_lab_sound"),
        vibration, privacy,
    ]))
    m, s, v = "Box/Music/", "Box/Sound/", "Box/Vibration/BtnVibrationSwitch"
    nodes = ["Box/BtnClose", m + "SliderMusicVolume", m + "TxtMusicVolume", s + "SliderSoundVolume",
             s + "TxtSoundVolume", v, v + "/ImgSwitchOn", v + "/ImgSwitchOff", "Box/BtnPrivacyPolicy"]
    return tree, nodes


# -- network error ----------------------------------------------------------------------------------

def network_error_panel():
    size = (900, 800)
    failed = obj("ImgFailed", [rect(CENTER, (0, 90), (800, 360)), group()], [
        obj("Icon", [rect(CENTER, (0, 70), (160, 160)), picture("Icon_Alert.png")]),
        obj("TxtNetworkError", [rect(CENTER, (0, -90), (780, 120)),
                                text("Network connection lost.\nPlease check your network settings.", 38, wrap=True)]
            + localized("network_error_panel_tip")),
    ])
    succeed = obj("ImgSucceed", [rect(CENTER, (0, 90), (800, 360)), group(0, False)], [
        obj("Icon", [rect(CENTER, (0, 70), (160, 160)), picture("Icon_Check.png")]),
        label("TxtConnected", "Connected", 40, pos=(0, -90), box=(780, 120),
              key="network_error_panel_connection_succeed"),
    ])
    retry = caption_button("BtnRetry", "ButtonScale", "TxtRetry", "Reload", BLUE, (0, -250), (460, 130),
                           [group()], key="network_error_panel_reload")
    close = caption_button("BtnClose", "ButtonScale", "TxtContinue", "Continue", GREEN, (0, -250), (460, 130),
                           [group(0, False)], key="network_error_panel_continue")
    tree = obj("NetworkErrorPanel", [full(), image(DIM, True), group()], [
        # Opaque: the notice comes over any screen, whose texts must not read through it.
        obj("Box", [rect(CENTER, (0, 0), size), image(PANEL[:3] + [1], True)], [
            label("TxtTitle", "Connection failed", 64, TOP, (0, -80), (800, 100), GOLD, style=1,
                  key="network_error_panel_connection_failed"),
            failed, succeed, retry, close,
        ]),
    ])
    nodes = ["Box/ImgFailed", "Box/ImgSucceed", "Box/BtnRetry", "Box/BtnRetry", "Box/BtnRetry/TxtRetry",
             "Box/ImgFailed/TxtNetworkError", "Box/BtnClose", "Box/BtnClose", "Box/BtnClose/TxtContinue"]
    return tree, nodes


# template file (below content/UI) -> (view, builder). The big sign-in card offers the small card's
# nodes: its panel reads both through the small card's view.
TEMPLATES = {
    "SignInPanel/SignInPanel.prefab": ("SignInPanel", sign_in_panel),
    "SignInPanel/SignInItem.prefab": ("SignInItem", lambda: sign_in_card("SignInItem", CARD_SIZE)),
    "SignInPanel/SignInBigItem.prefab": ("SignInItem", lambda: sign_in_card("SignInBigItem", BIG_CARD_SIZE)),
    "OnlineRewardPanel/OnlineRewardPanel.prefab": ("OnlineRewardPanel", online_reward_panel),
    "OnlineRewardPanel/OnlineRewardItem.prefab": ("OnlineRewardItem", online_reward_item),
    "SettingPanel/SettingPanel.prefab": ("SettingPanel", setting_panel),
    "NetworkErrorPanel/NetworkErrorPanel.prefab": ("NetworkErrorPanel", network_error_panel),
}

PACKAGES = {
    "SignInPanel_UIPackage": ["UI/SignInPanel/SignInPanel.prefab", "UI/SignInPanel/SignInItem.prefab",
                              "UI/SignInPanel/SignInBigItem.prefab"],
    "OnlineRewardPanel_UIPackage": ["UI/OnlineRewardPanel/OnlineRewardPanel.prefab",
                                    "UI/OnlineRewardPanel/OnlineRewardItem.prefab"],
    "SettingPanel_UIPackage": ["UI/SettingPanel/SettingPanel.prefab"],
    "NetworkErrorPanel_UIPackage": ["UI/NetworkErrorPanel/NetworkErrorPanel.prefab"],
}

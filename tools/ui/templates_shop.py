"""The shop's templates (the panel, its bundle of cards and one product card) and the coin exchange.
The shop's top bar hangs on the top edge and its list fills the rest of the screen below it; a card
is a fixed 460 x 520 cell of the bundle's two-column grid, which grows with its cards so the list
scrolls (three rows fit an upright screen). The exchange is one box in the middle of the screen.
"""
from templates import (BLUE, BOTTOM, CENTER, GOLD, GREEN, GREY, PANEL, TOP, WHITE, button, full, group, icon_button,
                       image, label, obj, picture, rect, text)

# The balances' pictures.
CURRENCY = {"Coin": "Icon_Coin.png", "Diamond": "Icon_Crystal.png"}
CARD = [0.16, 0.2, 0.32, 1]
BLACK = [0, 0, 0, 1]


def currency(name, pos, number, add=None):
    children = [
        obj("Img" + name, [rect((0, 0.5), (50, 0), (64, 64)), picture(CURRENCY[name])]),
        label(number, "0", 44, pos=(10, 0), box=(220, 80), style=1),
    ]
    if add:
        children.append(icon_button(add, "ButtonScale", "Icon_Plus.png", (1, 0.5), (-45, 0), (80, 80)))
    return obj(name, [rect((1, 0.5), pos, (380, 100), (1, 0.5)), image(PANEL)], children)


def shop_panel():
    top = obj("TopArea", [rect((0, 1), (0, 0), (0, 160), (0.5, 1), (1, 1)), image([0.05, 0.07, 0.12, 0.9])], [
        icon_button("BtnReturn", "ButtonScale", "Icon_Back.png", (0, 0.5), (80, 0), (110, 110)),
        currency("Coin", (-430, 0), "TxtCoinNum", "BtnAddCoin"),
        currency("Diamond", (-30, 0), "TxtDiamondNum"),
    ])
    content = obj("Content", [rect((0.5, 1), (0, 0), (1000, 0), (0.5, 1), (0.5, 1)),
                              {"type": "VerticalLayoutGroup", "fields": {
                                  "padding": [0, 0, 20, 40], "spacing": 20, "childAlignment": 1,
                                  "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}},
                              {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0, "verticalFit": 2}}])
    viewport = obj("Viewport", [full(), {"type": "RectMask2D", "fields": {}}], [content])
    # Below the top bar down to the bottom edge; the panel moves it down with the banner.
    shop_list = obj("ShopList", [rect((0.5, 0), (0, 0), (1000, -200), (0.5, 0), (0.5, 1)), image([0, 0, 0, 0.01], True),
                                 {"type": "ScrollRect", "fields": {
                                     "content": "ShopList/Viewport/Content", "viewport": "ShopList/Viewport",
                                     "horizontal": False, "vertical": True, "movementType": 1}}], [
        viewport,
    ])
    tree = obj("ShopPanel", [full(), image([0.07, 0.09, 0.15, 1], True), group()], [shop_list, top])
    nodes = ["TopArea", "TopArea/BtnReturn", "TopArea/BtnReturn", "TopArea/Coin/TxtCoinNum", "TopArea/Coin/BtnAddCoin",
             "TopArea/Coin/BtnAddCoin", "TopArea/Diamond/TxtDiamondNum", "ShopList", "ShopList",
             "ShopList/Viewport/Content"]
    return tree, nodes


def gem_bundle():
    tree = obj("GemBundle", [rect(CENTER, (0, 0), (960, 0), (0.5, 1)),
                             {"type": "GridLayoutGroup", "fields": {
                                 "cellSize": [460, 520], "spacing": [40, 30], "startCorner": 0, "startAxis": 0,
                                 "childAlignment": 1, "constraint": 1, "constraintCount": 2}},
                             {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0, "verticalFit": 2}}])
    return tree, ["", ""]


def gem_card():
    free = obj("BtnFree", [rect(BOTTOM, (0, 25), (380, 110), (0.5, 0)), image(GREEN, True), group(),
                           {"type": "ButtonScale", "fields": {"transition": 0}}], [
        # Greyed while the cooldown runs, bright once the diamonds can be claimed.
        obj("ImgHideFree", [full(), image(GREY), group(0, False)]),
        obj("ImgShowFree", [full(), image(GREEN), group()]),
        # The advert mark, greyed while the free card waits.
        obj("ImgVideoHide", [rect((0, 0.5), (55, 0), (60, 60)), picture("Icon_Video.png", [0.55, 0.55, 0.55, 1]),
                             group(0, False)]),
        obj("ImgVideoShow", [rect((0, 0.5), (55, 0), (60, 60)), picture("Icon_Video.png"), group()]),
        label("TxtFree", "FREE", 44, pos=(30, 0), box=(240, 80), style=1, key="shop_tab_free"),
    ])
    buy = obj("BtnBuy", [rect(BOTTOM, (0, 25), (380, 110), (0.5, 0)), image(BLUE, True), group(),
                         {"type": "ButtonScale", "fields": {"transition": 0}}], [
        obj("TxtPrice", [full(), text("", 44, style=1), group()]),
        # The price is on its way: a ring turning in place of the text.
        obj("LoadingPrice", [rect(CENTER, (0, 0), (64, 64)), picture("Icon_Loading.png"), group(0, False),
                             {"type": "RotaLocalZ", "fields": {"RotaSpeed": -180, "IsOn": False}}]),
    ])
    tree = obj("GemCard", [rect(CENTER, (0, 0), (460, 520)), image(CARD)], [
        obj("ImgContent", [rect(TOP, (0, -30), (200, 200), (0.5, 1)), image(WHITE)]),
        label("TxtDIamondNum", "0", 52, TOP, (0, -265), (400, 80), GOLD, style=1),
        obj("Time", [rect(TOP, (0, -335), (400, 60)), group(0, False)], [
            obj("TxtTime", [full(), text("00:00:00", 40, BLACK)]),
        ]),
        free,
        buy,
    ])
    b = "BtnBuy/"
    nodes = ["ImgContent", "ImgContent", "Time", "Time/TxtTime", "BtnFree", "BtnFree", "BtnFree/ImgHideFree",
             "BtnFree/ImgShowFree", "BtnFree/TxtFree", "BtnFree/ImgVideoShow", "BtnFree/ImgVideoHide", "BtnBuy", "BtnBuy",
             b + "TxtPrice", b + "TxtPrice", b + "LoadingPrice", b + "LoadingPrice", b + "LoadingPrice", "TxtDIamondNum"]
    return tree, nodes


def stepper(name, pos):
    if name == "BtnMax":
        return button(name, "ButtonScale", "MAX", BLUE, CENTER, pos, (150, 110))
    return icon_button(name, "ButtonScale", {"BtnAdd": "Icon_Plus.png", "BtnReduce": "Icon_Minus.png"}[name], CENTER, pos)


def coin_exchange():
    middle = obj("MidleArea", [rect(CENTER, (0, 0), (940, 1160)), image(PANEL)], [
        label("TxtTitle", "EXCHANGE", 60, TOP, (0, -70), (800, 90), GOLD, style=1, key="coin_exchange_name"),
        icon_button("BtnClose", "Button", "Icon_Close.png", (1, 1), (-70, -70), (100, 100)),
        # 1 diamond gives <rate> coins.
        obj("Rate", [rect(TOP, (0, -190), (800, 80))], [
            obj("ImgDiamond", [rect(CENTER, (-250, 0), (64, 64)), picture("Icon_Crystal.png")]),
            label("TxtRateLabel", "1  =", 44, pos=(-140, 0), box=(140, 80)),
            label("TxtExchangeRate", "100", 44, pos=(20, 0), box=(180, 80), color=GOLD, style=1),
            obj("ImgCoin", [rect(CENTER, (170, 0), (64, 64)), picture("Icon_Coin.png")]),
        ]),
        obj("Amount", [rect(TOP, (0, -330), (860, 140)), image([0, 0, 0, 0.3])], [
            stepper("BtnReduce", (-350, 0)),
            obj("ImgDiamond", [rect(CENTER, (-200, 0), (64, 64)), picture("Icon_Crystal.png")]),
            label("TxtDiamondNum", "0", 52, pos=(-70, 0), box=(180, 90), style=1),
            label("TxtGetCoinNum", "0", 52, pos=(120, 0), box=(200, 90), color=GOLD, style=1),
            stepper("BtnAdd", (260, 0)),
        ]),
        stepper("BtnMax", (330, 120)),
        obj("BtnExchangeByDiamond", [rect(CENTER, (0, -80), (600, 140)), image(GREEN, True),
                                     {"type": "ButtonScale", "fields": {"transition": 0}}], [
            label("Caption", "EXCHANGE", 44, pos=(-120, 0), box=(300, 80), style=1),
            obj("ImgDiamond", [rect(CENTER, (80, 0), (56, 56)), picture("Icon_Crystal.png")]),
            label("TxtCostDiamond", "0", 44, pos=(190, 0), box=(140, 80), style=1),
        ]),
        # How many diamonds the exchange button spends, said in words beside the number.
        obj("ExchangeAmount", [rect(CENTER, (0, -200), (600, 60))], [
            label("TxtAmountLabel", "DIAMONDS TO EXCHANGE:", 34, pos=(-60, 0), box=(460, 60), color=[0.75, 0.78, 0.85, 1],
                  align=5),
            label("TxtExchangeNum", "0", 40, pos=(230, 0), box=(120, 60), style=1),
        ]),
        obj("BtnFree", [rect(BOTTOM, (0, 80), (600, 140), (0.5, 0)), image(GOLD, True),
                        {"type": "ButtonScale", "fields": {"transition": 0}}], [
            label("Caption", "FREE", 44, pos=(-150, 0), box=(220, 80), color=BLACK, style=1, key="coin_exchange_free"),
            obj("ImgCoin", [rect(CENTER, (20, 0), (56, 56)), picture("Icon_Coin.png")]),
            label("TxtFreeCoinNum", "1000", 44, pos=(160, 0), box=(200, 80), color=BLACK, style=1),
        ]),
    ])
    tree = obj("CoinExchangePanel", [full(), image([0, 0, 0, 0.6], True), group()], [middle])
    m = "MidleArea/"
    nodes = ["", "MidleArea", m + "BtnClose", m + "Rate/TxtExchangeRate", m + "Amount/TxtDiamondNum",
             m + "Amount/TxtGetCoinNum", m + "Amount/BtnAdd", m + "Amount/BtnReduce", m + "BtnMax",
             m + "BtnExchangeByDiamond", m + "BtnExchangeByDiamond/TxtCostDiamond", m + "ExchangeAmount/TxtExchangeNum",
             m + "BtnFree/TxtFreeCoinNum", m + "BtnFree"]
    return tree, nodes


TEMPLATES = {
    "ShopPanel/ShopPanel.prefab": ("ShopPanel", shop_panel),
    "ShopPanel/GemBundle.prefab": ("GemBundle", gem_bundle),
    "ShopPanel/GemCard.prefab": ("GemCard", gem_card),
    "CoinExchangePanel/CoinExchangePanel.prefab": ("CoinExchangePanel", coin_exchange),
}

PACKAGES = {
    "ShopPanel_UIPackage": ["UI/ShopPanel/ShopPanel.prefab", "UI/ShopPanel/GemBundle.prefab",
                            "UI/ShopPanel/GemCard.prefab"],
    "CoinExchangePanel_UIPackage": ["UI/CoinExchangePanel/CoinExchangePanel.prefab"],
}

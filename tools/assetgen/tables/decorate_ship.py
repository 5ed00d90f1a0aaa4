"""The decoration scene: "game/json/DecorateShip.json" with the list "listView" of decorations, the heart
counter "heartNode" with its number "heart_num", and the title copies "lang_1" and "lang_2"; the finger pictures
"game/P003/hand_001.png" and "hand_002.png" (the horn is tables/horn.py).

Each decoration shows in the list as a card with the "s" suffix ("item01s.png"); dragged out it shows the
ship table's plain picture of the same name ("item01.png"), which the new ornament gets. The names carry no
other lowercase "s", because the kit puts the suffix back in place of the name's last "s".

Choices left open: the sea behind; the list's window (1000 x 130 at the bottom, clipped) holds eight 110-point
cards 130 apart, wider than the window so the list can scroll and slide in from its far end on entry; the
heart counter (a pink heart card with its number); the titles (labels, as in the ship selection); the finger (a
pointing hand, pressed and released).
"""

from tables.fonts import FONT
from tables.select_ship import title_copy
from tables.ship import ORNAMENTS

W, H = 1363, 768
WHITE = (255, 255, 255)
CARD = 110
TITLE = "~   Dress up your ship   ~"


IMAGES = [
    {"path": "game/DecorateShip/bg.png", "size": (341, 192), "fill": (70, 160, 220), "outline": None,
     "shapes": [("bars", (100, 185, 235))]},
    {"path": "game/DecorateShip/listbg.png", "size": (250, 35), "fill": (250, 240, 210), "outline": (170, 130, 80)},
    {"path": "game/DecorateShip/heartbg.png", "size": (170, 70), "fill": (255, 255, 255),
     "outline": (253, 78, 141)},
    {"path": "game/DecorateShip/heart.png", "size": (56, 50), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("heart", (253, 78, 141))]},
    {"path": "game/P003/hand_001.png", "size": (64, 80), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("arrow_up", (250, 220, 190))]},
    {"path": "game/P003/hand_002.png", "size": (64, 80), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("arrow_up", (230, 170, 130))]},
] + [
    {"path": "game/DecorateShip/%ss.png" % name, "size": (CARD, CARD), "fill": (255, 250, 235),
     "outline": (170, 130, 80), "shapes": [(shape, colour)]}
    for name, colour, shape in ORNAMENTS
]

LAYOUTS = [
    {
        "file": "game/json/DecorateShip.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/DecorateShip/bg.png"},
            {"type": "ImageView", "name": "listbg", "x": W / 2, "y": 85, "scale": (4.4, 4.4),
             "image": "game/DecorateShip/listbg.png"},
            {"type": "ScrollView", "name": "listView", "x": (W - 1000) / 2, "y": 20, "z": 5, "size": (1000, 130),
             "direction": 2, "clip": True, "children": [
                 {"type": "ImageView", "name": name, "x": 70 + 130 * i, "y": 65,
                  "image": "game/DecorateShip/%ss.png" % name}
                 for i, (name, _, _) in enumerate(ORNAMENTS)]},
            {"type": "ImageView", "name": "heartNode", "x": 900, "y": 700, "z": 4,
             "image": "game/DecorateShip/heartbg.png", "children": [
                 # Children sit relative to the parent's middle, as the editor places them.
                 {"type": "ImageView", "name": "heart_icon", "x": -48, "y": 0, "image": "game/DecorateShip/heart.png"},
                 {"type": "Label", "name": "heart_num", "x": 30, "y": 0, "text": "0", "font": FONT,
                  "fontSize": 34, "colour": (253, 78, 141)}]},
            title_copy("lang_1", 350, TITLE),
            title_copy("lang_2", -350, TITLE),
        ]},
    },
]

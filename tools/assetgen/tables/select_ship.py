"""The ship selection scene: "game/json/SelectShip.json" with the two copies "lang_1" and "lang_2" of the
title that run along the top, and the arrows, dots and dot bar the scene makes itself.

The ships are the ship table's; each page of the ring is one ship in the screen's middle, 50 points low.
Choices left open: the sea behind; the title copies are labels 700 points wide, so two of them cover the
screen as they run; the arrows (tall, at the screen's edges); the dot bar, 240 x 150 so the dots, which the
scene puts 75 points up inside it, sit on its middle line; the lit dot bright yellow, the others grey.
"""

from tables.fonts import FONT

W, H = 1363, 768
WHITE = (255, 255, 255)
TITLE = "~   Choose your ship   ~"


def title_copy(name, x, text=TITLE):
    """One copy of a running title, as the ship selection and the decoration scene show them."""
    return {"type": "Label", "name": name, "x": x, "y": 700, "z": 3, "text": text, "font": FONT, "fontSize": 46,
            "area": (700, 70), "colour": (250, 250, 250)}


IMAGES = [
    {"path": "game/ship/bg.png", "size": (341, 192), "fill": (60, 140, 210), "outline": None,
     "shapes": [("bars", (90, 170, 230))]},
    {"path": "game/ship/leftNor.png", "size": (90, 140), "fill": (240, 120, 60), "shapes": [("triangle_left", WHITE)]},
    {"path": "game/ship/rightNor.png", "size": (90, 140), "fill": (240, 120, 60),
     "shapes": [("triangle_right", WHITE)]},
    {"path": "game/common/pointNode.png", "size": (240, 150), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("bars", (20, 40, 80, 110))]},
    {"path": "game/ship/point_1.png", "size": (24, 24), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("circle", (255, 220, 40))]},
    {"path": "game/ship/point_2.png", "size": (24, 24), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("circle", (180, 180, 190))]},
]

LAYOUTS = [
    {
        "file": "game/json/SelectShip.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/ship/bg.png"},
            title_copy("lang_1", 350),
            title_copy("lang_2", -350),
        ]},
    },
]

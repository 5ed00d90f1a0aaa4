"""The pet selection scene: "game/json/select.json" with the arrows "left_but" and "right_but", and the
pictures the carousel builds itself: the stand every pet stands on, its shadow and the hidden front marker.

The scene puts six stands on a ring around the screen's middle, 250 points below it; the pets are the ship
table's figures. Choices left open: the beach behind, the arrows' look and place (halfway up, near the edges),
the stand (a wooden pedestal 150 x 36) and the shadow. The front marker must be narrower than the ring's travel
in one 2-degree tick (860 * sin 2 degrees, about 60 points) so exactly one ring position is "in front", and at
least 4 points high so the one-point wobble of the ring stays inside it: 40 x 10.
"""

from tables.fonts import FONT

W, H = 1363, 768
WHITE = (255, 255, 255)

IMAGES = [
    {"path": "game/select/bg.png", "size": (341, 192), "fill": (150, 215, 245), "outline": None},
    {"path": "game/select/sand.png", "size": (341, 60), "fill": (240, 220, 160), "outline": (200, 170, 110)},
    {"path": "game/select/left.png", "size": (96, 110), "fill": (250, 170, 40), "shapes": [("triangle_left", WHITE)]},
    {"path": "game/select/right.png", "size": (96, 110), "fill": (250, 170, 40),
     "shapes": [("triangle_right", WHITE)]},
    {"path": "game/common/petnone.png", "size": (150, 36), "fill": (190, 130, 70), "outline": (120, 70, 30)},
    {"path": "game/common/yingzi.png", "size": (160, 24), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("circle", (0, 0, 0, 90))]},
    {"path": "game/select/petnone_1.png", "size": (40, 10), "fill": (255, 0, 0, 120)},
]

LAYOUTS = [
    {
        "file": "game/json/select.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/select/bg.png"},
            {"type": "ImageView", "name": "sand", "x": W / 2, "y": 120, "scale": 4, "image": "game/select/sand.png"},
            {"type": "Label", "name": "title", "x": W / 2, "y": 690, "z": 1, "text": "Who sails with you?",
             "font": FONT, "fontSize": 48, "colour": (40, 60, 120)},
            {"type": "Button", "name": "left_but", "x": 90, "y": H / 2, "z": 5, "image": "game/select/left.png"},
            {"type": "Button", "name": "right_but", "x": W - 90, "y": H / 2, "z": 5,
             "image": "game/select/right.png"},
        ]},
    },
]

"""The pirate attack: "game/json/P006.json", the pirate ship, the fruit and their bursts, the counter digits,
the hearts, the warning corners, the splash, the tutorial hand, the coin, the sad bubbles and the story dialog
"game/json/P006_dialog.json". The pet seen from behind is the life-ring game's (tables/p005.py).

A beach by day: sky, the far sea near the top where the pirate ship sails, the near sea below with the player's
ship at the bottom centre (the scene places it) and four pairs of wave strips between them. Choices left open:
every colour; the pirate ship (a black hull with a red sail, 360 x 200; its bones "bone7", "bone8" and "bone9"
are the three cannon muzzles along the hull, "bone4" the muzzle flash at the bow, "bone5" and "bone6" the tens
and units of the counter on the sail; "aniMobile" rocks it); the fruit (64-point discs: 1 red, 2 orange,
3 green, 4 purple, 5 yellow, each with a white mark), bursting as a ring that grows over three frames; the
digits (seven-segment, white on a dark tile); the hearts (red hearts in a wooden frame at the top right); the
warning corners (a red wedge in each corner, which the scene turns); the splash (a white ring, then a wider
one); the hand (an arrow pointing up at the fruit, yellow then orange); the coin (a gold disc); the sad bubbles
(a white bubble with the pet's head mark in grey) and the dialog (a parchment with a pirate flag and the close
button at its top right).
"""

from tables.fonts import FONT
from tables.ship import PETS

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
CORSAIR = "game/skeleton/corsair/corsair"
PET_ORDER = ("dog", "cat", "palm", "tortoise", "rabbit", "monkey")
FRUIT = (
    ((220, 40, 40), "plus"),
    ((250, 140, 30), "circle"),
    ((120, 200, 60), "heart"),
    ((130, 60, 160), "square"),
    ((250, 230, 60), "bars"),
)
# (z, y) of the four wave pairs, back to front; the front pair runs over the ship's keel.
WAVES = ((10, 330), (12, 250), (48, 150), (55, 40))
# Each strip is a little wider than the visible area and unscaled: the scroll steps strips by their own width.
WAVE_SIZE = (1364, 30)

IMAGES = [
    {"path": "game/P006/sky.png", "size": (341, 192), "fill": (160, 210, 250), "outline": None},
    {"path": "game/P006/farsea.png", "size": (341, 40), "fill": (40, 110, 190), "outline": None},
    {"path": "game/P006/sand.png", "size": (341, 110), "fill": (60, 140, 210), "outline": None},
    {"path": "game/P006/boom.png", "size": (60, 60), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (255, 200, 60))]},
    {"path": "game/P006/frame.png", "size": (330, 80), "fill": (150, 100, 50), "outline": (90, 60, 30)},
    {"path": "game/P006/blood.png", "size": (56, 56), "fill": CLEAR, "outline": None,
     "shapes": [("heart", (230, 40, 60))]},
    {"path": "game/P006/jingao.png", "size": (240, 180), "fill": CLEAR, "outline": None,
     "shapes": [("triangle_left", (230, 30, 30, 200))]},
    {"path": "game/P006/jingaos.png", "size": (180, 140), "fill": CLEAR, "outline": None,
     "shapes": [("triangle_left", (230, 30, 30, 200))]},
    {"path": "game/P006/lang001.png", "size": (70, 40), "fill": CLEAR, "outline": None,
     "shapes": [("ring", (250, 250, 255))]},
    {"path": "game/P006/lang002.png", "size": (110, 60), "fill": CLEAR, "outline": None,
     "shapes": [("ring", (220, 235, 255))]},
    {"path": "game/P006/hand001.png", "size": (72, 72), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_up", (250, 220, 40))]},
    {"path": "game/P006/hand002.png", "size": (72, 72), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_up", (250, 130, 30))]},
    {"path": "game/P006/gold.png", "size": (60, 60), "fill": CLEAR, "outline": None,
     "shapes": [("disc", (250, 200, 40))]},
    {"path": "game/P006/dialog.png", "size": (160, 105), "fill": (245, 230, 190), "outline": (120, 80, 40)},
    {"path": "game/P006/flag.png", "size": (120, 80), "fill": (30, 30, 30), "outline": None,
     "shapes": [("cross", (250, 250, 250))]},
    {"path": "game/P006/close.png", "size": (72, 72), "fill": (200, 60, 50), "shapes": [("cross", (255, 255, 255))]},
    {"path": "game/P006/wave.png", "size": WAVE_SIZE, "fill": (255, 255, 255, 45), "outline": None,
     "shapes": [("bars", (255, 255, 255, 110))]},
] + [
    {"path": "game/P006/fruit%03d.png" % (k + 1), "size": (64, 64), "fill": CLEAR, "outline": None,
     "shapes": [("disc", colour), (mark, (255, 255, 255))]}
    for k, (colour, mark) in enumerate(FRUIT)
] + [
    {"path": "game/P006/ui/%03d.png" % n, "size": (40, 56), "fill": (40, 40, 50), "outline": None,
     "shapes": [("digit%d" % n, (255, 255, 255))]}
    for n in range(10)
] + [
    {"path": "game/P006/popup%03d.png" % (i + 1), "size": (150, 110), "fill": (255, 255, 255, 230),
     "outline": (120, 120, 140), "shapes": [(PETS[name][1], (120, 120, 130))]}
    for i, name in enumerate(PET_ORDER)
]

SHEETS = [
    {"path": "game/P006/fruit", "frames": {
        "fruit%03ds_%03d.png" % (k + 1, i): {"size": (40 + 24 * i, 40 + 24 * i), "fill": CLEAR, "outline": None,
                                            "shapes": [("ring", colour)]}
        for k, (colour, _) in enumerate(FRUIT) for i in (1, 2, 3)}},
]

SKELETONS = [
    {
        "path": CORSAIR,
        "bones": [{"name": "root"}, {"name": "hull", "parent": "root", "y": 40},
                  {"name": "sail", "parent": "root", "y": 140},
                  {"name": "bone4", "parent": "root", "x": -170, "y": 50},
                  {"name": "bone5", "parent": "root", "x": -24, "y": 150},
                  {"name": "bone6", "parent": "root", "x": 24, "y": 150},
                  {"name": "bone7", "parent": "root", "x": -100, "y": 30},
                  {"name": "bone8", "parent": "root", "x": 0, "y": 30},
                  {"name": "bone9", "parent": "root", "x": 100, "y": 30}],
        "slots": [{"name": "sail", "bone": "sail", "attachment": "sail"},
                  {"name": "hull", "bone": "hull", "attachment": "hull"}],
        "regions": {
            "hull": {"size": (360, 80), "fill": CLEAR, "outline": None, "shapes": [("hull", (40, 35, 40))]},
            "sail": {"size": (160, 120), "fill": (200, 40, 40), "outline": (90, 20, 20)},
        },
        "skins": {"default": {"hull": {"hull": {}}, "sail": {"sail": {}}}},
        "animations": {"aniMobile": {"bones": {"root": {"rotate": [(0, 0), (1.0, 3), (2.0, -3), (3.0, 0)]}}}},
    },
]


def _waves():
    nodes = []
    for pair, (z, y) in enumerate(WAVES):
        for second in (0, 1):
            nodes.append({"type": "ImageView", "name": "cwave%03d" % (pair * 2 + second + 1),
                          "x": W / 2 + second * WAVE_SIZE[0], "y": y, "z": z,
                          "image": "game/P006/wave.png"})
    return nodes


LAYOUTS = [
    {
        "file": "game/json/P006.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "sky", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/P006/sky.png"},
            {"type": "ImageView", "name": "farsea", "x": W / 2, "y": 500, "z": 1, "scale": 4,
             "image": "game/P006/farsea.png"},
            {"type": "ImageView", "name": "sand", "x": W / 2, "y": 200, "z": 2, "scale": 4,
             "image": "game/P006/sand.png"},
            {"type": "HXSpineView", "name": "corsair", "x": 700, "y": 480, "z": 5, "size": (360, 200),
             "skeleton": CORSAIR},
            {"type": "ImageView", "name": "boom", "x": 530, "y": 530, "z": 6, "image": "game/P006/boom.png"},
            {"type": "ImageView", "name": "digit", "x": 676, "y": 630, "z": 6, "image": "game/P006/ui/000.png"},
            {"type": "ImageView", "name": "units", "x": 724, "y": 630, "z": 6, "image": "game/P006/ui/000.png"},
            {"type": "ImageView", "name": "frame", "x": 1150, "y": 720, "z": 70, "image": "game/P006/frame.png"},
        ] + [
            {"type": "ImageView", "name": "blood%03d" % i, "x": 1015 + 60 * i, "y": 720, "z": 71,
             "image": "game/P006/blood.png"}
            for i in range(1, 6)
        ] + _waves()},
    },
    {
        "file": "game/json/P006_dialog.json",
        "root": {"type": "Panel", "name": "root", "size": (640, 420), "children": [
            {"type": "ImageView", "name": "bg", "x": 320, "y": 210, "scale": 4, "image": "game/P006/dialog.png"},
            {"type": "ImageView", "name": "flag", "x": 320, "y": 250, "z": 1, "image": "game/P006/flag.png"},
            {"type": "Label", "name": "title", "x": 320, "y": 120, "z": 1, "text": "Pirates!", "font": FONT,
             "fontSize": 44, "colour": (90, 40, 20)},
            {"type": "Button", "name": "btnClose", "x": 594, "y": 374, "z": 2, "image": "game/P006/close.png"},
        ]},
    },
]

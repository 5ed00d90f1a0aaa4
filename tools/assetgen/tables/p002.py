"""Loading goods: "game/json/P002.json", the six goods and the shopkeeper.

The same beach as the friend's (its sky, sea, sand and hint hand are shared with tables/p001.py); the house is
a blue shop with a white roof, and the shopkeeper, "boss", stands between the shop and the goods. The bubbles
over the shop are the ocean's (tables/ocean.py): a crate in the goods' colour with a dark cross. Choices left
open: the goods (a crate of 96 points, also the area that takes the drag, in the colour of its bubble and with
the same cross), and the shopkeeper (a grey figure in a white apron whose "aniIdle" sways, "aniIdle2" turns its
head and "aniSmile" hops, each 1 s).
"""

from tables.ocean import GOODS_COLOURS
from tables.p001 import BEACH

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
BOSS = "game/skeleton/boss/boss"

IMAGES = [
    {"path": "game/P002/shop.png", "size": (180, 170), "fill": (60, 120, 200), "outline": (30, 60, 110),
     "shapes": [("triangle_up", (245, 245, 250))]},
] + [
    {"path": "game/OceanScene/goods/goods_%d.png" % (i + 1), "size": (96, 96), "fill": colour,
     "outline": (70, 45, 20), "shapes": [("plus", (60, 40, 20))]}
    for i, colour in enumerate(GOODS_COLOURS)
]

SKELETONS = [
    {
        "path": BOSS,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 60},
                  {"name": "head", "parent": "body", "y": 80}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "head", "bone": "head", "attachment": "head"}],
        "regions": {
            "body": {"size": (90, 120), "fill": (245, 245, 245), "outline": (110, 110, 120)},
            "head": {"size": (70, 70), "fill": CLEAR, "outline": None, "shapes": [("circle", (150, 150, 160))]},
        },
        "skins": {"default": {"body": {"body": {}}, "head": {"head": {}}}},
        "animations": {
            "aniIdle": {"bones": {"body": {"rotate": [(0, 0), (0.5, 4), (1.0, 0)]}}},
            "aniIdle2": {"bones": {"head": {"rotate": [(0, 0), (0.3, -15), (0.7, 15), (1.0, 0)]}}},
            "aniSmile": {"bones": {"body": {"translate": [(0, 0, 0), (0.3, 0, 25), (0.6, 0, 0), (1.0, 0, 0)]}}},
        },
    },
]

LAYOUTS = [
    {
        "file": "game/json/P002.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": BEACH + [
            {"type": "ImageView", "name": "house", "x": 1240, "y": 380, "z": 2, "image": "game/P002/shop.png"},
            {"type": "HXSpineView", "name": "boss", "x": 1085, "y": 300, "z": 2, "size": (90, 190),
             "skeleton": BOSS},
            {"type": "ImageView", "name": "goods", "x": 940, "y": 340, "z": 3, "image": "game/OceanScene/goods/goods_1.png"},
            # Unseen until the hint fades it in.
            {"type": "ImageView", "name": "hand", "x": 940, "y": 340, "z": 10, "opacity": 0,
             "image": "game/P001/hand_001.png"},
        ]},
    },
]

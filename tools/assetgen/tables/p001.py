"""Taking a friend aboard: "game/json/P001.json", the ship's horn and the six friend bubbles.

The scene puts the ship a third of the way in from the left; the friend stands on a beach on the right by its
house, where a bubble shows which animal it is. The horn hangs at the top right (the scene places it); its
"aniIdle" sways and "aniClick" (1 s) squeezes it. Choices left open: the beach and its colours, the house (a
red hut), the friend's stand (a faint ring the size of a pet figure, which is also the area that takes the
drag), the hint hand (an arrow pointing down, yellow in "_001" and orange in "_002", so the finger loop shows
in a screenshot), the horn's look (a yellow trumpet with a pull cord), and the bubbles (a white bubble with the
pet's head shape in the pet's colour).
"""

from tables.ship import PETS

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
HORN = "game/skeleton/qidi/qidi"
# The friend kinds 1 to 6 in pet-tag order.
PET_ORDER = ("dog", "cat", "palm", "tortoise", "rabbit", "monkey")

IMAGES = [
    {"path": "game/P001/sky.png", "size": (341, 192), "fill": (150, 205, 245), "outline": None},
    {"path": "game/P001/sea.png", "size": (341, 72), "fill": (40, 110, 190), "outline": (70, 140, 210)},
    {"path": "game/P001/beach.png", "size": (130, 60), "fill": (235, 210, 150), "outline": (200, 170, 110)},
    {"path": "game/P001/house.png", "size": (180, 170), "fill": (200, 80, 60), "outline": (120, 40, 30),
     "shapes": [("triangle_up", (250, 230, 200))]},
    {"path": "game/P001/friend.png", "size": (100, 130), "fill": CLEAR, "outline": (255, 255, 255, 110)},
    {"path": "game/P001/spot.png", "size": (8, 8), "fill": CLEAR, "outline": None},
    {"path": "game/P001/hand_001.png", "size": (64, 64), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_down", (250, 220, 40))]},
    {"path": "game/P001/hand_002.png", "size": (64, 64), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_down", (250, 130, 30))]},
] + [
    {"path": "game/OceanScene/qipao_f_%03d.png" % (i + 1), "size": (110, 110), "fill": (255, 255, 255, 225),
     "outline": (120, 170, 220), "shapes": [(PETS[name][1], PETS[name][0])]}
    for i, name in enumerate(PET_ORDER)
]

SKELETONS = [
    {
        "path": HORN,
        "bones": [{"name": "root"}, {"name": "horn", "parent": "root"},
                  {"name": "cord", "parent": "horn", "y": -70}],
        "slots": [{"name": "horn", "bone": "horn", "attachment": "horn"},
                  {"name": "cord", "bone": "cord", "attachment": "cord"}],
        "regions": {
            "horn": {"size": (90, 110), "fill": (240, 190, 50), "outline": (150, 100, 20),
                     "shapes": [("triangle_down", (150, 100, 20))]},
            "cord": {"size": (10, 50), "fill": (200, 60, 60)},
        },
        "skins": {"default": {"horn": {"horn": {}}, "cord": {"cord": {}}}},
        "animations": {
            "aniIdle": {"bones": {"horn": {"rotate": [(0, 0), (0.75, 5), (1.5, 0)]}}},
            "aniClick": {"bones": {
                "horn": {"scale": [(0, 1, 1), (0.2, 1.3, 0.8), (0.5, 1.1, 1.1), (1.0, 1, 1)]},
                "cord": {"translate": [(0, 0, 0), (0.2, 0, -25), (0.6, 0, 0), (1.0, 0, 0)]},
            }},
        },
    },
]

# The sky, the sea and the sand of the boarding games' beach (the goods' scene stands on it too).
BEACH = [
    {"type": "ImageView", "name": "sky", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/P001/sky.png"},
    {"type": "ImageView", "name": "sea", "x": W / 2, "y": 144, "z": 1, "scale": 4, "image": "game/P001/sea.png"},
    {"type": "ImageView", "name": "beach", "x": 1110, "y": 150, "z": 1, "scale": (4, 5),
     "image": "game/P001/beach.png"},
]

LAYOUTS = [
    {
        "file": "game/json/P001.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": BEACH + [
            {"type": "ImageView", "name": "house", "x": 1190, "y": 380, "z": 2, "image": "game/P001/house.png"},
            # The figure goes where the placeholder stands: at the stand's foot (a child is placed from its parent's
            # anchor).
            {"type": "ImageView", "name": "friend", "x": 960, "y": 360, "z": 3, "image": "game/P001/friend.png",
             "children": [{"type": "ImageView", "name": "figure", "tag": 1, "x": 0, "y": -58,
                           "image": "game/P001/spot.png"}]},
            # Unseen until the hint fades it in.
            {"type": "ImageView", "name": "hand", "x": 960, "y": 360, "z": 10, "opacity": 0,
             "image": "game/P001/hand_001.png"},
        ]},
    },
]

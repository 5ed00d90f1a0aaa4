"""Taking a friend aboard: "game/json/P001.json" (the horn is tables/horn.py).

The scene puts the ship a third of the way in from the left; the friend stands on a beach on the right by its
house, where a bubble shows which animal it is (the bubbles are the ocean's pictures, made by tables/ocean.py).
Choices left open: the beach and its colours, the house (a red hut), the friend's stand (a faint ring the size
of a pet figure, which is also the area that takes the drag), the hint hand (an arrow pointing down, yellow in
"_001" and orange in "_002", so the finger loop shows in a screenshot).
"""

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)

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

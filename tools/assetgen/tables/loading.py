"""The loading scene: "game/json/loading.json" with its looping animation "aniLoading".

The scene anchors the layout at its bottom centre, so the root is the full design width. What the screen shows
is open: a dark background, a ship's wheel that turns once every 2 s, and a pulsing "Loading" text.
"""

from tables.fonts import FONT

W, H = 1363, 768

IMAGES = [
    # Drawn at a quarter of the screen and scaled up by 4: a flat colour needs no more pixels.
    {"path": "game/loading/bg.png", "size": (341, 192), "fill": (20, 40, 80), "outline": (60, 90, 150)},
    {"path": "game/loading/wheel.png", "size": (128, 128), "fill": (20, 40, 80), "outline": None,
     "shapes": [("ring", (220, 180, 90)), ("plus", (220, 180, 90))]},
]

LAYOUTS = [
    {
        "file": "game/json/loading.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/loading/bg.png"},
            {"type": "ImageView", "name": "wheel", "x": W / 2, "y": 360, "z": 1,
             "image": "game/loading/wheel.png"},
            {"type": "Label", "name": "text", "x": W / 2, "y": 230, "z": 1, "text": "Loading", "font": FONT,
             "fontSize": 40, "colour": (240, 230, 200)},
        ]},
        "animations": [
            # Quarter turns, so that every step turns the same way whichever way the engine takes between
            # two angles.
            {"name": "aniLoading", "loop": True, "unittime": 0.1, "nodes": [
                {"name": "wheel", "frames": [{"frame": 0, "rotation": 0}, {"frame": 5, "rotation": 90},
                                             {"frame": 10, "rotation": 180}, {"frame": 15, "rotation": 270},
                                             {"frame": 20, "rotation": 360}]},
                {"name": "text", "frames": [{"frame": 0, "opacity": 255},
                                            {"frame": 10, "opacity": 110, "tween": 3},
                                            {"frame": 20, "opacity": 255, "tween": 3}]},
            ]},
        ],
    },
]

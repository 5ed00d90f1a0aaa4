"""The welcome scene: "game/json/welcome.json" with the title skeleton "ani" and the hidden "start" button.

The scene plays "aniShouye01" once, and when it completes loops "aniShouye02" and shows "start". Choices left
open: the title skeleton's path and pictures, the intro's length (1.5 s: the title drops in and bounces while
the boat rocks), the idle loop (2 s of bobbing), and the layout's positions. The skeleton also carries a named
skin "dusk", an event "landed" when the title lands, and a bounding box, so the pack exercises those parts of
the format.
"""

W, H = 1363, 768
TITLE = "game/skeleton/title/title"

IMAGES = [
    {"path": "game/welcome/bg.png", "size": (341, 192), "fill": (140, 200, 240), "outline": (70, 120, 170)},
    {"path": "game/welcome/start.png", "size": (220, 110), "fill": (70, 180, 80),
     "shapes": [("triangle_right", (255, 255, 255))]},
]

SKELETONS = [
    {
        "path": TITLE,
        "bones": [
            {"name": "root"},
            {"name": "title", "parent": "root", "y": 40, "length": 120},
            {"name": "boat", "parent": "title", "y": -110, "length": 60},
        ],
        "slots": [
            {"name": "title", "bone": "title", "attachment": "title"},
            {"name": "boat", "bone": "boat", "attachment": "boat"},
            {"name": "box", "bone": "title", "attachment": "box"},
        ],
        "regions": {
            "title": {"size": (440, 120), "fill": (250, 200, 60), "shapes": [("bars", (200, 90, 40))]},
            "title_dusk": {"size": (440, 120), "fill": (200, 110, 60), "shapes": [("bars", (90, 40, 80))]},
            "boat": {"size": (160, 80), "fill": (150, 90, 50), "shapes": [("triangle_up", (250, 250, 250))]},
        },
        "skins": {
            "default": {
                "title": {"title": {}},
                "boat": {"boat": {}},
                "box": {"box": {"type": "boundingbox",
                                "vertices": [(-220, -150), (220, -150), (220, 60), (-220, 60)]}},
            },
            "dusk": {"title": {"title": {"region": "title_dusk"}}},
        },
        "events": {"landed": {"string": "title"}},
        "animations": {
            "aniShouye01": {
                "bones": {
                    "title": {"translate": [(0, 0, 420), (1.0, 0, 0), (1.25, 0, 30), (1.5, 0, 0)]},
                    "boat": {"rotate": [(0, -20), (0.5, 20), (1.0, -10), (1.5, 0)]},
                },
                "events": [(1.0, "landed")],
            },
            "aniShouye02": {
                "bones": {
                    "title": {"translate": [(0, 0, 0), (1.0, 0, 16), (2.0, 0, 0)]},
                    "boat": {"rotate": [(0, 0), (0.5, -8), (1.5, 8), (2.0, 0)]},
                },
            },
        },
    },
]

LAYOUTS = [
    {
        "file": "game/json/welcome.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/welcome/bg.png"},
            # The scene starts the intro itself, so the node names no animation. Its touch area is the title.
            {"type": "HXSpineView", "name": "ani", "x": W / 2, "y": 430, "z": 2, "size": (440, 300),
             "skeleton": TITLE},
            {"type": "Button", "name": "start", "x": W / 2, "y": 150, "z": 5, "visible": False,
             "image": "game/welcome/start.png"},
        ]},
    },
]

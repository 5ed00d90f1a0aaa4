"""The ship's horn "game/skeleton/qidi/qidi", which the decoration scene and the boarding games hang at the top
right: tapped, or pulled down and let go, it blows once.

Choices left open: its look (a yellow trumpet with a red pull cord), a bounding box around both for its
touches, a 1.5 s "aniIdle" sway and a 1 s "aniClick" that squeezes the trumpet and jerks the cord.
"""

SKELETONS = [
    {
        "path": "game/skeleton/qidi/qidi",
        "bones": [{"name": "root"}, {"name": "horn", "parent": "root"},
                  {"name": "cord", "parent": "horn", "y": -70}],
        "slots": [{"name": "horn", "bone": "horn", "attachment": "horn"},
                  {"name": "cord", "bone": "cord", "attachment": "cord"},
                  {"name": "box", "bone": "horn", "attachment": "box"}],
        "regions": {
            "horn": {"size": (90, 110), "fill": (240, 190, 50), "outline": (150, 100, 20),
                     "shapes": [("triangle_down", (150, 100, 20))]},
            "cord": {"size": (10, 50), "fill": (200, 60, 60)},
        },
        "skins": {"default": {
            "horn": {"horn": {}},
            "cord": {"cord": {}},
            "box": {"box": {"type": "boundingbox", "vertices": [(-45, -95), (45, -95), (45, 55), (-45, 55)]}},
        }},
        "animations": {
            "aniIdle": {"bones": {"horn": {"rotate": [(0, 0), (0.75, 5), (1.5, 0)]}}},
            "aniClick": {"bones": {
                "horn": {"scale": [(0, 1, 1), (0.2, 1.3, 0.8), (0.5, 1.1, 1.1), (1.0, 1, 1)]},
                "cord": {"translate": [(0, 0, 0), (0.2, 0, -25), (0.6, 0, 0), (1.0, 0, 0)]},
            }},
        },
    },
]

"""The welcome scene: "game/json/welcome.json" with the title skeleton "ani" and the hidden "start" button.

The scene plays "aniShouye01" once, and when it completes loops "aniShouye02" and shows "start". Choices left
open: the title skeleton's path and pictures, the intro's length (1.5 s: the title drops in and bounces while
the boat rocks), the idle loop (2 s of bobbing), and the layout's positions. The skeleton also carries a named
skin "dusk", an event "landed" when the title lands, and a bounding box, so the pack exercises those parts of
the format; and a rig that shows the constraints while the boat rocks: the pennant on the mast aims at the
"wind" bone (IK), a gull tilts half as far as the boat (transform constraint), an anchor rope of three links
hangs along a curve from the bow (path constraint), and a wavy water line hides the hull's bottom (a concave
clipping mask that ends at the boat's slot). The mast picture is taller than wide, so the atlas stores it
turned.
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
            {"name": "mast", "parent": "boat", "y": 30, "rotation": 90, "length": 50},
            {"name": "pennant", "parent": "mast", "x": 50, "length": 40},
            {"name": "wind", "parent": "root", "x": 260, "y": -20},
            {"name": "gull", "parent": "root", "x": -260, "y": 60},
            {"name": "rope1", "parent": "boat", "length": 20},
            {"name": "rope2", "parent": "rope1", "x": 20, "length": 20},
            {"name": "rope3", "parent": "rope2", "x": 20, "length": 20},
        ],
        "slots": [
            {"name": "title", "bone": "title", "attachment": "title"},
            {"name": "water", "bone": "boat", "attachment": "water"},
            {"name": "boat", "bone": "boat", "attachment": "boat"},
            {"name": "mast", "bone": "mast", "attachment": "mast"},
            {"name": "pennant", "bone": "pennant", "attachment": "pennant"},
            {"name": "gull", "bone": "gull", "attachment": "gull"},
            {"name": "rope", "bone": "boat", "attachment": "rope"},
            {"name": "link1", "bone": "rope1", "attachment": "link"},
            {"name": "link2", "bone": "rope2", "attachment": "link"},
            {"name": "link3", "bone": "rope3", "attachment": "link"},
            {"name": "box", "bone": "title", "attachment": "box"},
        ],
        "ik": [{"name": "pennantAim", "bones": ["pennant"], "target": "wind"}],
        "transform": [{"name": "gullTilt", "bones": ["gull"], "target": "boat", "rotateMix": 0.5,
                       "translateMix": 0, "scaleMix": 0, "shearMix": 0}],
        "paths": [{"name": "anchorRope", "bones": ["rope1", "rope2", "rope3"], "target": "rope",
                  "rotateMode": "chain", "positionMode": "fixed", "spacingMode": "length"}],
        "regions": {
            "title": {"size": (440, 120), "fill": (250, 200, 60), "shapes": [("bars", (200, 90, 40))]},
            "title_dusk": {"size": (440, 120), "fill": (200, 110, 60), "shapes": [("bars", (90, 40, 80))]},
            "boat": {"size": (160, 80), "fill": (150, 90, 50), "shapes": [("triangle_up", (250, 250, 250))]},
            "mast": {"size": (12, 50), "fill": (120, 70, 40)},
            "pennant": {"size": (40, 16), "fill": (220, 40, 40), "shapes": [("triangle_right", (250, 250, 250))]},
            "gull": {"size": (40, 20), "fill": (250, 250, 250), "outline": (90, 90, 90)},
            "link": {"size": (20, 8), "fill": (90, 90, 100)},
        },
        "skins": {
            "default": {
                "title": {"title": {}},
                "boat": {"boat": {}},
                "water": {"water": {"type": "clipping", "end": "boat", "vertices": [
                    (-100, -20), (-50, -34), (0, -20), (50, -34), (100, -20), (100, 120), (-100, 120)]}},
                # The mast stands along its bone, so the picture's height runs along the bone's x axis.
                "mast": {"mast": {"x": 25, "rotation": -90}},
                "pennant": {"pennant": {"x": 20}},
                "gull": {"gull": {}},
                "rope": {"rope": {"type": "path", "vertices": [
                    (70, 10), (80, 0), (90, -10), (95, -40), (100, -60), (105, -80)]}},
                "link1": {"link": {"x": 10}}, "link2": {"link": {"x": 10}}, "link3": {"link": {"x": 10}},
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

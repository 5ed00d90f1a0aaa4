"""Files the mini-games share: the two particle bursts several games play, and the toolkit's reference dialog
layout and body file, which the dialog and physics checks and the physics benchmark are built on.

Open choices: the bursts' looks (a warm one for a won game, a short white-blue sparkle for a finished step);
the dialog's look and size (640 x 420, three buttons along its bottom, the close button at its top right); the
bodies' shapes, all about one to three metres at 32 points per metre, each centred on its anchor point.
"""

from tables.fonts import FONT

W, H = 640, 420
WHITE = (255, 255, 255)

IMAGES = [
    {"path": "game/miniGameDialog/bg.png", "size": (160, 105), "fill": (235, 245, 255), "outline": (70, 110, 170)},
    {"path": "game/miniGameDialog/close.png", "size": (72, 72), "fill": (210, 60, 60),
     "shapes": [("cross", WHITE)]},
    {"path": "game/miniGameDialog/ok.png", "size": (180, 72), "fill": (60, 170, 80), "shapes": [("circle", WHITE)]},
    {"path": "game/miniGameDialog/cancel.png", "size": (180, 72), "fill": (130, 130, 130),
     "shapes": [("cross", WHITE)]},
]

LAYOUTS = [
    {
        "file": "game/json/miniGameDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/miniGameDialog/bg.png"},
            {"type": "Label", "name": "title", "x": W / 2, "y": 300, "z": 1, "text": "Ready?", "font": FONT,
             "fontSize": 44, "colour": (40, 60, 100)},
            {"type": "Button", "name": "btnClose", "x": W - 46, "y": H - 46, "z": 2,
             "image": "game/miniGameDialog/close.png"},
            {"type": "Button", "name": "btnOk", "x": 200, "y": 80, "z": 2, "image": "game/miniGameDialog/ok.png"},
            {"type": "Button", "name": "btnCancel", "x": W - 200, "y": 80, "z": 2,
             "image": "game/miniGameDialog/cancel.png"},
        ]},
    },
]

PARTICLES = [
    {"path": "particles/divergency.plist", "texture": {"size": (16, 16), "fill": (255, 220, 120)},
     "values": {"maxParticles": 60, "duration": 0.4, "angleVariance": 180.0, "gravityy": -100.0}},
    {"path": "particles/magic.plist", "texture": {"size": (16, 16), "fill": (220, 235, 255)},
     "values": {"maxParticles": 30, "duration": 0.2, "angleVariance": 180.0, "speed": 120.0,
                "gravityy": 0.0, "particleLifespan": 0.5, "startColorRed": 0.9, "startColorGreen": 0.95,
                "startColorBlue": 1.0, "finishColorRed": 0.5, "finishColorGreen": 0.7,
                "finishColorBlue": 1.0}},
]

BODIES = [
    {"path": "game/common/bodies.plist", "ptm_ratio": 32, "bodies": {
        "box": {"anchor": (0.5, 0.5), "fixtures": [
            {"type": "POLYGON", "polygons": [[(-32, -32), (32, -32), (32, 32), (-32, 32)]],
             "friction": 0.4, "density": 1.0}]},
        "wedge": {"anchor": (0.5, 0.5), "fixtures": [
            {"type": "POLYGON", "polygons": [[(-48, -24), (0, -24), (0, 24)], [(0, -24), (48, -24), (0, 24)]],
             "friction": 0.3, "density": 2.0, "restitution": 0.1}]},
        "ball": {"anchor": (0.5, 0.5), "fixtures": [
            {"type": "CIRCLE", "radius": 24, "position": (0, 0), "friction": 0.2, "density": 0.5,
             "restitution": 0.4, "callback": 7}]},
        "cart": {"anchor": (0.5, 0.3), "fixtures": [
            {"type": "POLYGON", "polygons": [[(-48, -8), (48, -8), (48, 24), (-48, 24)]], "density": 1.0,
             "category": 2, "mask": 0xFFFD},
            {"type": "CIRCLE", "radius": 12, "position": (-32, -16), "density": 1.0, "category": 2,
             "mask": 0xFFFD},
            {"type": "CIRCLE", "radius": 12, "position": (32, -16), "density": 1.0, "category": 2,
             "mask": 0xFFFD}]},
    }},
]

"""The completion dialog of a won mini-game: "game/json/lovingHeartDlg.json".

No code looks anything up in it; it shows for 1.5 s before the scene returns to the ocean. Its content is
open: a heart, a "Well done!" text and a heartbeat animation "aniHeart" for whoever wants to play it. The root
is the dialog's own size, as for the information dialog.
"""

from tables.fonts import FONT

W, H = 520, 400

IMAGES = [
    {"path": "game/lovingHeartDlg/bg.png", "size": (130, 100), "fill": (255, 235, 240),
     "outline": (200, 110, 140)},
    {"path": "game/lovingHeartDlg/heart.png", "size": (180, 180), "fill": (255, 235, 240), "outline": None,
     "shapes": [("heart", (240, 70, 120))]},
]

LAYOUTS = [
    {
        "file": "game/json/lovingHeartDlg.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/lovingHeartDlg/bg.png"},
            {"type": "ImageView", "name": "heart", "x": W / 2, "y": 230, "z": 1,
             "image": "game/lovingHeartDlg/heart.png"},
            {"type": "Label", "name": "text", "x": W / 2, "y": 70, "z": 1, "text": "Well done!", "font": FONT,
             "fontSize": 40, "colour": (200, 50, 100)},
        ]},
        "animations": [
            {"name": "aniHeart", "loop": True, "unittime": 0.1, "nodes": [
                {"name": "heart", "frames": [{"frame": 0, "scale": 1},
                                             {"frame": 3, "scale": 1.15, "tween": 5},
                                             {"frame": 6, "scale": 1, "tween": 4},
                                             {"frame": 10, "scale": 1}]},
            ]},
        ],
    },
]

"""The information dialog: "game/json/infoDialog.json" with the buttons "close", "contactUs" and "rateUs".

The scene base centres the layout and wraps it in a modal dialog, which closes on a tap outside the content,
so the root is the dialog's own size (720 x 480) rather than the screen's. The texts and the look are open.
"""

from tables.fonts import FONT

W, H = 720, 480
DARK_TEXT = (60, 50, 40)

IMAGES = [
    {"path": "game/infoDialog/bg.png", "size": (180, 120), "fill": (250, 240, 210),
     "outline": (150, 120, 80)},
    {"path": "game/infoDialog/close.png", "size": (72, 72), "fill": (210, 60, 60),
     "shapes": [("cross", (255, 255, 255))]},
    {"path": "game/infoDialog/contactUs.png", "size": (240, 80), "fill": (70, 130, 210)},
    {"path": "game/infoDialog/rateUs.png", "size": (240, 80), "fill": (240, 170, 40)},
]

LAYOUTS = [
    {
        "file": "game/json/infoDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/infoDialog/bg.png"},
            {"type": "Label", "name": "title", "x": W / 2, "y": 400, "z": 1, "text": "About", "font": FONT,
             "fontSize": 44, "colour": DARK_TEXT},
            {"type": "Label", "name": "info", "x": W / 2, "y": 280, "z": 1, "font": FONT, "fontSize": 26,
             "text": "Questions or ideas? Write to us.\nLike the game? Rate it.", "area": (600, 120),
             "colour": DARK_TEXT},
            {"type": "Button", "name": "close", "x": W - 46, "y": H - 46, "z": 2,
             "image": "game/infoDialog/close.png"},
            {"type": "Button", "name": "contactUs", "x": 200, "y": 110, "z": 2,
             "image": "game/infoDialog/contactUs.png",
             "text": "Contact us", "font": FONT, "fontSize": 30},
            {"type": "Button", "name": "rateUs", "x": W - 200, "y": 110, "z": 2,
             "image": "game/infoDialog/rateUs.png",
             "text": "Rate us", "font": FONT, "fontSize": 30},
        ]},
    },
]

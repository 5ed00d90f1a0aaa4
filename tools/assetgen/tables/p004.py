"""The fishing-net game: "game/json/P004.json" (a sky, the water band "fishRangeLayer" at the bottom, the line
"line" with its hook "joint", the info button "infoBtn"), the target dialog "game/json/P004_dialog.json", the
eight fish kinds' frames in "game/P004/fish", the counters' pictures and the net "wang".

Open choices: the colours (one per fish kind, kept between the fish, the dialog and the counters so a screenshot
shows which fish go where; the two kinds that are thrown back are a red puffer and a grey star); the sizes (fish
80 x 50, the net 200 x 200, the water band 330 high); the line hanging from (560, 400), 220 long; the net's
opening (0.5 s, from a third of its size to all of it).
"""

from tables.fonts import FONT

W, H = 1363, 768
BAND = 330
CLEAR = (255, 255, 255, 0)
WHITE = (255, 255, 255)
DARK = (40, 50, 70)

# kind: (colour, shape)
KINDS = {
    1: ((250, 140, 40), "fish"),
    2: ((60, 130, 230), "fish"),
    3: ((70, 190, 90), "fish"),
    4: ((240, 110, 170), "fish"),
    5: ((240, 210, 50), "fish"),
    6: ((150, 90, 200), "fish"),
    7: ((220, 50, 40), "circle"),
    8: ((150, 150, 160), "plus"),
}
FRAMES = {1: 3, 2: 2, 3: 2, 4: 2, 5: 2, 6: 2, 7: 3, 8: 3}


def _fish_picture(kind, frame, size):
    colour, shape = KINDS[kind]
    if shape == "fish" and frame == 2:
        shape = "fish_flap"
    return {"size": size, "fill": CLEAR, "outline": None, "shapes": [(shape, colour)]}


def _digit(path, number, size, fill, ink):
    return {"path": path, "size": size, "fill": fill, "outline": None, "shapes": [("digit%d" % number, ink)]}


IMAGES = [
    {"path": "game/P004/sky.png", "size": (341, 192), "fill": (170, 215, 245), "outline": None},
    {"path": "game/P004/water.png", "size": (341, 83), "fill": (40, 120, 190), "outline": (30, 90, 150)},
    {"path": "game/P004/line.png", "size": (4, 220), "fill": (60, 40, 30), "outline": None},
    {"path": "game/P004/hook.png", "size": (20, 20), "fill": CLEAR, "outline": None,
     "shapes": [("ring", (80, 80, 90))]},
    {"path": "game/P004/info.png", "size": (72, 72), "fill": (250, 200, 60), "shapes": [("plus", WHITE)]},
    {"path": "game/P004/ui/frame.png", "size": (90, 56), "fill": (250, 245, 230), "outline": (120, 90, 60)},
]
IMAGES += [_digit("game/P004/ui/%03d.png" % n, n, (30, 42), CLEAR, DARK) for n in range(10)]
IMAGES += [_digit("game/P004/ui/%03ds.png" % n, n, (30, 42), CLEAR, (230, 60, 40)) for n in range(10)]
IMAGES += [_digit("game/P004/tankuang/%03d.png" % n, n, (36, 50), CLEAR, DARK) for n in range(10)]
for _kind in range(1, 7):
    _colour, _ = KINDS[_kind]
    IMAGES += [
        dict(_fish_picture(_kind, 1, (90, 56)), path="game/P004/ui/fish%03d.png" % _kind,
             shapes=[("fish", (170, 170, 170))]),
        dict(_fish_picture(_kind, 1, (90, 56)), path="game/P004/ui/fish%03ds.png" % _kind),
        dict(_fish_picture(_kind, 1, (110, 70)), path="game/P004/tankuang/fish_%03d.png" % _kind),
    ]

SHEETS = [
    {"path": "game/P004/fish", "frames": {
        "fish%03d_%03d.png" % (kind, frame): _fish_picture(kind, frame, (80, 50))
        for kind in KINDS for frame in range(1, FRAMES[kind] + 1)}},
]

SKELETONS = [
    {
        "path": "game/skeleton/wang/wang",
        "bones": [{"name": "root"}, {"name": "net", "parent": "root"}, {"name": "fish", "parent": "net"}],
        "slots": [{"name": "net", "bone": "net", "attachment": "net"}],
        "regions": {"net": {"size": (200, 200), "fill": (255, 255, 255, 60), "outline": (230, 230, 230),
                            "shapes": [("ring", (240, 240, 240)), ("cross", (240, 240, 240))]}},
        "skins": {"default": {"net": {"net": {}}}},
        "animations": {"aniwang": {"bones": {"net": {"scale": [(0, 0.33, 0.33), (0.5, 1, 1)]}}}},
    },
]
# The bubbles ("game/skeleton/pump/pump" and "pump2") are the wreck search's too: tables/p008.py makes them.

LAYOUTS = [
    {
        "file": "game/json/P004.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "sky", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/P004/sky.png"},
            {"type": "ImageView", "name": "water", "x": W / 2, "y": BAND / 2, "z": 2, "scale": 4,
             "image": "game/P004/water.png"},
            # No kit children: a layer with kit children is touched only over them.
            {"type": "Panel", "name": "fishRangeLayer", "x": 0, "y": 0, "z": 3, "size": (W, BAND)},
            {"type": "ImageView", "name": "line", "x": 560, "y": 400, "z": 21, "anchor": (0.5, 1),
             "image": "game/P004/line.png", "children": [
                 # Children are placed from the parent's anchor: this is the line's lower end.
                 {"type": "ImageView", "name": "joint", "x": 0, "y": -220, "image": "game/P004/hook.png"}]},
            {"type": "Button", "name": "infoBtn", "x": 1300, "y": 470, "z": 31, "image": "game/P004/info.png"},
        ]},
    },
    {
        "file": "game/json/P004_dialog.json",
        "root": {"type": "Panel", "name": "root", "size": (640, 420), "children": [
            {"type": "ImageView", "name": "bg", "x": 320, "y": 210, "scale": 4, "image": "game/miniGameDialog/bg.png"},
            {"type": "Label", "name": "title", "x": 320, "y": 340, "z": 1, "text": "Catch these fish!", "font": FONT,
             "fontSize": 40, "colour": (40, 60, 100)},
            {"type": "Button", "name": "btnClose", "x": 594, "y": 374, "z": 2,
             "image": "game/miniGameDialog/close.png"},
        ] + [node for i in range(1, 5) for node in (
            {"type": "ImageView", "name": "fish%03d" % i, "x": 95 + 150 * (i - 1), "y": 220, "z": 1,
             "image": "game/P004/tankuang/fish_%03d.png" % i},
            {"type": "ImageView", "name": "n%03d_001" % i, "x": 75 + 150 * (i - 1), "y": 120, "z": 1,
             "image": "game/P004/tankuang/000.png"},
            {"type": "ImageView", "name": "n%03d_002" % i, "x": 115 + 150 * (i - 1), "y": 120, "z": 1,
             "image": "game/P004/tankuang/000.png"},
        )]},
    },
]

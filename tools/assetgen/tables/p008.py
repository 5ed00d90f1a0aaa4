"""The wreck search: "game/json/P008_002.json" on the sea floor at a wreck, with six hidden objects, the chest, the
row of frames, the countdown and the magnifier; its story and time-up dialogs; the digits, the magnifier's
pictures, the cooling and bubble skeletons.

The scene finds its objects by the "finder" prefix of their names and their kind by the base name of their
picture ("001" to "006"), which is also the coloured picture revealed in the frame; the silhouettes are the same
shapes in grey ("001s.png"). Open choices: every position and size; the objects' looks (six colours and
shapes, easy to tell apart in a screenshot); the chest, placed so that object 006 is the one nearest to it and
drawn inside it; the digits as seven-segment pictures; the cooling animation's length (1.0 s, a sweep over the
magnifier) and the bubbles' rise (2.0 s). There is no optional "frame" sprite.
"""

from tables.fonts import FONT

W, H = 1363, 768
UI = "game/P008/ui/"
GREY = (120, 120, 130)
WHITE = (255, 255, 255)

# kind: (colour, shape, position of the hidden object)
OBJECTS = {
    1: ((230, 70, 60), "heart", (190, 420)),
    2: ((250, 200, 40), "circle", (470, 560)),
    3: ((80, 160, 240), "triangle_up", (700, 330)),
    4: ((120, 210, 100), "plus", (380, 250)),
    5: ((200, 110, 220), "square", (860, 590)),
    6: ((250, 150, 60), "ring", (1010, 300)),  # in the chest
}
CHEST = (1010, 290)
FRAME_SIZE = (110, 110)


def _object_images():
    images = []
    for kind, (colour, shape, _) in OBJECTS.items():
        images.append({"path": "%s%03d.png" % (UI, kind), "size": (80, 80), "fill": (255, 255, 255, 0),
                       "shapes": [(shape, colour)]})
        images.append({"path": "%s%03ds.png" % (UI, kind), "size": (80, 80), "fill": (255, 255, 255, 0),
                       "shapes": [(shape, GREY)]})
    return images


IMAGES = _object_images() + [
    {"path": "game/P008/bg.png", "size": (341, 192), "fill": (20, 70, 110), "outline": (10, 40, 70),
     "shapes": [("hull_bow", (90, 70, 50))]},
    {"path": UI + "frame.png", "size": FRAME_SIZE, "fill": (240, 230, 200), "outline": (120, 90, 50)},
    {"path": UI + "frameBar.png", "size": (341, 36), "fill": (90, 60, 40)},
    {"path": "game/P008/box_close.png", "size": (150, 100), "fill": (140, 90, 40), "outline": (60, 40, 20),
     "shapes": [("bars", (200, 160, 60))]},
    {"path": "game/P008/box_open_back.png", "size": (150, 100), "fill": (60, 40, 20), "outline": (140, 90, 40)},
    {"path": "game/P008/box_open_lid.png", "size": (150, 40), "fill": (160, 110, 50), "outline": (60, 40, 20)},
    {"path": UI + "timeBg.png", "size": (150, 90), "fill": (30, 40, 60), "outline": (200, 200, 220)},
    {"path": UI + "searchBg.png", "size": (130, 130), "fill": (30, 40, 60), "outline": (200, 200, 220)},
    {"path": UI + "magnifier.png", "size": (100, 100), "fill": (255, 255, 255, 0),
     "shapes": [("ring", (250, 220, 80))]},
    {"path": UI + "magnifiers.png", "size": (100, 100), "fill": (255, 255, 255, 0), "shapes": [("ring", GREY)]},
    {"path": "game/P008/dialog_bg.png", "size": (160, 105), "fill": (225, 240, 250), "outline": (40, 90, 140)},
    {"path": "game/P008/dialog_close.png", "size": (72, 72), "fill": (210, 60, 60), "shapes": [("cross", WHITE)]},
] + [
    {"path": "game/P008/shu/%03d.png" % d, "size": (40, 56), "fill": (255, 255, 255, 0),
     "shapes": [("digit%d" % d, (250, 250, 250))]}
    for d in range(10)
]


def _image(name, image, x, y, z=1, **extra):
    node = {"type": "ImageView", "name": name, "x": x, "y": y, "z": z, "image": image}
    node.update(extra)
    return node


def _frames():
    step = 130
    first = W / 2 - 2.5 * step
    return [_image("frame%03d" % n, UI + "frame.png", first + (n - 1) * step, 66) for n in range(1, 7)]


def _dialog(file, title, text):
    dw, dh = 640, 420
    return {
        "file": file,
        "root": {"type": "Panel", "name": "root", "size": (dw, dh), "children": [
            _image("bg", "game/P008/dialog_bg.png", dw / 2, dh / 2, 0, scale=4),
            {"type": "Label", "name": "title", "x": dw / 2, "y": 320, "z": 1, "text": title, "font": FONT,
             "fontSize": 44, "colour": (30, 60, 100)},
            {"type": "Label", "name": "text", "x": dw / 2, "y": 200, "z": 1, "text": text, "font": FONT,
             "fontSize": 28, "area": (560, 140), "colour": (30, 60, 100)},
            {"type": "Button", "name": "btnClose", "x": dw - 46, "y": dh - 46, "z": 2,
             "image": "game/P008/dialog_close.png"},
        ]},
    }


LAYOUTS = [
    {
        "file": "game/json/P008_002.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            _image("bg", "game/P008/bg.png", W / 2, H / 2, 0, scale=4),
        ] + [
            _image("finder%02d" % kind, "%s%03d.png" % (UI, kind), x, y, 3) for kind, (_, _, (x, y)) in OBJECTS.items()
        ] + [
            _image("box001", "game/P008/box_open_back.png", CHEST[0], CHEST[1], 2, visible=False),
            _image("box002", "game/P008/box_open_lid.png", CHEST[0], CHEST[1] + 70, 4, visible=False),
            _image("boxClose", "game/P008/box_close.png", CHEST[0], CHEST[1], 4),
            {"type": "Panel", "name": "frameLayer", "x": 0, "y": 0, "z": 10, "size": (W, 132), "children": [
                _image("frameBar", UI + "frameBar.png", W / 2, 66, 0, scale=4),
            ] + _frames()},
            _image("timeBg", UI + "timeBg.png", W - 120, H - 70, 12),
            _image("searchBg", UI + "searchBg.png", W - 100, H - 220, 12),
        ]},
    },
    _dialog("game/json/P008_dialog.json", "Treasure hunt!",
            "Six things lie hidden at the wreck. Find them all before the time runs out."),
    _dialog("game/json/P008_timeUp_dialog.json", "Time is up!", "Let's sail on and try again later."),
]


def _bubbles(path, colour, rise):
    return {
        "path": path,
        "bones": [{"name": "root"}, {"name": "bubble", "parent": "root", "y": 20}],
        "slots": [{"name": "bubble", "bone": "bubble", "attachment": "bubble"}],
        "regions": {"bubble": {"size": (28, 40), "fill": (255, 255, 255, 0), "shapes": [("ring", colour)]}},
        "skins": {"default": {"bubble": {"bubble": {}}}},
        "animations": {"aniIdle": {"bones": {"bubble": {
            "translate": [(0, 0, 0), (2.0, 0, rise)], "scale": [(0, 0.6, 0.6), (2.0, 1.2, 1.2)]}}}},
    }


SKELETONS = [
    {
        "path": "game/skeleton/p008/lengque/lengque",
        "bones": [{"name": "root"}, {"name": "sweep", "parent": "root"}],
        "slots": [{"name": "sweep", "bone": "sweep", "attachment": "sweep"}],
        "regions": {"sweep": {"size": (100, 100), "fill": (80, 140, 220, 150)}},
        "skins": {"default": {"sweep": {"sweep": {}}}},
        "animations": {"aniLengque2": {"bones": {"sweep": {
            "translate": [(0, 0, 0), (1.0, 0, -100)]}}}},
    },
    _bubbles("game/skeleton/pump/pump", (200, 230, 255), 160),
    _bubbles("game/skeleton/pump/pump2", (170, 210, 250), 220),
]

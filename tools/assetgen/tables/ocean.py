"""The ocean voyage: "game/json/OceanScene.json" with the two turning seas, the thirteen encounters, the drifting
creatures, clouds, seagulls, the heart counter and the storm; the bubble pictures, the houses of the six pets.

The sea is the top of a great wheel: both sea layers are discs centred at CENTRE, far below the screen; the scene
places every encounter on a circle of about 2250 points round the front sea's centre, so an encounter at 80
degrees stands about 390 points right of the centre, on the water just right of the ship (which the scene puts
at (400, 192)). The discs carry 48 wedges in two shades, so a screenshot shows the sea turn; the back sea is a
little larger and paler, a band of far water above the front sea.

Choices left open: every size, colour and position; the creatures (a fish, a turtle and a jellyfish in the
water, a bird flying with the cloud); the encounters' figures (a life ring, crates on an island, a storm cloud,
a net, a pirate ship, a broken boat, a treasure map, a wreck, a whale, a dolphin; the houses get their figure
from the house skeletons at run time); the seagull flights (8 s across the sky, one each way); the sun
"boss_g" that waves its rays; the bubble's pictures (the friend's colour and head shape, a crate in one of
six colours for goods); every animation's length (0.3 s to 2 s). Encounters wait hidden below the screen
until the scene makes one current.
"""

from tables.fonts import FONT
from tables.ship import PETS

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
WHITE = (255, 255, 255)
CENTRE = (500, -2000)
SEA_PIXELS = 480
# Radii of the two seas on screen: the front sea's top at y = 160, the back sea's 80 points higher.
FRONT_RADIUS, BACK_RADIUS = 2160, 2240
TRIGGER_SIZE = 200
PET_NAMES = ("dog", "cat", "palm", "tortoise", "rabbit", "monkey")
GOODS_COLOURS = ((200, 60, 50), (240, 170, 40), (70, 150, 220), (90, 180, 90), (160, 90, 190), (140, 100, 60))


def _figure(path, regions, animations):
    """A skeleton of pictures on one bone "body", 60 points above the origin; a region's "at" raises it."""
    return {
        "path": path,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 60}],
        "slots": [{"name": name, "bone": "body", "attachment": name} for name in regions],
        "regions": {name: {k: v for k, v in spec.items() if k != "at"} for name, spec in regions.items()},
        "skins": {"default": {name: {name: {"y": spec.get("at", 0)}} for name, spec in regions.items()}},
        "animations": {name: {"bones": {"body": motion}} for name, motion in animations.items()},
    }


BOB = {"translate": [(0, 0, 0), (0.75, 0, 8), (1.5, 0, 0)]}
POP = {"scale": [(0, 1, 1), (0.15, 1.25, 1.25), (0.3, 1, 1)]}
SWIM = {"rotate": [(0, 0), (0.5, 8), (1.0, -8), (1.5, 0)]}
OPEN = {"scale": [(0, 1, 1), (0.5, 1.6, 1.6), (1.0, 1.5, 1.5)]}
WAVE = {"rotate": [(0, 0), (0.25, 15), (0.5, -15), (0.75, 0)]}


def _region(size, fill, *shapes, outline=None, at=0):
    return {"size": size, "fill": fill, "outline": outline, "shapes": list(shapes), "at": at}


def _plain(path, regions):
    return _figure(path, regions, {"aniIdle": BOB, "aniClick": POP})


ENCOUNTERS = {
    1: ("ring", {"ring": _region((120, 120), CLEAR, ("ring", (230, 60, 60)), ("plus", WHITE))}),
    2: ("friend_house", {"house": _region((150, 130), (230, 200, 150), ("triangle_up", (180, 70, 50)))}),
    3: ("goods", {"island": _region((190, 60), (230, 210, 130), ("circle", (90, 170, 80))),
                  "crates": _region((100, 70), CLEAR, ("square", (150, 100, 50)), ("bars", (90, 60, 30)), at=50)}),
    4: ("storm", {"cloud": _region((190, 120), CLEAR, ("circle", (70, 70, 90)), ("bars", (250, 230, 80)))}),
    5: ("net", {"net": _region((150, 120), CLEAR, ("square", (120, 90, 60)), ("plus", (240, 240, 220)))}),
    6: ("splash", {"splash": _region((130, 80), CLEAR, ("ring", (220, 240, 255)))}),
    7: ("pirates", {"hull": _region((190, 90), CLEAR, ("hull_bow", (40, 40, 50))),
                    "flag": _region((60, 60), (30, 30, 30), ("cross", WHITE), at=90)}),
    8: ("broken_boat", {"boat": _region((170, 90), CLEAR, ("hull", (180, 120, 60)), ("cross", (250, 90, 60)))}),
    9: ("map", {"map": _region((130, 100), (240, 220, 160), ("cross", (220, 50, 50)), outline=(150, 110, 60))}),
    10: ("wreck", {"wreck": _region((180, 100), CLEAR, ("hull_round", (110, 110, 110)), ("cross", (60, 60, 60)))}),
    11: ("whale", {"whale": _region((190, 110), CLEAR, ("circle", (60, 90, 170)), ("plus", (190, 220, 255)))}),
    12: ("dolphin", {"dolphin": _region((170, 100), CLEAR, ("triangle_right", (140, 160, 190)))}),
    13: ("goods_house", {"house": _region((150, 130), (200, 220, 240), ("triangle_up", (60, 90, 170)))}),
}


def _encounter_skeleton(tag):
    name, regions = ENCOUNTERS[tag]
    skeleton = _plain("game/skeleton/ocean/%s" % name, regions)
    if tag == 9:
        skeleton["animations"]["aniOpen"] = {"bones": {"body": OPEN}}
    return skeleton


def _house(pet):
    colour, shape = PETS[pet]
    return _plain("game/skeleton/house/%s_house/%s_house" % (pet, pet), {
        "house": _region((160, 140), (240, 230, 210), ("triangle_up", colour), outline=(120, 90, 60)),
        "sign": _region((50, 50), colour, (shape, (40, 40, 40)), outline=WHITE, at=30),
    })


CREATURES = {
    "fish": _region((110, 60), CLEAR, ("triangle_left", (250, 140, 40)), ("circle", (250, 190, 60))),
    "turtle": _region((110, 80), CLEAR, ("circle", (60, 150, 90)), ("square", (120, 90, 50))),
    "jellyfish": _region((80, 100), CLEAR, ("heart", (230, 130, 220))),
    "bird": _region((100, 60), CLEAR, ("triangle_up", (250, 250, 250)), ("triangle_down", (90, 90, 110))),
}

SKELETONS = (
    [_encounter_skeleton(tag) for tag in sorted(ENCOUNTERS)]
    + [_house(pet) for pet in PET_NAMES]
    + [_figure("game/skeleton/ocean/%s" % name, {name: region}, {"aniIdle": SWIM, "aniClick": POP})
       for name, region in CREATURES.items()]
    + [_figure("game/skeleton/ocean/boss_g", {
        "rays": _region((150, 150), CLEAR, ("plus", (250, 210, 60)), ("cross", (250, 210, 60))),
        "sun": _region((90, 90), CLEAR, ("disc", (255, 200, 50)), ("ring", (250, 150, 40)))}, {"aniWave": WAVE})]
)


def _sea(path, light, dark):
    return {"path": path, "size": (SEA_PIXELS, SEA_PIXELS), "fill": CLEAR, "outline": None,
            "shapes": [("disc", light), ("spokes", dark)]}


def _pet_picture(pet):
    colour, shape = PETS[pet]
    return [("circle", colour), (shape, (40, 40, 40))]


IMAGES = [
    {"path": "game/OceanScene/sky.png", "size": (341, 192), "fill": (170, 215, 245), "outline": None},
    _sea("game/OceanScene/view_1.png", (40, 120, 190), (30, 100, 170)),
    _sea("game/OceanScene/view_2.png", (110, 180, 225), (90, 160, 210)),
    {"path": "game/OceanScene/trigger.png", "size": (TRIGGER_SIZE, TRIGGER_SIZE), "fill": CLEAR, "outline": None},
    {"path": "game/OceanScene/npc.png", "size": (120, 100), "fill": CLEAR, "outline": None},
    {"path": "game/OceanScene/cloud.png", "size": (260, 110), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (250, 250, 250))]},
    {"path": "game/OceanScene/baiyun.png", "size": (200, 90), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (255, 255, 255)), ("ring", (230, 240, 250))]},
    {"path": "game/OceanScene/darkCloud.png", "size": (420, 200), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (60, 60, 80)), ("bars", (90, 90, 110))]},
    {"path": "game/OceanScene/haiou.png", "size": (70, 40), "fill": CLEAR, "outline": None,
     "shapes": [("triangle_down", (250, 250, 250))]},
    {"path": "game/OceanScene/hand.png", "size": (80, 100), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_down", (250, 220, 180)), ("ring", (120, 80, 50))]},
    {"path": "game/OceanScene/heartNode.png", "size": (170, 70), "fill": (255, 245, 248),
     "outline": (240, 80, 140)},
    {"path": "game/OceanScene/number/xin.png", "size": (60, 60), "fill": CLEAR, "outline": None,
     "shapes": [("heart", (250, 60, 120))]},
    {"path": "game/OceanScene/qipao.png", "size": (120, 110), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (255, 255, 255)), ("ring", (180, 200, 220))]},
    # The night: a white sheet the storm tints grey; its blend darkens everything under it.
    {"path": "game/OceanScene/testFilter.png", "size": (W // 4, H // 4), "fill": (255, 255, 255), "outline": None},
] + [
    {"path": "game/OceanScene/qipao_f_%03d.png" % (i + 1), "size": (120, 110), "fill": (255, 255, 255, 0),
     "outline": None, "shapes": [("circle", (255, 255, 255))] + _pet_picture(pet)[1:]}
    for i, pet in enumerate(PET_NAMES)
] + [
    {"path": "game/OceanScene/qipao_g_%03d.png" % (i + 1), "size": (120, 110), "fill": (255, 255, 255, 0),
     "outline": None, "shapes": [("circle", (255, 255, 255)), ("square", colour), ("plus", (60, 40, 20))]}
    for i, colour in enumerate(GOODS_COLOURS)
]


def _trigger(tag):
    name, _ = ENCOUNTERS[tag]
    return {"type": "ImageView", "name": "trigger_%02d" % tag, "x": -600, "y": -600, "z": 3, "visible": False,
            "image": "game/OceanScene/trigger.png", "children": [
                {"type": "HXSpineView", "name": "figure_%02d" % tag, "tag": 1, "x": 0, "y": -80,
                 "skeleton": "game/skeleton/ocean/%s" % name},
            ]}


def _npc(index, creature, x, y, z):
    return {"type": "ImageView", "name": "NPC_%d" % index, "x": x, "y": y, "z": z,
            "image": "game/OceanScene/npc.png", "children": [
                {"type": "HXSpineView", "name": "npc_figure_%d" % index, "tag": 1, "x": 0, "y": -60,
                 "skeleton": "game/skeleton/ocean/%s" % creature},
            ]}


def _seagull_flight(name, node, start, end):
    return {"name": name, "unittime": 0.1, "nodes": [
        {"name": node, "frames": [{"frame": 0, "x": start[0], "y": start[1]},
                                  {"frame": 40, "x": (start[0] + end[0]) / 2, "y": max(start[1], end[1]) + 40},
                                  {"frame": 80, "x": end[0], "y": end[1]}]}]}


LAYOUTS = [
    {
        "file": "game/json/OceanScene.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "sky", "x": W / 2, "y": H / 2, "scale": 4,
             "image": "game/OceanScene/sky.png"},
            {"type": "ImageView", "name": "view_2", "x": CENTRE[0], "y": CENTRE[1], "z": 1,
             "scale": round(2 * BACK_RADIUS / SEA_PIXELS, 4), "image": "game/OceanScene/view_2.png"},
            {"type": "ImageView", "name": "view_1", "x": CENTRE[0], "y": CENTRE[1], "z": 2,
             "scale": round(2 * FRONT_RADIUS / SEA_PIXELS, 4), "image": "game/OceanScene/view_1.png"},
            {"type": "ImageView", "name": "baiyun", "x": 980, "y": 660, "z": 1, "image": "game/OceanScene/baiyun.png"},
            {"type": "ImageView", "name": "cloud_0", "x": 0, "y": 600, "z": 1, "image": "game/OceanScene/cloud.png"},
            _npc(4, "bird", -120, 540, 1),
            {"type": "ImageView", "name": "haiou_1", "x": -100, "y": 500, "z": 1, "image": "game/OceanScene/haiou.png"},
            {"type": "ImageView", "name": "haiou_2", "x": W + 100, "y": 560, "z": 1,
             "image": "game/OceanScene/haiou.png"},
            {"type": "HXSpineView", "name": "boss_g", "x": 640, "y": 600, "z": 1, "size": (150, 150),
             "skeleton": "game/skeleton/ocean/boss_g"},
            {"type": "ImageView", "name": "darkCloud", "x": W + 260, "y": H / 1.15, "z": 6,
             "image": "game/OceanScene/darkCloud.png"},
            {"type": "ImageView", "name": "hand", "x": 400, "y": 192, "z": 7, "visible": False,
             "image": "game/OceanScene/hand.png"},
            # The scene moves the counter to its own top right corner.
            {"type": "ImageView", "name": "heartNode", "x": W - 100, "y": H - 50, "z": 8,
             "image": "game/OceanScene/heartNode.png", "children": [
                 {"type": "ImageView", "name": "heart_icon", "x": -50, "y": 0, "scale": 0.8,
                  "image": "game/OceanScene/number/xin.png"},
                 {"type": "Label", "name": "heart_num", "x": 30, "y": 0, "text": "0", "font": FONT,
                  "fontSize": 36, "colour": (253, 78, 141)},
             ]},
        ] + [_npc(i, creature, -600, -600, 3) for i, creature in ((1, "fish"), (2, "turtle"), (3, "jellyfish"))]
          + [_trigger(tag) for tag in sorted(ENCOUNTERS)]},
        "animations": [
            _seagull_flight("haiouAnimation01", "haiou_1", (-100, 500), (W + 100, 620)),
            _seagull_flight("haiouAnimation02", "haiou_2", (W + 100, 560), (-100, 470)),
        ],
    },
]

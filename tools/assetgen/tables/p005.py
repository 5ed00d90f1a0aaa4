"""The life-ring rescue: "game/json/P005.json", a boat at the shore below open water, the player's pet seen
from behind ("game/skeleton/pet/petback/petback2"), the life ring's two frames ("game/P005/youyong.plist").

The water ("swimLayer", y 300 to 700) is where the animals swim; the rope ("line", a rope picture 8 x 300 that
points up from its base at the pet's hands, (681, 190)) carries "joint" at its tip; the landing zones
"crash_01" to "crash_03" form one band across the whole width between the water and the rope's base (y 220 to
290), so every pull crosses one; a pale foam strip ("foam") is drawn over that band so a screenshot shows it.
The seats ("board") lie on the boat left of the pet. Open choices: every position, size and colour; the back
view's look (a body, a head with a tuft and two arms, in each pet's colour by skin); its animation lengths
(idle 1.5 s, throws 0.4 s, pulls 0.6 s a loop); the ring (a red and white ring, turned between the frames).
"""

from tables.ship import PETS

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
ROPE_BASE = (681, 190)
ROPE = (8, 300)

IMAGES = [
    {"path": "game/P005/sky.png", "size": (341, 20), "fill": (170, 215, 250), "outline": None},
    {"path": "game/P005/sea.png", "size": (341, 120), "fill": (40, 120, 190), "outline": (70, 150, 215)},
    {"path": "game/P005/foam.png", "size": (341, 18), "fill": (190, 225, 240, 170), "outline": (240, 250, 255)},
    {"path": "game/P005/sand.png", "size": (341, 55), "fill": (230, 205, 150), "outline": (205, 175, 120)},
    {"path": "game/P005/boat.png", "size": (760, 150), "fill": CLEAR, "outline": None,
     "shapes": [("hull_round", (150, 90, 50))]},
    {"path": "game/P005/line.png", "size": ROPE, "fill": (200, 160, 90), "outline": (120, 90, 40)},
]


def _ring(turn):
    return {"size": (56, 56), "fill": CLEAR, "outline": None,
            "shapes": [("ring", (235, 60, 50)), ("spokes" if turn else "cross", (250, 250, 250))]}


SHEETS = [{"path": "game/P005/youyong", "frames": {"youyong001.png": _ring(0), "youyong002.png": _ring(1)}}]


def _panel(name, x, y, size, z=1, **extra):
    node = {"type": "Panel", "name": name, "x": x, "y": y, "z": z, "size": size}
    node.update(extra)
    return node


def _crash_zones():
    third = W / 3
    return [_panel("crash_%02d" % (i + 1), round(i * third), 220, (round(third) + 1, 70), 2) for i in range(3)]


LAYOUTS = [
    {
        "file": "game/json/P005.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "sky", "x": W / 2, "y": 734, "scale": 4, "image": "game/P005/sky.png"},
            {"type": "ImageView", "name": "sea", "x": W / 2, "y": 462, "scale": 4, "image": "game/P005/sea.png"},
            {"type": "ImageView", "name": "sand", "x": W / 2, "y": 110, "scale": 4, "image": "game/P005/sand.png"},
            {"type": "ImageView", "name": "foam", "x": W / 2, "y": 255, "z": 1, "scale": (4, 3.9),
             "image": "game/P005/foam.png"},
            {"type": "ImageView", "name": "boat", "x": 560, "y": 95, "z": 10, "image": "game/P005/boat.png"},
            _panel("swimLayer", 0, 300, (W, 400)),
            _panel("board", 230, 95, (330, 50), 3),
            _panel("mainPetGroung", ROPE_BASE[0], 95, (10, 10), 3),
            {"type": "ImageView", "name": "line", "x": ROPE_BASE[0], "y": ROPE_BASE[1], "z": 35, "anchor": (0.5, 0),
             "image": "game/P005/line.png",
             "children": [_panel("joint", ROPE[0] / 2, ROPE[1], (1, 1))]},
        ] + _crash_zones()},
    },
]

BACK_ANIMATIONS = {
    "aniIdle": {"body": {"scale": [(0, 1, 1), (0.75, 1.02, 0.98), (1.5, 1, 1)]}},
    "aniRen": {"armR": {"rotate": [(0, 0), (0.2, 120), (0.4, 30)]}},
    "aniRen02": {"armL": {"rotate": [(0, 0), (0.2, -120), (0.4, -30)]}},
    "aniLa": {"armL": {"rotate": [(0, 20), (0.3, 60), (0.6, 20)]}, "body": {"rotate": [(0, 0), (0.3, 5), (0.6, 0)]}},
    "aniLa02": {"armR": {"rotate": [(0, -20), (0.3, -60), (0.6, -20)]},
                "body": {"rotate": [(0, 0), (0.3, -5), (0.6, 0)]}},
}


def _back_view():
    regions, skins = {}, {}
    for name, (colour, _) in PETS.items():
        for part, size in (("body", (60, 64)), ("head", (58, 50)), ("arm", (14, 40))):
            regions["%s_%s" % (name, part)] = {"size": size, "fill": colour,
                                               "outline": (40, 40, 40) if part == "head" else None}
        skins[name] = {"body": {"body": {"region": name + "_body"}},
                       "head": {"head": {"region": name + "_head", "y": 18}},
                       "armL": {"arm": {"region": name + "_arm", "y": 18}},
                       "armR": {"arm": {"region": name + "_arm", "y": 18}}}
    regions["tuft"] = {"size": (20, 14), "fill": (60, 40, 30)}
    # The dog's look is also the default, which the slots start with.
    skins["default"] = dict(skins["dog"], tuft={"tuft": {"y": 46}})
    return {
        "path": "game/skeleton/pet/petback/petback2",
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 32},
                  {"name": "head", "parent": "body", "y": 48},
                  {"name": "armL", "parent": "body", "x": -30, "y": 24, "rotation": 20},
                  {"name": "armR", "parent": "body", "x": 30, "y": 24, "rotation": -20}],
        "slots": [{"name": "armL", "bone": "armL", "attachment": "arm"},
                  {"name": "armR", "bone": "armR", "attachment": "arm"},
                  {"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "head", "bone": "head", "attachment": "head"},
                  {"name": "tuft", "bone": "head", "attachment": "tuft"}],
        "regions": regions,
        "skins": skins,
        "animations": {n: {"bones": bones} for n, bones in BACK_ANIMATIONS.items()},
    }


SKELETONS = [_back_view()]

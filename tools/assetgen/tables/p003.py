"""Riding out the storm: "game/json/P003.json" with its storm, lightning and lifeboat skeletons.

The scene darkens a bright day: "bg_01" is the night-dark sky over a bright one, "bg_02" a dark veil over the
sea, "bg_03" and "bg_04" two bands of storm cloud; all four fade out when the storm is over and the day shows
again. Three pairs of waves ("wave_01" to "wave_06", each 1360 points wide with its anchor at its left, the
second of a pair 1360 points to the right of the first) slide left, the front pair fastest over the ship's
keel. Choices left open: every colour and position; the rotate buttons at the bottom corners, "rotateBtn_01"
(node tag 1, turning the ship back to the left) with an arrow to the left and "rotateBtn_02" (tag 2) with an
arrow to the right, each with a darker pressed "_s" picture (no other "_" in their names, since the suffix goes
after the last one); the finger (yellow "_001", orange "_002"); the cloud that "cloudMove" brings in from the
right in 2 s and "cloudOut" takes away to the left in 1 s; the storm (a dark swirl turning every 2 s) and the
lightning (a bolt that flashes for 0.15 s of every looped second); the lifeboat (an orange boat with a crane
whose hook, the bone "bone", sits 200 points left of the boat and 70 below it: the scene brings the boat to
200 points right of the ship, so the hook is on the sunk ship), grabbing by lowering its hook 40 points and back in 1 s
("aniZhua") and lifting the hook 330 points in 1.5 s ("aniQi"), which raises the sunk ship back to the sea.
"""

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
WAVE_WIDTH = 1360
STORM = "game/skeleton/storm/storm"
LIGHTNING = "game/skeleton/lightning/lightning"
LIFEBOAT = "game/skeleton/lifeboat/lifeboat"
# (picture, height in points, colour, bottom y, layout z): front to back. The ship (z 5) rides between the back
# pair and the middle one, which hides its keel.
WAVES = [
    ("front", 200, (25, 60, 125, 235), 0, 10),
    ("middle", 220, (35, 85, 155, 235), 160, 10),
    ("back", 120, (50, 100, 170), 330, 3),
]

IMAGES = [
    {"path": "game/P003/sky.png", "size": (341, 192), "fill": (150, 205, 245), "outline": None},
    {"path": "game/P003/night.png", "size": (341, 192), "fill": (35, 40, 70), "outline": None},
    {"path": "game/P003/veil.png", "size": (341, 112), "fill": (10, 15, 40, 150), "outline": None},
    {"path": "game/P003/band.png", "size": (341, 40), "fill": (60, 60, 75, 220), "outline": None,
     "shapes": [("bars", (80, 80, 95, 220))]},
    {"path": "game/P003/cloud.png", "size": (150, 60), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (70, 70, 85))]},
    {"path": "game/P003/rotl.png", "size": (120, 120), "fill": (240, 150, 40), "outline": (255, 255, 255),
     "shapes": [("arrow_left", (255, 255, 255))]},
    {"path": "game/P003/rotl_s.png", "size": (120, 120), "fill": (170, 90, 20), "outline": (255, 255, 255),
     "shapes": [("arrow_left", (230, 230, 230))]},
    {"path": "game/P003/rotr.png", "size": (120, 120), "fill": (240, 150, 40), "outline": (255, 255, 255),
     "shapes": [("arrow_right", (255, 255, 255))]},
    {"path": "game/P003/rotr_s.png", "size": (120, 120), "fill": (170, 90, 20), "outline": (255, 255, 255),
     "shapes": [("arrow_right", (230, 230, 230))]},
    {"path": "game/P003/progressbg.png", "size": (260, 44), "fill": (30, 30, 40), "outline": (250, 250, 250)},
    {"path": "game/P003/progress.png", "size": (248, 32), "fill": (90, 210, 90), "outline": None},
    {"path": "game/P003/finger_001.png", "size": (72, 72), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_down", (250, 220, 40))]},
    {"path": "game/P003/finger_002.png", "size": (72, 72), "fill": CLEAR, "outline": None,
     "shapes": [("arrow_down", (250, 130, 30))]},
    {"path": "game/P003/shippos.png", "size": (8, 8), "fill": CLEAR, "outline": None},
] + [
    {"path": "game/P003/wave_%s.png" % name, "size": (WAVE_WIDTH // 4, height // 4), "fill": colour,
     "outline": None, "shapes": [("bars", (255, 255, 255, 60))]}
    for name, height, colour, _, _ in WAVES
]

SKELETONS = [
    {
        "path": STORM,
        "bones": [{"name": "root"}, {"name": "swirl", "parent": "root"}],
        "slots": [{"name": "swirl", "bone": "swirl", "attachment": "swirl"}],
        "regions": {"swirl": {"size": (260, 140), "fill": CLEAR, "outline": None,
                              "shapes": [("ring", (50, 50, 70)), ("circle", (80, 80, 100))]}},
        "skins": {"default": {"swirl": {"swirl": {}}}},
        "animations": {"aniStorm": {"bones": {"swirl": {
            "rotate": [(0, 0), (0.5, 90), (1.0, 180), (1.5, 270), (2.0, 360)]}}}},
    },
    {
        "path": LIGHTNING,
        "bones": [{"name": "root"}, {"name": "bolt", "parent": "root"}],
        "slots": [{"name": "bolt", "bone": "bolt", "attachment": "bolt"}],
        "regions": {"bolt": {"size": (70, 260), "fill": CLEAR, "outline": None,
                             "shapes": [("triangle_down", (255, 250, 150))]}},
        "skins": {"default": {"bolt": {"bolt": {}}}},
        "animations": {"aniLightning": {"slots": {"bolt": {"attachment": [
            (0, None), (0.7, "bolt"), (0.85, None), (1.0, None)]}}}},
    },
    {
        "path": LIFEBOAT,
        "bones": [{"name": "root"}, {"name": "boat", "parent": "root"},
                  {"name": "crane", "parent": "root", "x": -100, "y": 130},
                  {"name": "bone", "parent": "root", "x": -200, "y": -70}],
        "slots": [{"name": "boat", "bone": "boat", "attachment": "boat"},
                  {"name": "crane", "bone": "crane", "attachment": "crane"},
                  {"name": "hook", "bone": "bone", "attachment": "hook"}],
        "regions": {
            "boat": {"size": (240, 90), "fill": CLEAR, "outline": None,
                     "shapes": [("hull_round", (240, 120, 40))]},
            "crane": {"size": (220, 14), "fill": (250, 250, 250)},
            "hook": {"size": (40, 40), "fill": CLEAR, "outline": None, "shapes": [("ring", (250, 250, 250))]},
        },
        "skins": {"default": {"boat": {"boat": {"y": 45}}, "crane": {"crane": {}}, "hook": {"hook": {}}}},
        "animations": {
            "aniZhua": {"bones": {"bone": {"translate": [(0, 0, 0), (0.5, 0, -40), (1.0, 0, 0)]}}},
            "aniQi": {"bones": {"bone": {"translate": [(0, 0, 0), (1.5, 0, 330)]}}},
        },
    },
]


def _waves():
    nodes = []
    for pair, (name, height, _, bottom, z) in enumerate(WAVES):
        for second in (0, 1):
            nodes.append({"type": "ImageView", "name": "wave_%02d" % (pair * 2 + second + 1),
                          "x": second * WAVE_WIDTH, "y": bottom, "z": z, "anchor": (0, 0), "scale": 4,
                          "image": "game/P003/wave_%s.png" % name})
    return nodes


LAYOUTS = [
    {
        "file": "game/json/P003.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "sky", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/P003/sky.png"},
            {"type": "ImageView", "name": "bg_01", "x": W / 2, "y": H / 2, "z": 1, "scale": 4,
             "image": "game/P003/night.png"},
            {"type": "ImageView", "name": "bg_02", "x": W / 2, "y": 224, "z": 9, "scale": 4,
             "image": "game/P003/veil.png"},
            {"type": "ImageView", "name": "bg_03", "x": W / 2, "y": 720, "z": 2, "scale": 4,
             "image": "game/P003/band.png"},
            {"type": "ImageView", "name": "bg_04", "x": W / 2, "y": 620, "z": 2, "scale": (4, 3),
             "image": "game/P003/band.png"},
            {"type": "HXSpineView", "name": "storm", "x": 380, "y": 640, "z": 6, "size": (260, 140),
             "skeleton": STORM, "animation": "aniStorm", "loop": True},
            {"type": "HXSpineView", "name": "lightning", "x": 900, "y": 560, "z": 7, "size": (70, 260),
             "skeleton": LIGHTNING, "animation": "aniLightning", "loop": True},
            {"type": "ImageView", "name": "cloud", "x": 1700, "y": 660, "z": 8, "scale": 2,
             "image": "game/P003/cloud.png"},
            # The ship's keel, high enough that the ship sunk by 300 points still shows above the bottom.
            {"type": "ImageView", "name": "shipPos", "x": 600, "y": 380, "image": "game/P003/shippos.png"},
            {"type": "HXSpineView", "name": "lifeBoat", "x": 1650, "y": 150, "z": 11, "size": (240, 260),
             "skeleton": LIFEBOAT},
            {"type": "ImageView", "name": "rotateBtn_01", "tag": 1, "x": 110, "y": 110, "z": 20,
             "image": "game/P003/rotl.png"},
            {"type": "ImageView", "name": "rotateBtn_02", "tag": 2, "x": W - 110, "y": 110, "z": 20,
             "image": "game/P003/rotr.png"},
            {"type": "ImageView", "name": "progressBg", "x": W - 160, "y": H - 80, "z": 20,
             "image": "game/P003/progressbg.png"},
            {"type": "ImageView", "name": "progress", "x": W - 160, "y": H - 80, "z": 21,
             "image": "game/P003/progress.png"},
            {"type": "ImageView", "name": "tipFinger", "x": 110, "y": 230, "z": 30, "visible": False,
             "image": "game/P003/finger_001.png"},
        ] + _waves()},
        "animations": [
            {"name": "cloudMove", "unittime": 0.1, "nodes": [
                {"name": "cloud", "frames": [{"frame": 0, "x": 1700}, {"frame": 20, "x": 950, "tween": 2}]},
            ]},
            {"name": "cloudOut", "unittime": 0.1, "nodes": [
                {"name": "cloud", "frames": [{"frame": 0, "x": 950, "opacity": 255},
                                             {"frame": 10, "x": -300, "opacity": 0}]},
            ]},
        ],
    },
]

"""The dolphin doctor: "game/json/P010.json" with the dolphin skeleton, the tray, the targets, three scratches,
the X-ray window and skeleton picture, the bandage's roller, stops and strips and the clock; the story, bone
and bandage dialogs.

Open choices: the dolphin lies across the middle with its mouth to the right; its bones put the wound on its
belly, the injection point at its tail end, the monitor's place at its heart and the scratches along its back.
The skeleton picture's lower left corner is at (415, 40), where the window's offset puts the drawing's
origin, so the window shows the skeleton under the finger. The broken bone lies in the dolphin's middle. The
four strips lie one above the other over the dolphin, 150 points long, each starting at its roller stop. The
clock waits above the screen and comes down 300 points. The bones lie on the left of their dialog, their
places (outlined) on the right. Lengths: idle 2 s, eating 1 s, happy 1.5 s, the clock 2 s.
"""

from tables import doctor
from tables.fonts import FONT

W, H = 1363, 768
DOLPHIN = "game/P010/dolphin"
CLOCK = "game/P010/clock"
DOLPHIN_AT = (600, 430)
BONES = {"wound": (60, -50), "injection": (-220, -10), "ECG_Pos": (0, 20), "scratch01": (-130, 60),
         "scratch02": (0, 80), "scratch03": (130, 60)}
STOP_X = 480
STRIP_YS = (350, 385, 420, 455)
STYLES = ((230, 230, 230), (240, 180, 190), (170, 210, 250), (190, 240, 170), (250, 230, 140), (210, 180, 240))
BONE_LOOKS = (((240, 240, 230), "bars"), ((230, 220, 200), "plus"), ((245, 235, 215), "square"),
              ((235, 230, 240), "circle"), ((225, 225, 210), "cross"))
DARK = (40, 40, 60)
WHITE = (255, 255, 255)
CLEAR = (0, 0, 0, 0)


def at(bone):
    return DOLPHIN_AT[0] + BONES[bone][0], DOLPHIN_AT[1] + BONES[bone][1]


IMAGES = doctor.tray_images("game/P010", (40, 60, 90), "ring") + [
    {"path": "game/P010/sea.png", "size": (341, 192), "fill": (100, 190, 220), "outline": (50, 130, 170)},
    {"path": "game/P010/mouth.png", "size": (40, 24), "fill": (120, 40, 60)},
    {"path": "game/P010/target.png", "size": (40, 40), "fill": (255, 255, 255, 70), "outline": None,
     "shapes": [("ring", (250, 250, 120))]},
    {"path": "game/P010/wound.png", "size": (110, 28), "fill": (200, 40, 50), "shapes": [("bars", (120, 0, 0))]},
    {"path": "game/P010/ecgPos.png", "size": (60, 60), "fill": (255, 255, 255, 60), "outline": None,
     "shapes": [("heart", (240, 80, 120))]},
    {"path": "game/P010/scratch.png", "size": (80, 30), "fill": (90, 100, 120), "shapes": [("cross", (50, 50, 70))]},
    {"path": "game/P010/salve.png", "size": (80, 30), "fill": (240, 240, 150)},
    {"path": "game/P010/fracture.png", "size": (24, 24), "fill": CLEAR, "outline": None,
     "shapes": [("cross", (230, 40, 40))]},
    {"path": "game/P010/cover.png", "size": (160, 160), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (200, 230, 255))]},
    # Dark film with white bones: only the part under the window is ever drawn.
    {"path": "game/P010/skeleton.png", "size": (500, 500), "fill": (20, 30, 60, 220), "outline": None,
     "shapes": [("bars", WHITE)]},
    {"path": "game/P010/stop.png", "size": (12, 12), "fill": (255, 255, 255, 50), "outline": None},
    {"path": "game/P010/gauzeTip.png", "size": (50, 70), "fill": (250, 210, 170), "outline": (150, 100, 70),
     "shapes": [("arrow_right", (150, 100, 70))]},
    {"path": "game/P010/boneBg.png", "size": (200, 125), "fill": (235, 240, 250), "outline": (90, 110, 150)},
    {"path": "game/P010/bandageBg.png", "size": (200, 100), "fill": (250, 240, 225), "outline": (150, 120, 90)},
] + [
    {"path": "game/P010/%s%s.png" % (name, suffix), "size": size, "fill": fill, "outline": DARK,
     "shapes": [("bars", DARK)]}
    for name, size in (("strip", (150, 30)), ("roller", (30, 44)))
    for suffix, fill in [("", STYLES[0])] + [("_%03d" % (n + 1), STYLES[n]) for n in range(6)]
] + [
    {"path": "game/P010/choice%d.png" % (n + 1), "size": (100, 100), "fill": STYLES[n], "outline": DARK,
     "shapes": [("bars", DARK)]} for n in range(6)
] + [
    # Each place shows the shape of the bone that belongs there.
    {"path": "game/P010/place%d.png" % (i + 1), "size": (90, 40), "fill": (200, 210, 230), "outline": (90, 110, 150),
     "shapes": [(shape, (150, 160, 190))]} for i, (fill, shape) in enumerate(BONE_LOOKS)
] + [
    {"path": "game/P010/bone%d.png" % (i + 1), "size": (80, 30), "fill": fill, "outline": DARK,
     "shapes": [(shape, (150, 140, 120))]} for i, (fill, shape) in enumerate(BONE_LOOKS)
]

SKELETONS = [
    {
        "path": DOLPHIN,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}]
        + [{"name": name, "parent": "body", "x": x, "y": y} for name, (x, y) in BONES.items()],
        "slots": [{"name": "tail", "bone": "body", "attachment": "tail"},
                  {"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "fin", "bone": "body", "attachment": "fin"},
                  {"name": "eye", "bone": "body", "attachment": "eye"}],
        "regions": {
            "body": {"size": (500, 170), "fill": (120, 150, 180), "outline": DARK},
            "tail": {"size": (120, 120), "fill": (120, 150, 180), "outline": None,
                     "shapes": [("triangle_left", DARK)]},
            "fin": {"size": (80, 70), "fill": (100, 130, 165), "outline": None, "shapes": [("triangle_up", DARK)]},
            "eye": {"size": (28, 28), "fill": CLEAR, "outline": None, "shapes": [("circle", WHITE)]},
        },
        "skins": {"default": {"tail": {"tail": {"x": -300, "y": 10}}, "body": {"body": {}},
                              "fin": {"fin": {"x": -20, "y": 110}}, "eye": {"eye": {"x": 180, "y": 25}}}},
        "animations": {
            "aniIdle": {"bones": {"body": {"translate": [(0, 0, 0), (1.0, 0, 6), (2.0, 0, 0)]}}},
            "aniEat": {"bones": {"body": {"rotate": [(0, 0), (0.3, 5), (0.6, -3), (1.0, 0)]}}},
            "aniHappy": {"bones": {"body": {"translate": [(0, 0, 0), (0.5, 0, 40), (1.0, 0, 0), (1.25, 0, 20),
                                                          (1.5, 0, 0)]}}},
        },
    },
    {
        "path": CLOCK,
        "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "length": 50}],
        "slots": [{"name": "face", "bone": "root", "attachment": "face"},
                  {"name": "hand", "bone": "hand", "attachment": "hand"}],
        "regions": {"face": {"size": (140, 140), "fill": CLEAR, "outline": None, "shapes": [("circle", WHITE)]},
                    "hand": {"size": (50, 8), "fill": DARK}},
        "skins": {"default": {"face": {"face": {}}, "hand": {"hand": {"x": 25}}}},
        "animations": {"aniClock": {"bones": {"hand": {"rotate": [(0, 90), (1.0, -90), (2.0, -270)]}}}},
    },
]


def _node(name, x, y, image, z=3, **extra):
    node = {"type": "ImageView", "name": name, "x": x, "y": y, "z": z, "image": image}
    node.update(extra)
    return node


LAYOUTS = [
    {
        "file": "game/json/P010.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            _node("bg", W / 2, H / 2, "game/P010/sea.png", z=0, scale=4),
            {"type": "HXSpineView", "name": "dolphin_", "x": DOLPHIN_AT[0], "y": DOLPHIN_AT[1], "z": 2,
             "size": (560, 240), "skeleton": DOLPHIN, "animation": "aniIdle", "loop": True},
            _node("mouse", DOLPHIN_AT[0] + 255, DOLPHIN_AT[1] - 25, "game/P010/mouth.png"),
            _node("injectionPos", *at("injection"), "game/P010/target.png"),
            _node("wound", *at("wound"), "game/P010/wound.png"),
            _node("ECGPos", 560, 470, "game/P010/ecgPos.png"),
            _node("tip", 700, 440, "game/P010/fracture.png", z=4),
            _node("dolphinSkeleton", 665, 290, "game/P010/skeleton.png", z=1),
            _node("XrayCover", -500, -500, "game/P010/cover.png", z=1, visible=False),
            {"type": "Panel", "name": "dolhin", "size": (W, H), "z": 6},
        ] + [
            _node("crack_%02d" % (i + 1), *at("scratch%02d" % (i + 1)), "game/P010/scratch.png", z=4,
                  children=[_node("ointment_%02d" % (i + 1), 0, 0, "game/P010/salve.png", z=1, tag=100,
                                  opacity=0)])
            for i in range(3)
        ] + [
            _node("bandage_%02d" % (j + 1), STOP_X + 75, STRIP_YS[j], "game/P010/strip.png", z=6)
            for j in range(4)
        ] + [
            _node("gauzePos_%02d" % (j + 1), STOP_X, STRIP_YS[j], "game/P010/stop.png", z=6) for j in range(4)
        ] + [
            _node("gauze", STOP_X, STRIP_YS[0], "game/P010/roller.png", z=7, visible=False),
            _node("gauzeTip", STOP_X, STRIP_YS[0] - 50, "game/P010/gauzeTip.png", z=30, visible=False),
            _node("finger", 395, 300, "game/doctor/finger.png", z=30, visible=False),
            {"type": "HXSpineView", "name": "clock", "x": 1180, "y": 880, "z": 40, "size": (140, 140),
             "skeleton": CLOCK},
        ] + doctor.tray("game/P010")},
    },
    {
        "file": "game/json/P010_StoryDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (640, 420), "children": [
            _node("bg", 320, 210, "game/miniGameDialog/bg.png", z=0, scale=4),
            {"type": "Label", "name": "story", "x": 320, "y": 230, "z": 1,
             "text": "The dolphin is hurt. Use every tool!", "font": FONT, "fontSize": 32,
             "colour": (40, 60, 100)},
            {"type": "Button", "name": "btnClose", "x": 594, "y": 374, "z": 2,
             "image": "game/miniGameDialog/close.png"},
        ]},
    },
    {
        "file": "game/json/P010_boneDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (800, 500), "children": [
            _node("bg", 400, 250, "game/P010/boneBg.png", z=0, scale=4),
            {"type": "Label", "name": "title", "x": 400, "y": 460, "z": 1, "text": "Put the bones back",
             "font": FONT, "fontSize": 32, "colour": (40, 60, 100)},
        ] + [
            _node("place_%02d" % (i + 1), 560, 380 - 70 * i, "game/P010/place%d.png" % (i + 1), z=1) for i in range(5)
        ] + [
            _node("bonePos_%02d" % (i + 1), 560, 380 - 70 * i, "game/P010/bone%d.png" % (i + 1), z=2,
                  visible=False) for i in range(5)
        ] + [
            # Shuffled on the left, so no bone starts beside its place.
            _node("bone_%02d" % (i + 1), 200, 380 - 70 * ((i + 2) % 5), "game/P010/bone%d.png" % (i + 1), z=3,
                  tag=i + 1) for i in range(5)
        ]},
    },
    {
        "file": "game/json/P010_BandageDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (800, 400), "children": [
            _node("bg", 400, 200, "game/P010/bandageBg.png", z=0, scale=4),
            {"type": "Label", "name": "title", "x": 400, "y": 350, "z": 1, "text": "Pick a bandage", "font": FONT,
             "fontSize": 32, "colour": (90, 60, 40)},
        ] + [
            _node("bandage_%02d" % (n + 1), 125 + 110 * n, 180, "game/P010/choice%d.png" % (n + 1), z=2, tag=n + 1)
            for n in range(6)
        ]},
    },
]

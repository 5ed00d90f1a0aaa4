"""What the two doctor games share: the close-up stitching dialog "game/json/P010_SutureDialog.json", the heart
monitor's screen skeleton, and the tray of six tools with their done marks, built for each game's layout by
`tray(folder, ...)`.

Open choices: the tray's place (a row along the bottom of the screen, 170 points apart); the tools' looks (the
food a green bowl, the syringe an upright barrel with its needle at the top and its plunger below, the third
tool, the ointment tube, a needle, the monitor a dark box whose screen plays its animation); the stitching
dialog's look (800 x 500, a red wound across its middle, five arrows over it that alternate downwards and
upwards because the needle rests above, then above, below, above and below the wound); the needle's eye, its
checking point, at its lower end. Children are placed from their parent's anchor point, as the
layout reader does; the animation lengths (1 s each for the monitor).
"""

from tables.fonts import FONT

WHITE = (255, 255, 255)
DARK = (40, 40, 60)
ECG = "game/doctor/ecg"
SUTURE_W, SUTURE_H = 800, 500
# Where each stitch's arrow crosses the wound, and whether the needle comes to it from above.
STITCH_X = (220, 310, 400, 490, 580)
FROM_ABOVE = (True, True, False, True, False)
WOUND_Y = 250
TOOL_XS = (200, 370, 540, 710, 880, 1050)
TOOL_Y = 90

IMAGES = [
    {"path": "game/doctor/needle.png", "size": (24, 120), "fill": (200, 200, 215), "outline": DARK},
    {"path": "game/doctor/needleEye.png", "size": (16, 16), "fill": (250, 220, 60)},
    {"path": "game/doctor/bigWound.png", "size": (420, 60), "fill": (200, 40, 50), "shapes": [("bars", (120, 0, 0))]},
    {"path": "game/doctor/arrow.png", "size": (200, 30), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("arrow_right", (60, 160, 240))]},
    {"path": "game/doctor/checkpoint.png", "size": (24, 24), "fill": (60, 160, 240, 90), "outline": None},
    {"path": "game/doctor/suture.png", "size": (12, 90), "fill": (30, 30, 40)},
    {"path": "game/doctor/sutureBg.png", "size": (200, 125), "fill": (250, 225, 205), "outline": (150, 110, 90)},
    {"path": "game/doctor/hook.png", "size": (48, 48), "fill": (60, 180, 80), "shapes": [("circle", WHITE)]},
    {"path": "game/doctor/tip.png", "size": (16, 16), "fill": (255, 255, 255, 60), "outline": None},
    {"path": "game/doctor/plunger.png", "size": (30, 40), "fill": (120, 120, 140), "outline": DARK},
    {"path": "game/doctor/fill.png", "size": (28, 52), "fill": (220, 60, 80)},
    {"path": "game/doctor/finger.png", "size": (50, 70), "fill": (250, 210, 170), "outline": (150, 100, 70),
     "shapes": [("arrow_up", (150, 100, 70))]},
]

SKELETONS = [
    {
        "path": ECG,
        "bones": [{"name": "root"}, {"name": "beat", "parent": "root"}],
        "slots": [{"name": "screen", "bone": "root", "attachment": "screen"},
                  {"name": "beat", "bone": "beat", "attachment": "beat"}],
        "regions": {
            "screen": {"size": (90, 60), "fill": (20, 60, 30), "outline": (120, 220, 140)},
            "beat": {"size": (30, 30), "fill": (0, 0, 0, 0), "outline": None, "shapes": [("heart", (90, 240, 110))]},
        },
        "skins": {"default": {"screen": {"screen": {}}, "beat": {"beat": {}}}},
        "animations": {
            # Sick: a weak, slow beat. Healthy: a strong, quick one.
            "aniSick": {"bones": {"beat": {"scale": [(0, 1, 1), (0.5, 0.7, 0.7), (1.0, 1, 1)]}}},
            "aniTiao": {"bones": {"beat": {"scale": [(0, 1, 1), (0.25, 1.6, 1.6), (0.5, 1, 1), (0.75, 1.6, 1.6),
                                                     (1.0, 1, 1)]}}},
        },
    },
]


def _arrow(i):
    # Pointing down (from above) or up; the checkpoints go from the tail (1) to the head (3).
    return {"type": "ImageView", "name": "arrow_%02d" % (i + 1), "x": STITCH_X[i], "y": WOUND_Y, "z": 3,
            "rotation": 90 if FROM_ABOVE[i] else -90, "visible": False, "image": "game/doctor/arrow.png",
            "children": [{"type": "ImageView", "name": "check_%02d_%d" % (i + 1, tag), "tag": tag, "x": x, "y": 0,
                          "image": "game/doctor/checkpoint.png"} for tag, x in ((1, -80), (2, 0), (3, 80))]}


LAYOUTS = [
    {
        "file": "game/json/P010_SutureDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (SUTURE_W, SUTURE_H), "children": [
            {"type": "ImageView", "name": "bg", "x": SUTURE_W / 2, "y": SUTURE_H / 2, "scale": 4,
             "image": "game/doctor/sutureBg.png"},
            {"type": "Label", "name": "title", "x": SUTURE_W / 2, "y": 460, "z": 1, "text": "Stitch it up!",
             "font": FONT, "fontSize": 36, "colour": (90, 40, 40)},
            {"type": "ImageView", "name": "wound", "x": SUTURE_W / 2, "y": WOUND_Y, "z": 1,
             "image": "game/doctor/bigWound.png"},
        ] + [_arrow(i) for i in range(5)] + [
            {"type": "ImageView", "name": "suture_%02d" % (i + 1), "x": STITCH_X[i], "y": WOUND_Y, "z": 2,
             "opacity": 0, "image": "game/doctor/suture.png"} for i in range(5)
        ] + [
            # Above the first arrow; its eye is the lower end.
            {"type": "ImageView", "name": "needle", "x": STITCH_X[0], "y": 420, "z": 5,
             "image": "game/doctor/needle.png",
             "children": [{"type": "ImageView", "name": "needleJudge", "x": 0, "y": -52,
                           "image": "game/doctor/needleEye.png"}]},
        ]},
    },
]


def tray(folder):
    """The six tools of a doctor game's layout with their done marks; pictures in IMAGES from tray_images."""

    def tip(x, y):
        return {"type": "ImageView", "name": "toolTip", "tag": 100, "x": x, "y": y, "image": "game/doctor/tip.png"}

    tools = [
        {"image": "food", "children": [tip(0, 30)]},
        {"image": "syringe", "children": [
            tip(0, 60),
            {"type": "ImageView", "name": "plunger", "tag": 201, "x": 0, "y": -55, "z": -1,
             "image": "game/doctor/plunger.png"},
            {"type": "ImageView", "name": "fill", "tag": 202, "x": 0, "y": -3, "image": "game/doctor/fill.png"}]},
        {"image": "third", "children": [tip(-35, 35)]},
        {"image": "ointment", "children": [tip(-10, 40)]},
        {"image": "needle", "children": [tip(0, 40)]},
        {"image": "monitor", "children": [
            {"type": "HXSpineView", "name": "ecgScreen", "tag": 500, "x": 0, "y": 70, "visible": False,
             "size": (90, 60), "skeleton": ECG}]},
    ]
    nodes = []
    for i, tool in enumerate(tools):
        nodes.append({"type": "ImageView", "name": "tool_%02d" % (i + 1), "x": TOOL_XS[i], "y": TOOL_Y, "z": 10,
                      "image": "%s/%s.png" % (folder, tool["image"]), "children": tool["children"]})
        nodes.append({"type": "ImageView", "name": "hook_%02d" % (i + 1), "x": TOOL_XS[i] + 50, "y": TOOL_Y + 50,
                      "z": 20, "scale": 0, "image": "game/doctor/hook.png"})
    return nodes


def tray_images(folder, third_fill, third_shape):
    """Each tool's picture and its picked-up "_s" look (a lighter frame)."""
    looks = {
        "food": ((90, 170, 90), (100, 100), "circle"),
        "syringe": ((230, 240, 250), (40, 130), "bars"),
        "third": (third_fill, (100, 100), third_shape),
        "ointment": ((240, 240, 120), (60, 100), "square"),
        "needle": ((200, 200, 215), (100, 100), "plus"),
        "monitor": ((60, 60, 80), (100, 100), "heart"),
    }
    images = []
    for name, (fill, size, shape) in looks.items():
        for suffix, outline in (("", DARK), ("_s", (255, 230, 80))):
            images.append({"path": "%s/%s%s.png" % (folder, name, suffix), "size": size, "fill": fill,
                           "outline": outline, "shapes": [(shape, WHITE)]})
    return images

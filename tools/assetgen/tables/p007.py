"""The ship-repair game: one layout per ship ("game/json/P007_Ship_01.json" to "_08") with the damaged hull,
its damage nodes and the tool slots, the tools' layout "game/json/P007_Tool.json", the story dialog, the
eraser, the glue and tape figures, the flapping gap, and the torch's and the shower's particles.

Open choices: the hull is drawn large in the ship's own outline and colour (tables.ship), with fifteen water
spots over it, a brown stain, and per ship its other damage (three dark cracks and three black holes for ships
4, 5, 6 and 8, two broken masts for 1, 3 and 7, two flapping gaps for 2); the slots are pads off the right edge
of the screen, from which each slides in at its turn; each tool is a 100 x 140 picture with its tip (tag 100)
at its top; the figures play 0.8 s; the taped look shows over the gap.
"""

from tables.fonts import FONT
from tables.ship import TYPES

W, H = 1363, 768
CLEAR = (255, 255, 255, 0)
WHITE = (255, 255, 255)
HULL_X, HULL_Y, HULL_W, HULL_H = 560, 330, 720, 300

# ship: tools in order (1 scrubber, 2 torch, 3 hammer, 4 glue, 5 tape, 6 shower)
TOOLS = {1: (6, 1, 4), 2: (6, 1, 5), 3: (6, 1, 4), 4: (6, 1, 2, 3), 5: (6, 1, 2, 3), 6: (6, 1, 2, 3),
         7: (6, 1, 4), 8: (6, 1, 2, 3)}
# type: (colour, shape) of the tool's picture
TOOL_LOOKS = {1: ((230, 200, 60), "bars"), 2: ((220, 90, 40), "triangle_up"), 3: ((120, 120, 130), "square"),
              4: ((240, 240, 240), "circle"), 5: ((200, 170, 120), "ring"), 6: ((80, 160, 230), "plus")}


def _tool_picture(path, tool, tint=1.0):
    colour, shape = TOOL_LOOKS[tool]
    return {"path": path, "size": (100, 140), "fill": tuple(int(c * tint) for c in colour),
            "outline": (60, 60, 60), "shapes": [(shape, WHITE)]}


IMAGES = [
    {"path": "game/P007/bg.png", "size": (341, 192), "fill": (200, 225, 240), "outline": None},
    {"path": "game/P007/drop.png", "size": (40, 40), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (70, 150, 230))]},
    {"path": "game/P007/blot.png", "size": (220, 130), "fill": CLEAR, "outline": None,
     "shapes": [("heart", (110, 80, 40))]},
    {"path": "game/P007/crack.png", "size": (70, 70), "fill": CLEAR, "outline": None,
     "shapes": [("cross", (40, 30, 30))]},
    {"path": "game/P007/hole.png", "size": (60, 60), "fill": CLEAR, "outline": None,
     "shapes": [("circle", (20, 20, 20))]},
    # The break is the glue's target area on the broken mast, which shows the damage itself.
    {"path": "game/P007/break.png", "size": (50, 50), "fill": CLEAR, "outline": None},
    {"path": "game/P007/mastBroken.png", "size": (24, 180), "fill": (120, 80, 50), "outline": (200, 40, 40),
     "shapes": [("cross", (200, 40, 40))]},
    {"path": "game/P007/mast.png", "size": (24, 180), "fill": (150, 100, 60), "outline": (90, 60, 30)},
    {"path": "game/P007/gapTaped.png", "size": (90, 60), "fill": (230, 220, 180), "outline": (150, 130, 90)},
    {"path": "game/P007/slot.png", "size": (140, 170), "fill": (240, 240, 230), "outline": (150, 150, 140)},
    {"path": "game/P007/tip.png", "size": (30, 30), "fill": CLEAR, "outline": None},
    {"path": "game/P007/dotWhite2.png", "size": (60, 60), "fill": CLEAR, "outline": None,
     "shapes": [("circle", WHITE)]},
]
for _tool in TOOL_LOOKS:
    IMAGES.append(_tool_picture("game/P007/tool%d.png" % _tool, _tool))
# The scrubber's pictures while held and after: its base name has no "_", so the variants follow it.
IMAGES += [_tool_picture("game/P007/tool1_001.png", 1, 0.8), _tool_picture("game/P007/tool1_002.png", 1, 0.9)]
for _tag, (_outline, _size, _colour, _cabin, _sail, _sail_colour) in TYPES.items():
    IMAGES.append({"path": "game/P007/hull%02d.png" % _tag, "size": (360, 150), "fill": CLEAR, "outline": None,
                   "shapes": [(_outline, _colour)]})


def _figure(path, animation, colour):
    return {
        "path": path,
        "bones": [{"name": "root"}, {"name": "blob", "parent": "root"}],
        "slots": [{"name": "blob", "bone": "blob", "attachment": "blob"}],
        "regions": {"blob": {"size": (50, 50), "fill": CLEAR, "outline": None, "shapes": [("circle", colour)]}},
        "skins": {"default": {"blob": {"blob": {}}}},
        "animations": {animation: {"bones": {"blob": {
            "scale": [(0, 1, 1), (0.4, 1.6, 1.6), (0.8, 1, 1)],
            "translate": [(0, 0, 0), (0.4, 0, -60), (0.8, 0, 0)]}}}},
    }


SKELETONS = [
    _figure("game/skeleton/P007/glue", "aniGlue", (250, 250, 250)),
    _figure("game/skeleton/P007/tape", "aniTape", (230, 210, 160)),
    {
        "path": "game/skeleton/P007/gap",
        "bones": [{"name": "root"}, {"name": "flap", "parent": "root"}],
        "slots": [{"name": "flap", "bone": "flap", "attachment": "flap"}],
        "regions": {"flap": {"size": (90, 60), "fill": (60, 40, 30), "outline": (200, 40, 40)}},
        "skins": {"default": {"flap": {"flap": {}}}},
        "animations": {"aniFlap": {"bones": {"flap": {"rotate": [(0, 0), (0.3, 12), (0.6, -12), (0.9, 0)]}}}},
    },
]

PARTICLES = [
    {"path": "particles/fireShot.plist", "texture": {"size": (12, 12), "fill": (255, 170, 40)},
     "values": {"maxParticles": 40, "duration": -1.0, "angle": 90.0, "angleVariance": 15.0, "speed": 120.0,
                "gravityy": 0.0, "particleLifespan": 0.3, "startParticleSize": 18.0}},
    {"path": "particles/shower1.plist", "texture": {"size": (10, 10), "fill": (120, 190, 255)},
     "values": {"maxParticles": 60, "duration": -1.0, "angle": 90.0, "angleVariance": 20.0, "speed": 160.0,
                "gravityy": -500.0, "particleLifespan": 0.6, "startParticleSize": 12.0,
                "startColorRed": 0.5, "startColorGreen": 0.75, "startColorBlue": 1.0}},
]


def _spots():
    spots = []
    for i in range(15):
        column, row = i % 5, i // 5
        spots.append({"type": "ImageView", "name": "water_%02d" % (i + 1), "z": 6,
                      "x": HULL_X - 260 + 130 * column, "y": HULL_Y - 80 + 80 * row, "image": "game/P007/drop.png"})
    return spots


def _damage(tools):
    nodes = []
    if 2 in tools:
        nodes += [{"type": "ImageView", "name": "crack_%02d" % i, "z": 7, "x": HULL_X - 220 + 200 * (i - 1),
                   "y": HULL_Y + 40, "image": "game/P007/crack.png"} for i in (1, 2, 3)]
    if 3 in tools:
        nodes += [{"type": "ImageView", "name": "hole_%02d" % i, "z": 7, "x": HULL_X - 120 + 200 * (i - 1),
                   "y": HULL_Y - 60, "image": "game/P007/hole.png"} for i in (1, 2, 3)]
    if 4 in tools:
        for i in (1, 2):
            x = HULL_X - 120 + 240 * (i - 1)
            nodes.append({"type": "ImageView", "name": "mast_%02d" % i, "z": 4, "x": x, "y": HULL_Y + 240,
                          "image": "game/P007/mastBroken.png", "children": [
                              {"type": "ImageView", "name": "mended_%02d" % i, "tag": 100, "x": 0, "y": 0,
                               "opacity": 0, "image": "game/P007/mast.png"}]})
            nodes.append({"type": "ImageView", "name": "break_%02d" % i, "tag": i, "z": 8, "x": x,
                          "y": HULL_Y + 240, "image": "game/P007/break.png"})
    if 5 in tools:
        for i in (1, 2):
            nodes.append({"type": "ImageView", "name": "gap_%02d" % i, "z": 7, "x": HULL_X - 150 + 300 * (i - 1),
                          "y": HULL_Y + 20, "image": "game/P007/tip.png", "children": [
                              {"type": "HXSpineView", "name": "flap_%02d" % i, "tag": 100, "x": 0, "y": 0,
                               "skeleton": "game/skeleton/P007/gap", "animation": "aniFlap", "loop": True},
                              {"type": "ImageView", "name": "taped_%02d" % i, "tag": 200, "x": 0, "y": 0,
                               "visible": False, "image": "game/P007/gapTaped.png"}]})
    return nodes


def _ship_layout(tag):
    tools = TOOLS[tag]
    slots = [{"type": "ImageView", "name": "toolPos_%02d" % (i + 1), "z": 20, "x": 1450, "y": 560 - 130 * i,
              "image": "game/P007/slot.png"} for i in range(len(tools))]
    return {
        "file": "game/json/P007_Ship_%02d.json" % tag,
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/P007/bg.png"},
            {"type": "ImageView", "name": "ship", "x": HULL_X, "y": HULL_Y, "z": 5, "scale": 2,
             "image": "game/P007/hull%02d.png" % tag},
            {"type": "ImageView", "name": "blot", "x": HULL_X - 40, "y": HULL_Y - 10, "z": 6,
             "image": "game/P007/blot.png"},
            {"type": "Panel", "name": "blotRect", "x": HULL_X - 150, "y": HULL_Y - 75, "z": 6, "size": (220, 130)},
        ] + _spots() + _damage(tools) + slots},
    }


LAYOUTS = [_ship_layout(tag) for tag in TOOLS] + [
    {
        "file": "game/json/P007_Tool.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "tool_%02d" % tool, "x": 150 * tool, "y": 300,
             "image": "game/P007/tool%d.png" % tool, "children": [
                 {"type": "ImageView", "name": "tip_%02d" % tool, "tag": 100, "x": 0, "y": 55,
                  "image": "game/P007/tip.png"}] + (
                 [{"type": "HXSpineView", "name": {4: "glue", 5: "tape"}[tool], "tag": 500, "x": 0, "y": 70,
                   "skeleton": "game/skeleton/P007/%s" % {4: "glue", 5: "tape"}[tool]}] if tool in (4, 5) else [])}
            for tool in TOOL_LOOKS
        ]},
    },
    {
        "file": "game/json/P007_StoryDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (640, 420), "children": [
            {"type": "ImageView", "name": "bg", "x": 320, "y": 210, "scale": 4, "image": "game/miniGameDialog/bg.png"},
            {"type": "Label", "name": "title", "x": 320, "y": 230, "z": 1, "text": "Let's repair the ship!",
             "font": FONT, "fontSize": 40, "colour": (40, 60, 100)},
            {"type": "Button", "name": "btnClose", "x": 594, "y": 374, "z": 2,
             "image": "game/miniGameDialog/close.png"},
        ]},
    },
]

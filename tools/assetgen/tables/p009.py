"""The whale doctor: "game/json/P009.json" with the whale skeleton, the tray, the targets and two cracks; the
story dialog; the maze dialog "game/json/P009MazeDialog.json" and its bodies "game/P009/P009Maze.plist".

Open choices: the whale lies across the middle of the screen with its mouth to the right and the plugged
blowhole on its back; its bones put the cracks on its back, the redness at its mouth and blowhole, the
injection point at its tail end and the monitor's place at its heart. Each crack has three patches. The
maze is an L-shaped corridor (100 points wide) drawn by dark wall pieces that match the walls of its body one
for one: from the plug's start at the lower left to the right, then up to the exit at the top right. The
forceps' grip point is 40 points left of and 30 below their centre, where the scene carries held forceps.
Animation lengths: idle 2 s, shake 1 s, laugh 1.5 s.
"""

from tables import doctor
from tables.fonts import FONT

W, H = 1363, 768
WHALE = "game/P009/whale"
WHALE_AT = (600, 440)
BONES = {"scratch_01": (-170, 50), "scratch_02": (60, 90), "red_01": (220, -40), "red_02": (-40, 120),
         "saizi": (-40, 128), "injection": (-230, -30), "ECG_Pos": (10, 10)}
MAZE_W, MAZE_H = 900, 560
MAZE_AT = (400, 280)
# Walls of the maze, as (centre x, centre y, width, height) around the maze's centre, in points.
WALLS = [(0, -185, 600, 30), (-285, 15, 30, 370), (-60, 65, 420, 270), (275, 15, 50, 370)]
DARK = (40, 40, 60)
WHITE = (255, 255, 255)


def at(bone):
    return WHALE_AT[0] + BONES[bone][0], WHALE_AT[1] + BONES[bone][1]


def _box(cx, cy, w, h):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


IMAGES = doctor.tray_images("game/P009", (190, 190, 200), "cross") + [
    {"path": "game/P009/sea.png", "size": (341, 192), "fill": (110, 180, 230), "outline": (60, 120, 170)},
    {"path": "game/P009/mouth.png", "size": (50, 30), "fill": (120, 40, 60)},
    {"path": "game/P009/red.png", "size": (60, 40), "fill": (240, 90, 110, 170), "outline": None},
    {"path": "game/P009/plug.png", "size": (30, 30), "fill": (150, 100, 50), "shapes": [("circle", (90, 60, 30))]},
    {"path": "game/P009/target.png", "size": (40, 40), "fill": (255, 255, 255, 70), "outline": None,
     "shapes": [("ring", (250, 250, 120))]},
    {"path": "game/P009/wound.png", "size": (120, 30), "fill": (200, 40, 50), "shapes": [("bars", (120, 0, 0))]},
    {"path": "game/P009/ecgPos.png", "size": (60, 60), "fill": (255, 255, 255, 60), "outline": None,
     "shapes": [("heart", (240, 80, 120))]},
    {"path": "game/P009/crack.png", "size": (120, 36), "fill": (40, 60, 100), "shapes": [("cross", (20, 30, 50))]},
    {"path": "game/P009/patch.png", "size": (40, 36), "fill": (240, 240, 150)},
    {"path": "game/P009/mazeBg.png", "size": (225, 140), "fill": (230, 220, 190), "outline": (120, 100, 70)},
    {"path": "game/P009/corridor.png", "size": (600, 400), "fill": (250, 240, 210), "outline": None},
    {"path": "game/P009/wall.png", "size": (10, 10), "fill": (110, 80, 60), "outline": None},
    {"path": "game/P009/plugBig.png", "size": (40, 40), "fill": (150, 100, 50), "shapes": [("circle", (90, 60, 30))]},
    {"path": "game/P009/exit.png", "size": (100, 40), "fill": (90, 190, 100), "shapes": [("arrow_up", WHITE)]},
    {"path": "game/P009/hint.png", "size": (60, 60), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("ring", (250, 200, 40))]},
    {"path": "game/P009/forceps.png", "size": (120, 120), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("cross", (170, 170, 190))]},
    {"path": "game/P009/forceps_01.png", "size": (120, 120), "fill": (0, 0, 0, 0), "outline": None,
     "shapes": [("plus", (120, 120, 150))]},
    {"path": "game/P009/grip.png", "size": (12, 12), "fill": (250, 200, 40)},
]

SKELETONS = [
    {
        "path": WHALE,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}]
        + [{"name": name, "parent": "body", "x": x, "y": y} for name, (x, y) in BONES.items()],
        "slots": [{"name": "tail", "bone": "body", "attachment": "tail"},
                  {"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "eye", "bone": "body", "attachment": "eye"}],
        "regions": {
            "body": {"size": (520, 220), "fill": (70, 120, 190), "outline": DARK},
            "tail": {"size": (140, 120), "fill": (70, 120, 190), "outline": None, "shapes": [("triangle_left", DARK)]},
            "eye": {"size": (34, 34), "fill": (0, 0, 0, 0), "outline": None, "shapes": [("circle", WHITE)]},
        },
        "skins": {"default": {"tail": {"tail": {"x": -310, "y": 20}}, "body": {"body": {}},
                              "eye": {"eye": {"x": 170, "y": 30}}}},
        "animations": {
            "aniIdle": {"bones": {"body": {"translate": [(0, 0, 0), (1.0, 0, 6), (2.0, 0, 0)]}}},
            "aniYao": {"bones": {"body": {"rotate": [(0, 0), (0.25, 6), (0.5, -6), (0.75, 4), (1.0, 0)]}}},
            "aniXiao": {"bones": {"body": {"scale": [(0, 1, 1), (0.4, 1.08, 1.08), (0.75, 1, 1), (1.1, 1.08, 1.08),
                                                     (1.5, 1, 1)]}}},
        },
    },
]


def _crack(name, bone):
    x, y = at(bone)
    return {"type": "ImageView", "name": name, "x": x, "y": y, "z": 4, "image": "game/P009/crack.png",
            "children": [{"type": "ImageView", "name": "%s_patch_%d" % (name, i + 1), "x": -40 + 40 * i, "y": 0,
                          "opacity": 0, "image": "game/P009/patch.png"} for i in range(3)]}


LAYOUTS = [
    {
        "file": "game/json/P009.json",
        "root": {"type": "Panel", "name": "root", "size": (W, H), "children": [
            {"type": "ImageView", "name": "bg", "x": W / 2, "y": H / 2, "scale": 4, "image": "game/P009/sea.png"},
            {"type": "HXSpineView", "name": "whale", "x": WHALE_AT[0], "y": WHALE_AT[1], "z": 2, "size": (560, 280),
             "skeleton": WHALE, "animation": "aniIdle", "loop": True},
            {"type": "ImageView", "name": "mouse", "x": WHALE_AT[0] + 250, "y": WHALE_AT[1] - 40, "z": 3,
             "image": "game/P009/mouth.png"},
            {"type": "ImageView", "name": "red_01", "x": at("red_01")[0], "y": at("red_01")[1], "z": 3,
             "image": "game/P009/red.png"},
            {"type": "ImageView", "name": "red_02", "x": at("red_02")[0], "y": at("red_02")[1], "z": 3,
             "image": "game/P009/red.png"},
            {"type": "ImageView", "name": "plug", "x": at("saizi")[0], "y": at("saizi")[1], "z": 4,
             "image": "game/P009/plug.png"},
            {"type": "ImageView", "name": "injectionPos", "x": at("injection")[0], "y": at("injection")[1], "z": 3,
             "image": "game/P009/target.png"},
            {"type": "ImageView", "name": "wound", "x": 700, "y": 370, "z": 3, "image": "game/P009/wound.png"},
            {"type": "ImageView", "name": "ECGPos", "x": 560, "y": 470, "z": 3, "image": "game/P009/ecgPos.png"},
            _crack("crack_01", "scratch_01"),
            _crack("crack_02", "scratch_02"),
            {"type": "ImageView", "name": "finger", "x": 385, "y": 300, "z": 30, "visible": False,
             "image": "game/doctor/finger.png"},
        ] + doctor.tray("game/P009")},
    },
    {
        "file": "game/json/P009_StoryDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (640, 420), "children": [
            {"type": "ImageView", "name": "bg", "x": 320, "y": 210, "scale": 4,
             "image": "game/miniGameDialog/bg.png"},
            {"type": "Label", "name": "story", "x": 320, "y": 230, "z": 1, "text": "The whale is ill. Use every tool!",
             "font": FONT, "fontSize": 34, "colour": (40, 60, 100)},
            {"type": "Button", "name": "btnClose", "x": 594, "y": 374, "z": 2,
             "image": "game/miniGameDialog/close.png"},
        ]},
    },
    {
        "file": "game/json/P009MazeDialog.json",
        "root": {"type": "Panel", "name": "root", "size": (MAZE_W, MAZE_H), "children": [
            {"type": "ImageView", "name": "bg", "x": MAZE_W / 2, "y": MAZE_H / 2, "scale": 4,
             "image": "game/P009/mazeBg.png"},
            {"type": "ImageView", "name": "maze", "x": MAZE_AT[0], "y": MAZE_AT[1], "z": 1,
             "image": "game/P009/corridor.png",
             "children": [{"type": "ImageView", "name": "wall_%d" % (i + 1), "x": cx, "y": cy,
                           "scale": (w / 10, h / 10), "image": "game/P009/wall.png"}
                          for i, (cx, cy, w, h) in enumerate(WALLS)]},
            {"type": "ImageView", "name": "Exit", "x": MAZE_AT[0] + 200, "y": MAZE_AT[1] + 220, "z": 2,
             "image": "game/P009/exit.png"},
            {"type": "ImageView", "name": "plug", "x": MAZE_AT[0] - 220, "y": MAZE_AT[1] - 120, "z": 3,
             "image": "game/P009/plugBig.png"},
            {"type": "ImageView", "name": "tip", "x": MAZE_AT[0] - 220, "y": MAZE_AT[1] - 120, "z": 4,
             "visible": False, "image": "game/P009/hint.png"},
            {"type": "ImageView", "name": "forceps", "x": 800, "y": 150, "z": 5, "image": "game/P009/forceps.png",
             "children": [{"type": "ImageView", "name": "grip", "tag": 100, "x": -40, "y": -30,
                           "image": "game/P009/grip.png"}]},
        ]},
    },
]

BODIES = [
    {"path": "game/P009/P009Maze.plist", "ptm_ratio": 32, "bodies": {
        "maze": {"anchor": (0.5, 0.5), "fixtures": [
            {"type": "POLYGON", "polygons": [_box(*wall) for wall in WALLS], "friction": 0.2, "density": 1.0}]},
        "plug": {"anchor": (0.5, 0.5), "fixtures": [
            {"type": "POLYGON", "polygons": [_box(0, 0, 40, 40)], "friction": 0.3, "density": 1.0}]},
    }},
]

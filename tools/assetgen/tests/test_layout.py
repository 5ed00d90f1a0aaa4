"""Version-1 layouts: the options the reader takes, key frames, action tags and refused tables."""

import json
import unittest

from writers import layout
from writers.pack import Pack

FONT = "fonts/f.ttf"

# The options the layout reader takes from each kind of node, with the JSON types it accepts.
NUMBER = (int, float)
COMMON = {"name": str, "x": NUMBER, "y": NUMBER, "ZOrder": int, "tag": int, "scaleX": NUMBER,
          "scaleY": NUMBER, "anchorPointX": NUMBER, "anchorPointY": NUMBER, "rotation": NUMBER,
          "visible": bool, "ignoreSize": bool}
COLOUR = {"colorR": int, "colorG": int, "colorB": int, "opacity": int}
BY_TYPE = {
    "Panel": {"width": NUMBER, "height": NUMBER, "clipAble": bool},
    "ImageView": dict(COLOUR, fileNameData=dict, flipX=bool, flipY=bool),
    "Button": dict(COLOUR, normalData=dict, pressedData=dict, disabledData=dict, flipX=bool, flipY=bool),
    "Label": dict(COLOUR, text=str, fontName=str, fontSize=NUMBER, areaWidth=NUMBER, areaHeight=NUMBER,
                  hAlignment=int, vAlignment=int),
    "HXSpineView": {"customProperty": str},
    "ListView": {"direction": int, "width": NUMBER, "height": NUMBER, "editorClipAble": bool},
}
FRAME = {"frameid": int, "positionx": NUMBER, "positiony": NUMBER, "rotation": NUMBER, "scalex": NUMBER,
         "scaley": NUMBER, "opacity": int, "tweenType": int}


def sample():
    return {
        "file": "game/json/sample.json",
        "root": {"type": "Panel", "name": "root", "size": (1363, 768), "children": [
            {"type": "ImageView", "name": "bg", "x": 681.5, "y": 384, "scale": (2, 3),
             "image": "game/bg.png"},
            {"type": "Button", "name": "start", "x": 100, "y": 50, "visible": False,
             "image": "game/start.png", "pressed": "game/start_s.png", "text": "Go", "font": FONT},
            {"type": "Label", "name": "count", "text": "0", "font": FONT, "fontSize": 30, "area": (200, 40)},
            {"type": "HXSpineView", "name": "ani", "size": (400, 200), "skeleton": "game/skeleton/t/t",
             "animation": "aniIdle", "loop": True},
            {"type": "Panel", "name": "box", "x": 10, "y": 20, "size": (200, 100), "children": [
                {"type": "ImageView", "name": "friend", "x": 100, "y": 50, "tag": 1, "rotation": 15,
                 "opacity": 200, "image": "game/friend.png"}]},
            {"type": "ListView", "name": "list", "direction": 1, "size": (200, 600), "clip": True,
             "children": []},
        ]},
        "animations": [
            {"name": "aniA", "loop": True, "nodes": [
                {"name": "friend", "frames": [{"frame": 0}, {"frame": 10, "y": 80, "scale": 1.5, "tween": 2},
                                              {"frame": 20, "rotation": 90}]},
                {"name": "bg", "frames": [{"frame": 5, "opacity": 0}]}]},
            {"name": "aniB", "unittime": 0.05,
             "nodes": [{"name": "friend", "frames": [{"frame": 4, "x": 0}]}]},
        ],
    }


def walk(widget):
    yield widget
    for child in widget["children"]:
        yield from walk(child)


class LayoutTest(unittest.TestCase):
    def setUp(self):
        self.document, self.references = layout.build(sample())
        self.nodes = {w["options"]["name"]: w for w in walk(self.document["widgetTree"])}

    def assert_types(self, values, expected, what):
        for key, kind in expected.items():
            self.assertIn(key, values, "%s lacks %s" % (what, key))
            # A JSON true must stay a boolean: the reader takes 1 as false.
            if kind is bool or kind is int:
                self.assertIs(type(values[key]), kind, "%s %s" % (what, key))
            else:
                self.assertIsInstance(values[key], kind, "%s %s" % (what, key))

    def test_every_node_carries_the_options_the_reader_reads(self):
        self.assertEqual((self.document["textures"], self.document["texturesPng"]), ([], []))
        for widget in walk(self.document["widgetTree"]):
            with self.subTest(node=widget["options"]["name"]):
                self.assertEqual(set(widget), {"classname", "options", "children"})
                self.assert_types(widget["options"], COMMON, widget["options"]["name"])
                self.assert_types(widget["options"], BY_TYPE[widget["classname"]], widget["options"]["name"])

    def test_type_specific_values(self):
        panel, box, bg = (self.nodes[n]["options"] for n in ("root", "box", "bg"))
        self.assertEqual((panel["anchorPointX"], panel["anchorPointY"], box["anchorPointX"]), (0, 0, 0))
        self.assertEqual((bg["anchorPointX"], bg["scaleX"], bg["scaleY"]), (0.5, 2, 3))
        self.assertEqual(bg["fileNameData"], {"path": "game/bg.png"})
        start = self.nodes["start"]["options"]
        self.assertIs(start["visible"], False)
        self.assertEqual([start[k]["path"] for k in ("normalData", "pressedData", "disabledData")],
                         ["game/start.png", "game/start_s.png", ""])
        self.assertEqual((start["text"], start["fontName"]), ("Go", FONT))
        ani = self.nodes["ani"]["options"]
        self.assertEqual((ani["ignoreSize"], ani["width"], ani["height"]), (False, 400, 200))
        self.assertEqual(json.loads(ani["customProperty"]),
                         {"JsonFile": "game/skeleton/t/t.json", "AtlasFile": "game/skeleton/t/t.atlas",
                          "Animation": "aniIdle", "AniLoop": True})
        self.assertIs(self.nodes["bg"]["options"]["ignoreSize"], True)
        self.assertEqual(self.nodes["list"]["options"]["editorClipAble"], True)

    def test_references_name_every_file_once(self):
        self.assertEqual(self.references, ["game/bg.png", "game/start.png", "game/start_s.png", FONT,
                                           "game/skeleton/t/t.json", "game/skeleton/t/t.atlas",
                                           "game/friend.png"])

    def test_key_frames_are_complete_and_carry_values_forward(self):
        animations = {a["name"]: a for a in self.document["animation"]["actionlist"]}
        self.assertEqual((animations["aniA"]["loop"], animations["aniA"]["unittime"]), (True, 0.1))
        self.assertEqual((animations["aniB"]["loop"], animations["aniB"]["unittime"]), (False, 0.05))
        friend = animations["aniA"]["actionnodelist"][0]
        frames = friend["actionframelist"]
        for frame in frames:
            self.assert_types(frame, FRAME, "frame")
        # Frame 0 repeats the node's own values; later frames change only what they name.
        keys = ("frameid", "positionx", "positiony", "rotation", "scalex", "opacity", "tweenType")
        self.assertEqual([tuple(f[k] for k in keys) for f in frames],
                         [(0, 100, 50, 15, 1, 200, 0), (10, 100, 80, 15, 1.5, 200, 2),
                          (20, 100, 80, 90, 1.5, 200, 0)])

    def test_each_animated_node_has_one_action_tag_shared_by_all_animations(self):
        tags = {}
        for animation in self.document["animation"]["actionlist"]:
            for entry in animation["actionnodelist"]:
                tags.setdefault(entry["name"], set()).add(entry["ActionTag"])
        self.assertEqual({name: len(t) for name, t in tags.items()}, {"friend": 1, "bg": 1})
        self.assertNotEqual(tags["friend"], tags["bg"])
        self.assertFalse(set.union(*tags.values()) & layout.KIT_ACTION_TAGS)

    def test_bad_tables_are_refused_with_the_node_named(self):
        def broken(change):
            spec = sample()
            change(spec)
            return spec

        cases = {
            "unknown type": lambda s: s["root"]["children"].append({"type": "Sprite", "name": "x"}),
            "unknown key": lambda s: s["root"]["children"][0].update(colour2=(1, 2, 3)),
            "image view without image": lambda s: s["root"]["children"][0].pop("image"),
            "label without font": lambda s: s["root"]["children"][2].pop("font"),
            "title without font": lambda s: s["root"]["children"][1].pop("font"),
            "panel without size": lambda s: s["root"]["children"][4].pop("size"),
            "root not a panel": lambda s: s.update(root={"type": "ImageView", "name": "r", "image": "a.png"}),
            "animation of a missing node": lambda s: s["animations"][0]["nodes"][0].update(name="nobody"),
            "frames going back":
                lambda s: s["animations"][1]["nodes"][0].update(frames=[{"frame": 4}, {"frame": 4}]),
            "no key frames": lambda s: s["animations"][1]["nodes"][0].update(frames=[]),
        }
        for what, change in cases.items():
            with self.subTest(what):
                with self.assertRaises(layout.LayoutError):
                    layout.build(broken(change))

    def test_write_adds_the_file_and_its_references_to_the_pack(self):
        pack = Pack()
        layout.write(pack, sample(), "test")
        self.assertEqual(json.loads(pack.get("game/json/sample.json")), self.document)
        self.assertIn("game/json/sample.json: names game/friend.png, which no table produces",
                      pack.missing_references())


if __name__ == "__main__":
    unittest.main()

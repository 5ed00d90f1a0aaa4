"""Skeleton JSON, atlas text and page: the format written and the tables refused."""

import copy
import json
import unittest

from tests import pngread
from writers import atlas_page, skeleton
from writers.pack import Pack

BASE = "game/skeleton/t/t"


def sample():
    return {
        "path": BASE,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 50, "rotation": 90, "length": 40},
                  {"name": "arm", "parent": "body", "x": 20}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "arm", "bone": "arm"},
                  {"name": "box", "bone": "body", "attachment": "box"}],
        "regions": {"body": {"size": (40, 60), "fill": (200, 0, 0)},
                    "arm": {"size": (30, 10), "fill": (0, 200, 0)},
                    "body_red": {"size": (40, 60), "fill": (250, 0, 0)}},
        "skins": {
            "default": {"body": {"body": {"x": 5}}, "arm": {"arm": {}},
                        "box": {"box": {"type": "boundingbox", "vertices": [(0, 0), (10, 0), (10, 10)]}}},
            "red": {"body": {"body": {"region": "body_red"}}},
        },
        "events": {"hit": {"int": 3, "string": "x"}},
        "animations": {
            "aniOnce": {"bones": {"body": {"rotate": [(0, 0), (0.5, 30)]}},
                        "slots": {"arm": {"attachment": [(0, "arm"), (0.4, None)]}},
                        "events": [(0.25, "hit", {"string": "y"})]},
            "aniIdle": {"bones": {"arm": {"translate": [(0, 0, 0), (1.0, 5, 5)],
                                          "scale": [(0, 1, 1), (1.0, 2, 2)]}},
                        "slots": {"body": {"color": [(0, "ffffffff"), (0.8, "ff0000ff")]}}},
        },
    }


class SkeletonTest(unittest.TestCase):
    def setUp(self):
        self.pack = Pack()
        skeleton.write(self.pack, sample(), "test")
        self.doc = json.loads(self.pack.get(BASE + ".json"))

    def test_files_beside_each_other(self):
        self.assertEqual(self.pack.paths(), [BASE + ".atlas", BASE + ".json", BASE + ".png"])

    def test_header_bones_and_slots(self):
        header = self.doc["skeleton"]
        self.assertEqual(header["spine"], "3.8.99")
        self.assertGreater(header["width"], 0)
        self.assertEqual([b["name"] for b in self.doc["bones"]], ["root", "body", "arm"])
        self.assertNotIn("parent", self.doc["bones"][0])
        self.assertEqual(self.doc["bones"][2]["parent"], "body")
        self.assertEqual({s["name"]: s.get("attachment") for s in self.doc["slots"]},
                         {"body": "body", "arm": None, "box": "box"})

    def test_skins_are_a_list_with_the_default_first(self):
        skins = self.doc["skins"]
        self.assertEqual([s["name"] for s in skins], ["default", "red"])
        body = skins[0]["attachments"]["body"]["body"]
        self.assertEqual((body["x"], body["width"], body["height"]), (5, 40, 60))
        self.assertNotIn("path", body)
        self.assertEqual(skins[1]["attachments"]["body"]["body"]["path"], "body_red")
        box = skins[0]["attachments"]["box"]["box"]
        self.assertEqual((box["type"], box["vertexCount"], box["vertices"]),
                         ("boundingbox", 3, [0, 0, 10, 0, 10, 10]))

    def test_animations_write_every_key_in_full(self):
        once = self.doc["animations"]["aniOnce"]
        self.assertEqual(once["bones"]["body"]["rotate"],
                         [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}])
        self.assertEqual(once["slots"]["arm"]["attachment"],
                         [{"time": 0, "name": "arm"}, {"time": 0.4, "name": None}])
        self.assertEqual(once["events"], [{"time": 0.25, "name": "hit", "int": 3, "float": 0, "string": "y"}])
        idle = self.doc["animations"]["aniIdle"]
        self.assertEqual(idle["bones"]["arm"]["scale"][1], {"time": 1.0, "x": 2, "y": 2})
        self.assertEqual(idle["slots"]["body"]["color"][1], {"time": 0.8, "color": "ff0000ff"})
        self.assertEqual(self.doc["events"], {"hit": {"int": 3, "float": 0, "string": "x"}})

    def test_atlas_regions_match_the_page(self):
        text = self.pack.get(BASE + ".atlas").decode("ascii")
        lines = text.split("\n")
        # The preloader takes only a line after an empty one as a page name.
        self.assertEqual(lines[:3], ["", "t.png", "size: %s" % lines[2].split(": ")[1]])
        width, height, pixels = pngread.decode(self.pack.get(BASE + ".png"))
        self.assertEqual(lines[2], "size: %d,%d" % (width, height))
        regions = {}
        for i, line in enumerate(lines):
            if line.startswith("  xy: "):
                x, y = map(int, line[6:].split(", "))
                w, h = map(int, lines[i + 1][8:].split(", "))
                regions[lines[i - 2]] = (x, y, w, h, lines[i - 1] == "  rotate: true")
        self.assertEqual(set(regions), {"body", "arm", "body_red"})
        # Tall pictures are stored turned, as the editor's packer does; wide ones are not.
        self.assertEqual({n: r[4] for n, r in regions.items()}, {"body": True, "body_red": True, "arm": False})
        cells = set()
        for name, (x, y, w, h, rotated) in regions.items():
            fw, fh = (h, w) if rotated else (w, h)
            self.assertLessEqual((x + fw, y + fh), (width, height))
            area = {(cx, cy) for cx in range(x, x + fw) for cy in range(y, y + fh)}
            self.assertFalse(cells & area, "%s overlaps another region" % name)
            cells |= area
        x, y, w, h, _ = regions["arm"]
        self.assertEqual(pixels[y + h // 2][x + w // 2], (0, 200, 0, 255))
        x, y, w, h, _ = regions["body"]
        self.assertEqual(pixels[y + w // 2][x + h // 2], (200, 0, 0, 255))

    def test_turned_pictures_keep_their_right_edge_on_top(self):
        # A 2×1 picture, red then blue, stored turned: one column, blue above red.
        red, blue = bytes((255, 0, 0, 255)), bytes((0, 0, 255, 255))
        self.assertEqual(atlas_page.turned(2, 1, [red + blue]), [blue, red])
        # 2×3: displayed pixel (i, j) goes to stored (j, w - 1 - i).
        rows = [bytes([10 * j + i] * 4) for j in range(3) for i in range(2)]
        picture = [rows[0] + rows[1], rows[2] + rows[3], rows[4] + rows[5]]
        stored = atlas_page.turned(2, 3, picture)
        for j in range(3):
            for i in range(2):
                self.assertEqual(stored[2 - 1 - i][4 * j], 10 * j + i)

    def test_constraints_paths_and_masks(self):
        spec = sample()
        spec["slots"] += [{"name": "rope", "bone": "body", "attachment": "rope"},
                          {"name": "mask", "bone": "body", "attachment": "mask"}]
        spec["skins"]["default"].update(
            rope={"rope": {"type": "path", "vertices": [(0, 0), (0, 0), (5, 0), (25, 0), (30, 0), (30, 0)]}},
            mask={"mask": {"type": "clipping", "end": "arm", "vertices": [(0, 0), (10, 0), (0, 10)]}})
        spec["ik"] = [{"name": "reach", "bones": ["arm"], "target": "body", "mix": 0.5}]
        spec["paths"] = [{"name": "follow", "bones": ["arm"], "target": "rope", "rotateMode": "chain"}]
        pack = Pack()
        skeleton.write(pack, spec, "test")
        doc = json.loads(pack.get(BASE + ".json"))
        self.assertEqual(doc["ik"], [{"name": "reach", "bones": ["arm"], "target": "body", "mix": 0.5, "order": 0}])
        self.assertEqual(doc["path"][0]["order"], 1)
        attachments = doc["skins"][0]["attachments"]
        rope = attachments["rope"]["rope"]
        self.assertEqual((rope["type"], rope["vertexCount"], rope["closed"], rope["lengths"]),
                         ("path", 6, False, [30, 60]))
        mask = attachments["mask"]["mask"]
        self.assertEqual((mask["type"], mask["end"], mask["vertices"]), ("clipping", "arm", [0, 0, 10, 0, 0, 10]))
        for what, change in {"IK on a missing bone": lambda s: s["ik"][0].update(bones=["leg"]),
                             "path on a missing slot": lambda s: s["paths"][0].update(target="nowhere"),
                             "mask ending nowhere":
                                 lambda s: s["skins"]["default"]["mask"]["mask"].update(end="nowhere")}.items():
            with self.subTest(what):
                broken = copy.deepcopy(spec)
                change(broken)
                with self.assertRaises(skeleton.SkeletonError):
                    skeleton.write(Pack(), broken, "test")

    def test_bad_tables_are_refused(self):
        def broken(change):
            spec = copy.deepcopy(sample())
            change(spec)
            return spec

        cases = {
            "parent after child": lambda s: s["bones"].insert(1, {"name": "x", "parent": "late"}),
            "slot on a missing bone": lambda s: s["slots"].append({"name": "s", "bone": "nobody"}),
            "setup attachment not in the default skin": lambda s: s["slots"][1].update(attachment="hand"),
            "region missing": lambda s: s["skins"]["red"]["body"]["body"].update(region="blue"),
            "no default skin": lambda s: s["skins"].pop("default"),
            "undeclared event": lambda s: s["animations"]["aniOnce"]["events"].append((0.3, "miss")),
            "animation of a missing bone":
                lambda s: s["animations"]["aniIdle"]["bones"].update(leg={"rotate": [(0, 1)]}),
            "keys going back":
                lambda s: s["animations"]["aniOnce"]["bones"]["body"].update(rotate=[(1, 0), (0.5, 1)]),
            "an animation of no length":
                lambda s: s["animations"].update(aniZero={"bones": {"arm": {"rotate": [(0, 5)]}}}),
            "unknown bone key": lambda s: s["bones"][1].update(shear=3),
        }
        for what, change in cases.items():
            with self.subTest(what):
                with self.assertRaises(skeleton.SkeletonError):
                    skeleton.write(Pack(), broken(change), "test")


if __name__ == "__main__":
    unittest.main()

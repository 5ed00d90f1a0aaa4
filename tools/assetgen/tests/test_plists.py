"""Sprite sheets, particle systems and physics bodies as property lists."""

import plistlib
import re
import unittest

from tests import pngread
from writers import particle, physics, sheet
from writers.pack import Pack

GEOMETRY = re.compile(r"^\{\{(-?[\d.]+),(-?[\d.]+)\},\{(-?[\d.]+),(-?[\d.]+)\}\}$")


def numbers(text):
    return tuple(float(n) for n in re.findall(r"-?[\d.]+", text))


class SheetTest(unittest.TestCase):
    def test_frames_address_their_pictures_on_the_page(self):
        pack = Pack()
        frames = {"a_001.png": {"size": (30, 20), "fill": (250, 0, 0)},
                  "a_002.png": {"size": (16, 40), "fill": (0, 0, 250)}}
        sheet.write(pack, {"path": "game/P005/a", "frames": frames}, "test")
        doc = plistlib.loads(pack.get("game/P005/a.plist"))
        width, height, pixels = pngread.decode(pack.get("game/P005/a.png"))
        self.assertEqual(doc["metadata"]["format"], 2)
        self.assertEqual(doc["metadata"]["textureFileName"], "a.png")
        self.assertEqual(numbers(doc["metadata"]["size"]), (width, height))
        self.assertEqual(set(doc["frames"]), set(frames))
        for name, frame in doc["frames"].items():
            with self.subTest(frame=name):
                self.assertEqual(set(frame), {"frame", "offset", "rotated", "sourceColorRect", "sourceSize"})
                self.assertRegex(frame["frame"], GEOMETRY)
                x, y, w, h = numbers(frame["frame"])
                self.assertEqual((w, h), frames[name]["size"])
                self.assertEqual(numbers(frame["sourceSize"]), (w, h))
                self.assertEqual(numbers(frame["sourceColorRect"]), (0, 0, w, h))
                self.assertEqual(numbers(frame["offset"]), (0, 0))
                self.assertIs(frame["rotated"], False)
                self.assertEqual(pixels[int(y + h / 2)][int(x + w / 2)][:3], frames[name]["fill"])


class ParticleTest(unittest.TestCase):
    def test_defaults_overrides_and_texture(self):
        pack = Pack()
        spec = {"path": "particles/boom.plist", "texture": {"size": (16, 16), "fill": (255, 255, 255)},
                "values": {"maxParticles": 12, "duration": -1.0}}
        particle.write(pack, spec, "test")
        doc = plistlib.loads(pack.get("particles/boom.plist"))
        self.assertEqual(set(doc), set(particle.DEFAULTS) | {"textureFileName"})
        self.assertEqual((doc["maxParticles"], doc["duration"], doc["textureFileName"]),
                         (12, -1.0, "boom.png"))
        self.assertEqual(pngread.decode(pack.get("particles/boom.png"))[:2], (16, 16))

    def test_unknown_keys_and_paths_are_refused(self):
        for spec in ({"path": "p.plist", "texture": {"size": (4, 4)}, "values": {"maxParticle": 1}},
                     {"path": "p.json", "texture": {"size": (4, 4)}}):
            with self.subTest(spec=spec["path"]):
                with self.assertRaises(particle.ParticleError):
                    particle.write(Pack(), spec, "test")


class PhysicsTest(unittest.TestCase):
    SPEC = {"path": "game/P009/bodies.plist", "ptm_ratio": 32, "bodies": {
        "wall": {"anchor": (0.5, 0.25), "fixtures": [
            {"type": "POLYGON", "polygons": [[(0, 0), (64, 0), (64, 32)], [(0, 0), (64, 32), (0, 32.5)]],
             "friction": 0.5, "category": 2, "mask": 4, "callback": 7}]},
        "ball": {"fixtures": [{"type": "CIRCLE", "radius": 64, "position": (32, 0), "sensor": True}]}}}

    def test_the_loader_format(self):
        pack = Pack()
        physics.write(pack, self.SPEC, "test")
        doc = plistlib.loads(pack.get("game/P009/bodies.plist"))
        self.assertEqual(doc["metadata"], {"format": 1, "ptm_ratio": 32.0})
        wall, ball = doc["bodies"]["wall"], doc["bodies"]["ball"]
        self.assertEqual(wall["anchorpoint"], "{0.5,0.25}")
        fixture = wall["fixtures"][0]
        expected = {"filter_categoryBits": 2, "filter_maskBits": 4, "filter_groupIndex": 0, "friction": 0.5,
                    "isSensor": False, "userdataCbValue": 7, "fixture_type": "POLYGON"}
        self.assertEqual({k: fixture[k] for k in expected}, expected)
        self.assertEqual(fixture["polygons"][1], ["{0,0}", "{64,32}", "{0,32.5}"])
        self.assertEqual(ball["anchorpoint"], "{0.5,0.5}")
        self.assertEqual(ball["fixtures"][0]["circle"], {"radius": 64.0, "position": "{32,0}"})
        circle = ball["fixtures"][0]
        self.assertEqual((circle["userdataCbValue"], circle["isSensor"]), ("", True))

    def test_bad_fixtures_are_refused(self):
        for fixture in ({"type": "EDGE"}, {"type": "POLYGON", "polygons": [[(0, 0), (1, 1)]]},
                        {"type": "POLYGON", "polygons": []}):
            with self.subTest(fixture=fixture):
                spec = {"path": "b.plist", "bodies": {"b": {"fixtures": [fixture]}}}
                with self.assertRaises(physics.PhysicsError):
                    physics.write(Pack(), spec, "test")


if __name__ == "__main__":
    unittest.main()

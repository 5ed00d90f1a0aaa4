"""The game's registries: reading the dump, and what the code needs that the tables do not make."""

import json
import os
import tempfile
import types
import unittest
from unittest import mock

import needs
from writers.pack import Pack

EMPTY = {key: [] for key in needs.KEYS}


class LoadTest(unittest.TestCase):
    def test_a_missing_damaged_or_incomplete_dump_is_refused_by_name(self):
        with tempfile.TemporaryDirectory() as folder:
            damaged, partial = os.path.join(folder, "damaged.json"), os.path.join(folder, "partial.json")
            with open(damaged, "w") as f:
                f.write("{")
            with open(partial, "w") as f:
                json.dump({"files": []}, f)
            for path, message in ((os.path.join(folder, "none.json"), "none.json"), (damaged, "damaged.json"),
                                  (partial, "no nodes, animations")):
                with self.subTest(path=path), mock.patch.object(needs, "_dump", None):
                    with self.assertRaisesRegex(needs.NeedsError, message):
                        needs.load(path)
            with mock.patch.dict(os.environ, {needs.ENVIRONMENT: ""}), mock.patch.object(needs, "_dump", None):
                with self.assertRaisesRegex(needs.NeedsError, "--list-needs"):
                    needs.load()

    def test_the_build_gives_the_whole_sound_table(self):
        self.assertEqual(len(needs.sound_table()), 211)


class UnmetTest(unittest.TestCase):
    TABLES = {"scene": types.SimpleNamespace(
        LAYOUTS=[{"file": "l.json", "root": {"name": "root", "children": [
            {"name": "hero", "skeleton": "s/hero"}, {"name": "go"}]}, "animations": [{"name": "intro"}]}],
        SKELETONS=[{"path": "s/hero", "animations": {"walk": {}}, "skins": {"red": {}},
                    "bones": [{"name": "root"}], "slots": [{"name": "box"}]}])}

    def unmet(self, dump):
        pack = Pack()
        for path in ("l.json", "s/hero.json", "s/hero.atlas"):
            pack.add(path, b"", "t")
        with mock.patch.object(needs, "_dump", dict(EMPTY, **dump)):
            return needs.unmet(pack, self.TABLES)

    def test_what_the_tables_make_is_met(self):
        self.assertEqual(self.unmet({
            "files": [{"file": "l.json", "kind": "layout"}, {"file": "s/hero.json", "kind": "skeleton"}],
            "nodes": [{"layout": "l.json", "node": "go", "kind": "button"}],
            "animations": [{"of": "layout", "file": "l.json", "name": "intro", "node": ""},
                           {"of": "layout skeleton", "file": "l.json", "name": "walk", "node": "hero"},
                           {"of": "skeleton", "file": "s/hero", "name": "walk", "node": ""}],
            "skins": [{"file": "s/hero", "name": "red"}],
            "bones": [{"file": "s/hero", "name": "root"}], "slots": [{"file": "s/hero", "name": "box"}]}), [])

    def test_each_unmet_need_is_one_line_naming_the_table(self):
        cases = [
            ({"files": [{"file": "p.png", "kind": "image"}]}, "p.png: the code opens it (image), but no table makes it"),
            ({"nodes": [{"layout": "l.json", "node": "stop", "kind": "button"}]},
             "l.json: the code looks up the button 'stop', which the table of scene lacks"),
            ({"animations": [{"of": "layout", "file": "l.json", "name": "outro", "node": ""}]},
             "l.json: the code plays the animation 'outro'"),
            ({"animations": [{"of": "layout skeleton", "file": "l.json", "name": "run", "node": "hero"}]},
             "l.json: the code plays 'run' on the skeleton of 'hero'"),
            ({"animations": [{"of": "skeleton", "file": "s/hero", "name": "run", "node": ""}]},
             "s/hero: the code plays the animation 'run'"),
            ({"skins": [{"file": "s/hero", "name": "blue"}]}, "s/hero: the code wears the skin 'blue'"),
            ({"bones": [{"file": "s/hero", "name": "hand"}]}, "s/hero: the code finds the bone 'hand'"),
            ({"slots": [{"file": "s/hero", "name": "cape"}]}, "s/hero: the code finds the slot 'cape'"),
        ]
        for dump, line in cases:
            with self.subTest(line=line):
                lines = self.unmet(dump)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(line), lines)


if __name__ == "__main__":
    unittest.main()

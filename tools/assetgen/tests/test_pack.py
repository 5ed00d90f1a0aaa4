"""The pack: clashes, missing references, rewriting a folder, and whole-run determinism."""

import contextlib
import io
import os
import tempfile
import types
import unittest
from unittest import mock

import assetgen
from writers.pack import MANIFEST, Pack, PackError


def tree(folder):
    out = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, folder)] = f.read()
    return out


class PackTest(unittest.TestCase):
    def test_same_path_twice(self):
        pack = Pack()
        pack.add("a/b.png", b"1", "first")
        pack.add("a/b.png", b"1", "second")  # the same bytes from two tables is fine
        with self.assertRaisesRegex(PackError, "first and third"):
            pack.add("a/b.png", b"2", "third")

    def test_unclean_paths_are_refused(self):
        for path in ("", "/abs.png", "a//b.png", "a/../b.png", "./a.png", "a\\b.png"):
            with self.subTest(path=path):
                with self.assertRaises(PackError):
                    Pack().add(path, b"", "t")

    def test_missing_references(self):
        pack = Pack()
        pack.add("a.json", b"{}", "t")
        pack.add("b.png", b"", "t")
        pack.refer("b.png", "a.json")
        pack.refer("c.png", "a.json")
        self.assertEqual(pack.missing_references(), ["a.json: names c.png, which no table produces"])

    def test_rewrite_removes_only_what_an_earlier_run_wrote(self):
        with tempfile.TemporaryDirectory() as out:
            first = Pack()
            first.add("keep.txt", b"1", "t")
            first.add("old/gone.txt", b"2", "t")
            first.write(out)
            with open(os.path.join(out, "mine.txt"), "w") as f:
                f.write("not the generator's")
            second = Pack()
            second.add("keep.txt", b"3", "t")
            second.write(out)
            files = tree(out)
            self.assertEqual(sorted(files), sorted(["keep.txt", "mine.txt", MANIFEST]))
            self.assertFalse(os.path.exists(os.path.join(out, "old")))
            self.assertEqual(files["keep.txt"], b"3")
            self.assertIn(b"  keep.txt\n", files[MANIFEST])


class GeneratedPackTest(unittest.TestCase):
    def test_two_runs_give_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            cache = os.path.join(folder, "cache")
            outs = [os.path.join(folder, name) for name in ("one", "two")]
            for out in outs:
                self.assertEqual(assetgen.main(["--out", out, "--cache", cache]), 0)
            first, second = tree(outs[0]), tree(outs[1])
            self.assertEqual(sorted(first), sorted(second))
            self.assertEqual([p for p in first if first[p] != second[p]], [])
            # Spot checks that each kind of writer ran (main() has already refused any dangling reference).
            for path in ("game/json/loading.json", "game/skeleton/title/title.atlas", "sound/camera.wav",
                         "sound/background2.mp3", "fonts/DejaVuSans.ttf", "base/none.png"):
                self.assertIn(path, first)

    def test_a_broken_table_fails_the_run_and_writes_nothing(self):
        dangling = types.SimpleNamespace(LAYOUTS=[{"file": "game/json/x.json", "root": {
            "type": "Panel", "name": "root", "size": (10, 10),
            "children": [{"type": "ImageView", "name": "a", "image": "game/none.png"}]}}])
        unknown = types.SimpleNamespace(IMAGES=[{"path": "a.png", "size": (4, 4),
                                                 "shapes": [("star", (0, 0, 0))]}])
        cases = [(dangling, "game/json/x.json: names game/none.png, which no table produces"),
                 (unknown, "unknown shape 'star'")]
        for module, message in cases:
            with self.subTest(message), tempfile.TemporaryDirectory() as folder:
                out = os.path.join(folder, "out")
                errors = io.StringIO()
                with mock.patch.object(assetgen, "load_tables", return_value={"x": module}), \
                        contextlib.redirect_stderr(errors):
                    self.assertEqual(assetgen.main(["--out", out]), 1)
                self.assertIn(message, errors.getvalue())
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()

"""PNG encoding, placeholder pictures and their shapes, checked by decoding the bytes."""

import unittest

from tests import pngread
from writers import png, shapes

RED, WHITE = (200, 30, 30), (255, 255, 255)


class EncodeTest(unittest.TestCase):
    def test_rows_round_trip_through_signature_crc_header_and_zlib(self):
        rows = [b"".join(bytes([x * 40, y * 60, 7, 255 - x]) for x in range(5)) for y in range(3)]
        width, height, pixels = pngread.decode(png.encode(5, 3, rows))
        self.assertEqual((width, height), (5, 3))
        self.assertEqual(pixels[2][4], (160, 120, 7, 251))
        self.assertEqual(pixels[0][0], (0, 0, 7, 255))

    def test_bad_sizes_are_refused(self):
        cases = [(0, 1, [b""]), (2, 1, [b"\0" * 4]), (1, 2, [b"\0" * 4])]
        for width, height, rows in cases:
            with self.subTest(width=width, height=height):
                with self.assertRaises(ValueError):
                    png.encode(width, height, rows)


class PlaceholderTest(unittest.TestCase):
    def decode(self, spec):
        return pngread.decode(png.placeholder(spec))

    def test_two_pixel_outline_around_the_fill(self):
        w, h, px = self.decode({"size": (10, 8), "fill": RED})
        outline = png.darker(png.rgba(RED))
        for x, y in [(0, 0), (1, 1), (9, 7), (8, 4), (4, 1), (4, 6)]:
            self.assertEqual(px[y][x], outline, (x, y))
        for x, y in [(2, 2), (7, 5), (5, 4)]:
            self.assertEqual(px[y][x], (200, 30, 30, 255), (x, y))

    def test_no_outline_and_transparency(self):
        _, _, px = self.decode({"size": (6, 6), "fill": (0, 0, 0, 0), "outline": None})
        self.assertEqual({p for row in px for p in row}, {(0, 0, 0, 0)})

    def test_tiny_pictures_are_all_fill(self):
        # A 2-pixel outline on a 4-pixel picture would leave no fill to see.
        _, _, px = self.decode({"size": (4, 4), "fill": WHITE})
        self.assertEqual({p for row in px for p in row}, {(255, 255, 255, 255)})

    def test_shapes_are_drawn_inside_the_outline_in_order(self):
        spec = {"size": (40, 40), "fill": RED, "shapes": [("circle", (0, 0, 255)), ("square", WHITE)]}
        _, _, px = self.decode(spec)
        self.assertEqual(px[20][20], (255, 255, 255, 255))  # the later shape wins
        self.assertEqual(px[7][20], (0, 0, 255, 255))  # the circle outside the square
        self.assertEqual(px[3][3], (200, 30, 30, 255))  # the fill outside both
        self.assertEqual(px[0][20], png.darker(png.rgba(RED)))


class ShapeTest(unittest.TestCase):
    def test_inside_tests(self):
        # (shape, point inside, point outside): directions are what tell a person which way an arrow points.
        cases = [
            ("circle", (0, 0), (0.9, 0.9)),
            ("ring", (0.75, 0), (0, 0)),
            ("cross", (0.5, 0.5), (0.5, 0)),
            ("plus", (0.5, 0), (0.5, 0.5)),
            ("arrow_right", (0.5, 0.2), (-0.5, 0.4)),
            ("arrow_left", (-0.5, 0.2), (0.5, 0.4)),
            ("arrow_up", (0.2, 0.5), (0.4, -0.5)),
            ("arrow_down", (0.2, -0.5), (0.4, 0.5)),
            ("triangle_right", (-0.3, 0.4), (0.5, 0.4)),
            ("triangle_up", (0.4, -0.3), (0.4, 0.5)),
            ("bars", (0, 0.45), (0, 0.22)),
            ("heart", (-0.35, 0.3), (0, 0.72)),
            ("square", (0.5, -0.5), (0.7, 0)),
            ("hull", (0.85, 0.8), (0.85, -0.8)),
            ("hull_round", (0, 0), (0.9, -0.8)),
            ("hull_bow", (0.9, 0.85), (0.9, -0.85)),
            # The fish's tail is spread on one frame and folded on the other; the eye is a hole.
            ("fish", (-0.9, 0.5), (0.5, 0.12)),
            ("fish_flap", (0.15, 0), (-0.9, 0.5)),
            ("disc", (0.7, 0.7), (0.8, 0.8)),
            # Neighbouring wedges, just below the leftward direction: one drawn, the next one not.
            ("spokes", (-0.5, -0.01), (-0.5, -0.1)),
            # Seven-segment digits: a lit segment, and one a neighbouring digit lights but this one does not.
            ("digit0", (-0.45, 0.5), (0, 0)),
            ("digit1", (0.45, 0.5), (-0.45, 0.5)),
            ("digit2", (-0.45, -0.5), (0.45, -0.5)),
            ("digit3", (0.45, -0.5), (-0.45, -0.5)),
            ("digit4", (0, 0), (0, 0.8)),
            ("digit5", (-0.45, 0.5), (0.45, 0.5)),
            ("digit6", (-0.45, -0.5), (0.45, 0.5)),
            ("digit7", (0, 0.8), (0, 0)),
            ("digit8", (0, 0), (0, 0.4)),
            ("digit9", (0.45, 0.5), (-0.45, -0.5)),
        ]
        self.assertEqual({c[0] for c in cases} | {"triangle_left", "triangle_down"}, set(shapes.NAMES))
        for name, inside, outside in cases:
            with self.subTest(shape=name):
                test = shapes.predicate(name)
                self.assertTrue(test(*inside))
                self.assertFalse(test(*outside))

    def test_unknown_shape_names_the_known_ones(self):
        with self.assertRaisesRegex(ValueError, "circle"):
            shapes.predicate("star")


if __name__ == "__main__":
    unittest.main()

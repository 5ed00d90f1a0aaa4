"""PNG encoding and the flat placeholder pictures of the sample pack.

A placeholder is a flat colour with a 2-pixel outline, optionally with one or more simple shapes drawn on top,
so that a person looking at a screenshot can tell the pictures apart. Only 8-bit RGBA images without
interlacing are written: that is all the engine's decoder needs, and it keeps the encoder a few lines of zlib
and struct.
"""

import struct
import zlib

from writers import shapes

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, rows):
    """Encodes `rows` (one bytes object of width * 4 RGBA bytes per row, top row first) as a PNG file."""
    if width <= 0 or height <= 0:
        raise ValueError("a PNG needs a positive size, not %dx%d" % (width, height))
    if len(rows) != height or any(len(row) != width * 4 for row in rows):
        raise ValueError("rows do not match the size %dx%d" % (width, height))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)  # filter type 0 (none) on every row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")


def darker(colour, factor=0.55):
    """The outline colour that goes with a fill: the same hue, darker, fully opaque."""
    r, g, b = colour[:3]
    return (int(r * factor), int(g * factor), int(b * factor), 255)


def rgba(colour):
    """Accepts (r, g, b) or (r, g, b, a) and answers a 4-tuple."""
    if len(colour) == 3:
        return tuple(colour) + (255,)
    if len(colour) == 4:
        return tuple(colour)
    raise ValueError("a colour has 3 or 4 components: %r" % (colour,))


def render(spec):
    """Answers the rows of a placeholder picture described by an image entry of a table.

    Keys: "size" (w, h); "fill" (colour); "outline" (colour, default a darker fill; None for no outline);
    "shapes" (a list of (shape name, colour) pairs, drawn in order over the fill inside the outline).
    """
    width, height = spec["size"]
    fill = rgba(spec.get("fill", (200, 200, 200)))
    outline = spec.get("outline", darker(fill))
    border = 2 if outline is not None and width > 4 and height > 4 else 0
    drawn = [(shapes.predicate(name), rgba(colour)) for name, colour in spec.get("shapes", [])]

    fill_px = bytes(fill)
    plain_row = bytearray(fill_px * width)
    if border:
        edge = bytes(rgba(outline))
        plain_row[0 : 4 * border] = edge * border
        plain_row[4 * (width - border) :] = edge * border
        edge_row = edge * width
    rows = []
    for y in range(height):
        if border and (y < border or y >= height - border):
            rows.append(edge_row)
            continue
        if not drawn:
            rows.append(bytes(plain_row))
            continue
        row = bytearray(plain_row)
        # Shapes are laid out in the unit square [-1, 1]^2 of the inner area, y pointing up.
        inner_w, inner_h = width - 2 * border, height - 2 * border
        v = 1.0 - 2.0 * (y - border + 0.5) / inner_h
        for x in range(border, width - border):
            u = 2.0 * (x - border + 0.5) / inner_w - 1.0
            for inside, colour in drawn:
                if inside(u, v):
                    row[4 * x : 4 * x + 4] = bytes(colour)
        rows.append(bytes(row))
    return width, height, rows


def placeholder(spec):
    """The PNG bytes of a placeholder picture (see render)."""
    return encode(*render(spec))

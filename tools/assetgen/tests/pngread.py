"""A strict reader for the PNGs the writer makes, so tests can look at pixels without an image library."""

import struct
import zlib

from writers import png


def chunks(data):
    """(kind, payload) of every chunk; fails on a bad signature, a short chunk or a wrong CRC."""
    assert data[:8] == png.SIGNATURE, "not a PNG signature"
    pos, out = 8, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, payload = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length : pos + 12 + length])
        assert len(payload) == length, "chunk %r is cut short" % kind
        assert zlib.crc32(kind + payload) & 0xFFFFFFFF == crc, "chunk %r has a bad CRC" % kind
        out.append((kind, payload))
        pos += 12 + length
    return out


def decode(data):
    """Answers (width, height, pixels) where pixels[y][x] is an (r, g, b, a) tuple, top row first."""
    parts = chunks(data)
    kinds = [k for k, _ in parts]
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND", kinds
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(">IIBBBBB", parts[0][1])
    assert (depth, colour, compression, filtering, interlace) == (8, 6, 0, 0, 0)
    raw = zlib.decompress(b"".join(p for k, p in parts if k == b"IDAT"))
    stride = 1 + 4 * width
    assert len(raw) == stride * height
    pixels = []
    for y in range(height):
        row = raw[y * stride : (y + 1) * stride]
        assert row[0] == 0, "only filter type 0 is written"
        pixels.append([tuple(row[1 + 4 * x : 5 + 4 * x]) for x in range(width)])
    return width, height, pixels

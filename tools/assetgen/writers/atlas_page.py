"""Packing placeholder pictures onto one page image, shared by sprite sheets and skeleton atlases.

Shelf packing in a fixed order (tallest first, then by name) with a 2-pixel gap, on a page whose sides are
powers of two: simple, deterministic, and tight enough for a handful of small pictures.

Skeleton atlases may store pictures turned, as the skeleton editor's packer does to fit tall pictures onto
low shelves: with `rotate_tall`, every picture taller than wide is stored turned a quarter turn
counter-clockwise (as the page is viewed), so its right edge becomes the stored footprint's top row and its top
edge the footprint's left column. Sprite sheets never turn pictures.
"""

from writers import png

GAP = 2


def _power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def layout(sizes):
    """Answers (page width, page height, {name: (x, y)}) for {name: (w, h)}; (x, y) is the top-left corner."""
    if not sizes:
        raise ValueError("a page needs at least one picture")
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    area = sum((w + GAP) * (h + GAP) for w, h in sizes.values())
    width = _power_of_two(max(max(w for w, _ in sizes.values()) + 2 * GAP, int(area ** 0.5) + 1))
    places, x, y, shelf = {}, GAP, GAP, 0
    for name in order:
        w, h = sizes[name]
        if x + w + GAP > width:
            x, y, shelf = GAP, y + shelf + GAP, 0
        places[name] = (x, y)
        x += w + GAP
        shelf = max(shelf, h)
    return width, _power_of_two(y + shelf + GAP), places


def turned(w, h, picture):
    """The rows of a w×h picture turned a quarter turn counter-clockwise: h wide, w tall. Displayed pixel
    (i, j) lands on stored pixel (j, w - 1 - i)."""
    out = []
    for r in range(w):
        i = w - 1 - r
        out.append(b"".join(bytes(picture[j][4 * i : 4 * i + 4]) for j in range(h)))
    return out


def compose(pictures, rotate_tall=False):
    """Packs {name: image entry} onto one transparent page.

    Answers (PNG bytes, (page width, page height), {name: (x, y, w, h, rotated)}); w and h are the picture's
    size as displayed, (x, y) the stored footprint's top-left corner."""
    rendered = {name: png.render(spec) for name, spec in pictures.items()}
    stored = {}
    for name, (w, h, picture) in rendered.items():
        rotated = rotate_tall and h > w
        stored[name] = (h, w, turned(w, h, picture), True) if rotated else (w, h, picture, False)
    width, height, places = layout({name: (w, h) for name, (w, h, _, _) in stored.items()})
    rows = [bytearray(width * 4) for _ in range(height)]
    rects = {}
    for name, (w, h, picture, rotated) in stored.items():
        x, y = places[name]
        for dy, row in enumerate(picture):
            rows[y + dy][4 * x : 4 * (x + w)] = row
        rects[name] = (x, y, h, w, True) if rotated else (x, y, w, h, False)
    return png.encode(width, height, rows), (width, height), rects

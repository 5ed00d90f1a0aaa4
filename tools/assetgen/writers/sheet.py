"""Sprite sheets: one page image of placeholder pictures and its property list (frame format 2).

A table entry {"path": "game/P005/youyong", "frames": {"youyong001.png": image entry, ...}} gives
game/P005/youyong.plist and game/P005/youyong.png; the frames are addressed by their names in the sprite-frame
cache. Pictures are packed untrimmed and unrotated, so every offset is zero and the source rectangle is the
whole picture.
"""

import os

from writers import atlas_page, plist


def document(texture_name, page_size, rects):
    frames = {}
    for name, (x, y, w, h, _) in rects.items():
        frames[name] = {"frame": plist.rect(x, y, w, h), "offset": plist.point(0, 0), "rotated": False,
                        "sourceColorRect": plist.rect(0, 0, w, h), "sourceSize": plist.point(w, h)}
    metadata = {"format": 2, "realTextureFileName": texture_name, "size": plist.point(*page_size),
                "textureFileName": texture_name}
    return {"frames": frames, "metadata": metadata}


def write(pack, spec, origin):
    page, page_size, rects = atlas_page.compose(spec["frames"])
    texture_name = os.path.basename(spec["path"]) + ".png"
    pack.add(spec["path"] + ".plist", plist.encode(document(texture_name, page_size, rects)), origin)
    pack.add(spec["path"] + ".png", page, origin)

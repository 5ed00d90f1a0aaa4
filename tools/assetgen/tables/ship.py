"""The ships, the pets on deck and the ornament pictures.

Every ship type has three skeletons: the hull ("chuanNN", with the bones "root", "bone", "man" and "cargo01" to
"cargo05"), the ornament layer ("chuanNN-1", whose slot "box" is a bounding box around the hull where ornaments
may be put) and the top layer ("chuanNN-2", mast, sail and flag). The layers share one timeline per animation on
their bone "bone", so the ornaments on the second layer rock exactly with the hull. The ship's frame
"game/ship/ship_rect.png" is the ship's extent (400 x 250); the layers sit at (400 / k, 0) with k = 2.2, 2.8, 2
for types 1, 2 and 3 to 8, so each hull is drawn that far off the layer's origin to stand in the frame's middle.

Choices left open: the frame size; each type's hull outline, size and colours (three outlines, eight colours,
so a screenshot tells the ships apart); the bone layout (pet on the left of the deck, five places along it, mast
on the right); the "box" polygon (a trapezoid, wider at the top, so a point inside its box but off the hull's
slope is outside); every animation's length (0.3 s to 2 s) and motion. "aniMobile" holds "bone" at (5, 3) for
its first half second, so a test can see items follow a known move. The pets are six coloured figures with the
animations the ship, the scenes and the mini-games play, and a "yifu" skin that dresses them; the ornaments are
eight small pictures for the decoration list ("item01" to "item08", plain variants).
"""

FRAME = (400, 250)
DIVISORS = {1: 2.2, 2: 2.8}
LAYER_ANIMATIONS = ("aniIdle", "aniBeida", "aniStandby", "aniMobile", "aniFlash", "aniNot", "aniOverload")
CLEAR = (255, 255, 255, 0)

# tag: (hull outline, hull size, hull colour, cabin colour, sail shape, sail colour)
TYPES = {
    1: ("hull", (300, 90), (200, 60, 50), (250, 220, 120), "triangle_right", (250, 250, 250)),
    2: ("hull_round", (260, 110), (60, 110, 200), (250, 250, 250), "triangle_left", (250, 200, 60)),
    3: ("hull_bow", (320, 80), (60, 160, 80), (240, 240, 200), "triangle_up", (250, 120, 120)),
    4: ("hull", (250, 100), (240, 160, 40), (120, 70, 40), "square", (90, 170, 240)),
    5: ("hull_round", (330, 95), (150, 80, 190), (250, 230, 250), "triangle_right", (120, 230, 160)),
    6: ("hull_bow", (280, 100), (40, 170, 170), (250, 250, 140), "triangle_left", (240, 90, 60)),
    7: ("hull", (340, 75), (110, 110, 120), (230, 60, 60), "triangle_up", (250, 250, 250)),
    8: ("hull_round", (240, 120), (240, 110, 160), (250, 250, 250), "square", (250, 220, 80)),
}


def _bone_motion(name):
    """The timeline of the bone "bone" in one animation, shared by all three layers."""
    if name == "aniMobile":
        return {"translate": [(0, 5, 3), (0.5, 5, 3), (1.0, -5, 3), (1.5, 5, 3)]}
    if name == "aniOverload":
        return {"translate": [(0, 0, 0), (0.3, 0, -10), (0.6, 0, 0)]}
    if name == "aniStandby":
        return {"translate": [(0, 0, 0), (0.75, 0, 2), (1.5, 0, 0)]}
    return {"translate": [(0, 0, 0), (1.0, 0, 4), (2.0, 0, 0)], "rotate": [(0, 0), (1.0, 1.5), (2.0, 0)]}


def _animations(flash_slot, extra=None):
    out = {}
    for name in LAYER_ANIMATIONS:
        # The flash plays on a track of its own over the rocking, so it leaves the bones alone.
        animation = {} if name in ("aniFlash", "aniNot") else {"bones": {"bone": _bone_motion(name)}}
        if name == "aniFlash":
            animation["slots"] = {flash_slot: {"color": [(0, "ffffffff"), (0.15, "ffff80ff"), (0.3, "ffffffff")]}}
        elif name == "aniNot":
            animation["slots"] = {flash_slot: {"color": [(0, "ffffffff"), (0.3, "ffffffff")]}}
        if extra and name in extra:
            animation.setdefault("bones", {}).update(extra[name])
        out[name] = animation
    return out


def _ship(tag):
    outline, (hw, hh), hull_colour, cabin_colour, sail_shape, sail_colour = TYPES[tag]
    hx = FRAME[0] / 2 - FRAME[0] / DIVISORS.get(tag, 2)
    deck = 20 + hh
    base = "game/skeleton/chuan/chuan/chuan%02d" % tag
    cargo = [{"name": "cargo%02d" % i, "parent": "bone", "x": round(hx - hw * 0.4 + hw * 0.2 * (i - 1)),
              "y": deck} for i in range(1, 6)]
    main = {
        "path": base,
        "bones": [{"name": "root"}, {"name": "bone", "parent": "root"},
                  {"name": "hull", "parent": "bone", "x": hx, "y": 20 + hh / 2},
                  {"name": "man", "parent": "bone", "x": round(hx - hw * 0.3), "y": deck}] + cargo,
        "slots": [{"name": "cabin", "bone": "hull", "attachment": "cabin"},
                  {"name": "hull", "bone": "hull", "attachment": "hull"}],
        "regions": {
            "hull": {"size": (hw, hh), "fill": CLEAR, "outline": None, "shapes": [(outline, hull_colour)]},
            "cabin": {"size": (hw // 3, 50), "fill": cabin_colour},
        },
        "skins": {"default": {"hull": {"hull": {}}, "cabin": {"cabin": {"x": hw // 8, "y": hh / 2 + 20}}}},
        "animations": _animations("hull"),
    }
    top_w, bottom_w = hw * 0.55, hw * 0.4
    ornament = {
        "path": base + "-1",
        "bones": [{"name": "root"}, {"name": "bone", "parent": "root"}],
        "slots": [{"name": "rail", "bone": "bone", "attachment": "rail"},
                  {"name": "box", "bone": "bone", "attachment": "box"}],
        "regions": {"rail": {"size": (int(hw * 0.9), 8), "fill": (250, 250, 250), "outline": hull_colour}},
        "skins": {"default": {
            "rail": {"rail": {"x": hx, "y": deck - 6}},
            "box": {"box": {"type": "boundingbox", "vertices": [
                (hx - bottom_w, 20), (hx + bottom_w, 20), (hx + top_w, deck + 60), (hx - top_w, deck + 60)]}},
        }},
        "animations": _animations("rail"),
    }
    mast_x = round(hx + hw * 0.25)
    top = {
        "path": base + "-2",
        "bones": [{"name": "root"}, {"name": "bone", "parent": "root"},
                  {"name": "mast", "parent": "bone", "x": mast_x, "y": deck + 75},
                  {"name": "flag", "parent": "mast", "y": 80}],
        "slots": [{"name": "mast", "bone": "mast", "attachment": "mast"},
                  {"name": "sail", "bone": "mast", "attachment": "sail"},
                  {"name": "flag", "bone": "flag", "attachment": "flag"}],
        "regions": {
            "mast": {"size": (10, 150), "fill": (120, 80, 50)},
            "sail": {"size": (90, 100), "fill": CLEAR, "outline": None, "shapes": [(sail_shape, sail_colour)]},
            "flag": {"size": (36, 22), "fill": hull_colour},
        },
        "skins": {"default": {"mast": {"mast": {}}, "sail": {"sail": {"x": 8 if "left" not in sail_shape else -8}},
                              "flag": {"flag": {"x": 18}}}},
        "animations": _animations("flag", {"aniBeida": {"flag": {"rotate": [(0, 0), (0.5, 12), (1.0, -8), (1.5, 0)]}}}),
    }
    # The flag waves on the top layer's own loop; elsewhere it is still.
    return [main, ornament, top]


# name: (body colour, head shape)
PETS = {
    "dog": ((170, 120, 70), "circle"),
    "cat": ((250, 160, 60), "triangle_up"),
    "palm": ((90, 190, 90), "plus"),
    "tortoise": ((40, 120, 90), "square"),
    "rabbit": ((240, 240, 245), "bars"),
    "monkey": ((150, 90, 160), "heart"),
}
PET_ANIMATIONS = {
    "aniIdle": {"body": {"scale": [(0, 1, 1), (0.75, 1.03, 0.97), (1.5, 1, 1)]}},
    "aniIdle01": {"head": {"rotate": [(0, 0), (0.6, 6), (1.2, 0)]}},
    "aniWave": {"arm": {"rotate": [(0, 0), (0.25, 60), (0.5, 20), (0.75, 60), (1.0, 0)]}},
    "aniHappy": {"body": {"translate": [(0, 0, 0), (0.3, 0, 20), (0.6, 0, 0), (0.9, 0, 14), (1.2, 0, 0)]}},
    "aniSmile01": {"head": {"rotate": [(0, 0), (0.4, -10), (0.8, 10), (1.2, 0)]}},
    "aniSigh": {"head": {"translate": [(0, 0, 0), (0.5, 0, -8), (1.5, 0, -8), (2.0, 0, 0)]}},
    "aniStruggle": {"body": {"rotate": [(0, 0), (0.15, 12), (0.3, -12), (0.45, 0)]}},
    "aniUrgent": {"arm": {"rotate": [(0, 0), (0.1, 90), (0.2, 0), (0.3, 90), (0.4, 0)]}},
    "aniClick": {"body": {"scale": [(0, 1, 1), (0.15, 1.15, 1.15), (0.3, 1, 1)]}},
    "aniHit": {"body": {"rotate": [(0, 0), (0.1, -20), (0.4, 0)]}},
    "aniSmile02": {"head": {"scale": [(0, 1, 1), (0.3, 1.1, 1.1), (0.6, 1, 1)]}},
    "aniCircle": {"arm": {"rotate": [(0, 150), (0.5, 170), (1.0, 150)]}},
    "aniTeeth": {"head": {"scale": [(0, 1, 1), (0.2, 1.2, 0.85), (0.6, 1, 1)]}},
}


def _pet(name):
    colour, head_shape = PETS[name]
    return {
        "path": "game/skeleton/pet/%s/%s" % (name, name),
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 28},
                  {"name": "head", "parent": "body", "y": 44}, {"name": "arm", "parent": "body", "x": 20, "y": 10}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "arm", "bone": "arm", "attachment": "arm"},
                  {"name": "head", "bone": "head", "attachment": "head"}],
        "regions": {
            "body": {"size": (42, 56), "fill": colour},
            "yifu": {"size": (42, 56), "fill": (60, 90, 200), "shapes": [("bars", (250, 250, 250))]},
            "arm": {"size": (12, 30), "fill": colour},
            "head": {"size": (46, 42), "fill": colour, "shapes": [(head_shape, (40, 40, 40))]},
        },
        "skins": {"default": {"body": {"body": {}}, "arm": {"arm": {"y": 12}}, "head": {"head": {"y": 14}}},
                  "yifu": {"body": {"body": {"region": "yifu"}}}},
        "animations": {n: {"bones": bones} for n, bones in PET_ANIMATIONS.items()},
    }


ORNAMENTS = [
    ("item01", (230, 60, 60), "triangle_right"),
    ("item02", (250, 210, 60), "circle"),
    ("item03", (240, 120, 200), "heart"),
    ("item04", (90, 170, 240), "square"),
    ("item05", (120, 220, 120), "plus"),
    ("item06", (250, 150, 60), "ring"),
    ("item07", (160, 110, 230), "bars"),
    ("item08", (250, 250, 250), "cross"),
]

IMAGES = [
    {"path": "game/ship/ship_rect.png", "size": FRAME, "fill": CLEAR, "outline": (255, 255, 255, 70)},
] + [
    {"path": "game/DecorateShip/%s.png" % name, "size": (48, 48), "fill": colour, "shapes": [(shape, (40, 40, 40))]}
    for name, colour, shape in ORNAMENTS
]

SKELETONS = [layer for tag in sorted(TYPES) for layer in _ship(tag)] + [_pet(name) for name in PETS]

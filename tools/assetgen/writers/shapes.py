"""Simple shapes for placeholder pictures, as inside-tests on the unit square [-1, 1]^2 (y up).

The shapes are deliberately few and bold: they are there so that a close button looks like a cross and a play
button like an arrow, not to be pretty.
"""

import math


def _circle(u, v):
    return u * u + v * v <= 0.6


def _ring(u, v):
    d = u * u + v * v
    return 0.35 <= d <= 0.65


def _cross(u, v):
    return abs(u) <= 0.75 and abs(v) <= 0.75 and (abs(u - v) <= 0.22 or abs(u + v) <= 0.22)


def _plus(u, v):
    return (abs(u) <= 0.16 and abs(v) <= 0.7) or (abs(v) <= 0.16 and abs(u) <= 0.7)


def _arrow_right(u, v):
    shaft = -0.7 <= u <= 0.1 and abs(v) <= 0.18
    head = 0.0 <= u <= 0.75 and abs(v) <= 0.62 * (0.75 - u) / 0.75
    return shaft or head


def _triangle_right(u, v):
    return -0.5 <= u <= 0.6 and abs(v) <= 0.6 * (0.6 - u) / 1.1


def _bars(u, v):
    return abs(u) <= 0.65 and any(abs(v - c) <= 0.12 for c in (-0.45, 0.0, 0.45))


def _heart(u, v):
    x, y = u / 0.75, v / 0.75 + 0.1
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def _square(u, v):
    return abs(u) <= 0.55 and abs(v) <= 0.55


# Three hull outlines, so ships tell apart by their shape: a flat barge narrowing to the keel, a round tub,
# and a wedge with its bow to the right.
def _hull(u, v):
    return -0.9 <= v <= 0.9 and abs(u) <= 0.55 + 0.4 * (v + 0.9) / 1.8


def _hull_round(u, v):
    return v <= 0.9 and u * u + (v - 0.9) * (v - 0.9) / 3.4 <= 0.9


def _hull_bow(u, v):
    return -0.9 <= v <= 0.9 and -0.95 <= u <= 0.95 - 0.9 * (0.9 - v) / 1.8


# A fish facing right: an oval body and a forked tail on the left; "fish_flap" has its tail folded in, so two
# frames of a fish tell apart.
def _fish_with_tail(spread):
    def test(u, v):
        body = (u - 0.15) ** 2 / 0.5 + v * v / 0.28 <= 1
        tail = -0.95 <= u <= -0.45 and abs(v) <= spread * (-0.45 - u) / 0.5 + 0.05
        eye = (u - 0.5) ** 2 + (v - 0.12) ** 2 <= 0.008
        return (body or tail) and not eye

    return test


# Seven-segment digits, for countdowns: the segments lit for each digit (a top, b top right, c bottom right,
# d bottom, e bottom left, f top left, g middle).
_SEGMENTS = {
    "a": lambda u, v: 0.7 <= v <= 0.9 and abs(u) <= 0.55,
    "b": lambda u, v: 0.35 <= u <= 0.55 and 0.0 <= v <= 0.9,
    "c": lambda u, v: 0.35 <= u <= 0.55 and -0.9 <= v <= 0.0,
    "d": lambda u, v: -0.9 <= v <= -0.7 and abs(u) <= 0.55,
    "e": lambda u, v: -0.55 <= u <= -0.35 and -0.9 <= v <= 0.0,
    "f": lambda u, v: -0.55 <= u <= -0.35 and 0.0 <= v <= 0.9,
    "g": lambda u, v: abs(v) <= 0.1 and abs(u) <= 0.55,
}
_DIGIT_SEGMENTS = ("abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg")


def _digit(n):
    lit = [_SEGMENTS[s] for s in _DIGIT_SEGMENTS[n]]
    return lambda u, v: any(segment(u, v) for segment in lit)


def _disc(u, v):
    return u * u + v * v <= 1.0


# A wheel of 48 wedges, every other one drawn: a turning disc shows it turns wherever a part of its rim is seen.
def _spokes(u, v):
    return u * u + v * v <= 1.0 and int((math.atan2(v, u) + math.pi) / (math.pi / 24)) % 2 == 0


def _turned(inside, quarter_turns):
    """The shape turned counter-clockwise by `quarter_turns` quarter turns."""

    def test(u, v):
        for _ in range(quarter_turns % 4):
            u, v = v, -u
        return inside(u, v)

    return test


_SHAPES = {
    "circle": _circle,
    "disc": _disc,
    "spokes": _spokes,
    "ring": _ring,
    "cross": _cross,
    "plus": _plus,
    "bars": _bars,
    "heart": _heart,
    "square": _square,
    "hull": _hull,
    "hull_round": _hull_round,
    "hull_bow": _hull_bow,
    "fish": _fish_with_tail(0.6),
    "fish_flap": _fish_with_tail(0.25),
}
for _n in range(10):
    _SHAPES["digit%d" % _n] = _digit(_n)
for _name, _base in (("arrow", _arrow_right), ("triangle", _triangle_right)):
    for _turns, _direction in enumerate(("right", "up", "left", "down")):
        _SHAPES["%s_%s" % (_name, _direction)] = _turned(_base, _turns)

NAMES = tuple(sorted(_SHAPES))


def predicate(name):
    """The inside-test of a shape by name; a ValueError names the known shapes when it is unknown."""
    try:
        return _SHAPES[name]
    except KeyError:
        raise ValueError("unknown shape %r (known: %s)" % (name, ", ".join(NAMES))) from None


"""XML property lists, and the "{x,y}" / "{{x,y},{w,h}}" texts of sprite sheets and body files."""

import plistlib


def encode(value):
    """The XML property list of `value` (dict keys sorted, so the bytes depend only on the contents)."""
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def number(value):
    """A number as the geometry texts write it: integral values without a fraction."""
    value = float(value)
    return "%d" % value if value == int(value) else repr(value)


def point(x, y):
    return "{%s,%s}" % (number(x), number(y))


def rect(x, y, w, h):
    return "{%s,%s}" % (point(x, y), point(w, h))

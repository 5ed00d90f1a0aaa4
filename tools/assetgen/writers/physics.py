"""Physics body files: property lists of bodies, each an anchor point and a list of fixtures.

A table entry:
    {"path": "game/P009/maze.plist", "ptm_ratio": 32,
     "bodies": {"wall": {"anchor": (0.5, 0.5), "fixtures": [fixture, ...]}}}
with fixtures {"type": "POLYGON", "polygons": [[(x, y), ...], ...]} or {"type": "CIRCLE", "radius": r,
"position": (x, y)}, plus "friction", "density", "restitution", "sensor", "category", "mask", "group" and
"callback" (an integer, or None for the empty value). Lengths are in points, as the editor writes them.
"""

from writers import plist


class PhysicsError(Exception):
    pass


def _fixture(body, entry):
    out = {"filter_categoryBits": entry.get("category", 1), "filter_maskBits": entry.get("mask", 0xFFFF),
           "filter_groupIndex": entry.get("group", 0), "friction": float(entry.get("friction", 0.2)),
           "density": float(entry.get("density", 1.0)), "restitution": float(entry.get("restitution", 0.0)),
           "isSensor": bool(entry.get("sensor", False)),
           "userdataCbValue": "" if entry.get("callback") is None else int(entry["callback"]),
           "fixture_type": entry["type"]}
    if entry["type"] == "POLYGON":
        polygons = entry.get("polygons", [])
        if not polygons or any(len(p) < 3 for p in polygons):
            raise PhysicsError("body %r: a POLYGON fixture needs polygons of three points or more" % body)
        out["polygons"] = [[plist.point(x, y) for x, y in polygon] for polygon in polygons]
    elif entry["type"] == "CIRCLE":
        centre = plist.point(*entry.get("position", (0, 0)))
        out["circle"] = {"radius": float(entry["radius"]), "position": centre}
    else:
        raise PhysicsError("body %r: fixture type %r is neither POLYGON nor CIRCLE" % (body, entry["type"]))
    return out


def document(spec):
    bodies = {}
    for name, body in spec["bodies"].items():
        bodies[name] = {"anchorpoint": plist.point(*body.get("anchor", (0.5, 0.5))),
                        "fixtures": [_fixture(name, f) for f in body["fixtures"]]}
    return {"metadata": {"format": 1, "ptm_ratio": float(spec.get("ptm_ratio", 32))}, "bodies": bodies}


def write(pack, spec, origin):
    pack.add(spec["path"], plist.encode(document(spec)), origin)

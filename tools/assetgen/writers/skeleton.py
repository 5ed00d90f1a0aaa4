"""Skeletons in the skeleton tool's JSON format (version 3.8) with their atlas text and one atlas page.

A table entry names a base path ("game/skeleton/title/title" gives title.json, title.atlas and title.png
beside them) and lists bones, slots, the pictures of the atlas ("regions", placeholder image entries), skins,
events and animations. Timelines are short tuple lists, written out with every value explicit (times
included), because a reader's defaults are the easiest thing to get wrong:
- bone timelines: "rotate" [(time, angle)], "translate" and "scale" [(time, x, y)];
- slot timelines: "attachment" [(time, name or None)], "color" [(time, "rrggbbaa")];
- events: [(time, name)] or [(time, name, {"int", "float", "string"})].
Skin attachments are region attachments ({"region", "x", "y", "rotation", "scale", "size"}; the region
defaults to the attachment's name and the size to the region's picture size), bounding boxes
({"type": "boundingbox", "vertices": [(x, y), ...]}), paths ({"type": "path", "vertices": [(x, y), ...],
three per knot: in-handle, knot, out-handle; "closed"}) or clipping masks ({"type": "clipping", "vertices",
"end": slot}). Constraints are lists under "ik", "transform" and "paths", written as given after their bones,
targets and target slots are checked; "order" defaults to the place in those lists (IK first).
"""

import base64
import hashlib
import json
import math
import os

from writers import atlas_page

SPINE_VERSION = "3.8.99"
BONE_KEYS = {"name", "parent", "x", "y", "rotation", "scale", "length"}
SLOT_KEYS = {"name", "bone", "attachment", "color", "blend"}
REGION_KEYS = {"type", "region", "x", "y", "rotation", "scale", "size"}
BOX_KEYS = {"type", "vertices"}
PATH_KEYS = {"type", "vertices", "closed"}
CLIP_KEYS = {"type", "vertices", "end"}
# Table key and JSON key of each constraint kind ("path" already names the table's file).
CONSTRAINT_KINDS = (("ik", "ik"), ("transform", "transform"), ("paths", "path"))
BONE_TIMELINES = {"rotate": 1, "translate": 2, "scale": 2}
SLOT_TIMELINES = {"attachment", "color"}


class SkeletonError(Exception):
    pass


def _pair(value):
    return (value, value) if isinstance(value, (int, float)) else tuple(value)


class _Affine:
    """A 2-D affine transform, enough to place the setup pose for the skeleton's bounds."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, x=0.0, y=0.0):
        self.a, self.b, self.c, self.d, self.x, self.y = a, b, c, d, x, y

    @staticmethod
    def local(x, y, rotation, sx, sy):
        r = math.radians(rotation)
        return _Affine(math.cos(r) * sx, -math.sin(r) * sy, math.sin(r) * sx, math.cos(r) * sy, x, y)

    def then(self, child):
        x, y = self.apply(child.x, child.y)
        return _Affine(self.a * child.a + self.b * child.c, self.a * child.b + self.b * child.d,
                       self.c * child.a + self.d * child.c, self.c * child.b + self.d * child.d, x, y)

    def apply(self, px, py):
        return self.a * px + self.b * py + self.x, self.c * px + self.d * py + self.y


def _round(value):
    value = round(float(value), 4)
    return int(value) if value == int(value) else value


class _Writer:
    def __init__(self, spec):
        self.spec = spec
        self.base = spec["path"]
        self.name = os.path.basename(self.base)
        self.bones = {}
        self.slots = {}

    def fail(self, message):
        raise SkeletonError("%s: %s" % (self.base, message))

    def check_keys(self, entry, allowed, what):
        unknown = set(entry) - allowed
        if unknown:
            self.fail("%s has keys this writer does not know: %s" % (what, ", ".join(sorted(unknown))))

    def bone_list(self):
        out = []
        for bone in self.spec["bones"]:
            self.check_keys(bone, BONE_KEYS, "bone %r" % bone.get("name"))
            parent = bone.get("parent")
            if parent is None and self.bones:
                self.fail("only the first bone may lack a parent (bone %r)" % bone["name"])
            if parent is not None and parent not in self.bones:
                self.fail("bone %r names parent %r before it is defined" % (bone["name"], parent))
            sx, sy = _pair(bone.get("scale", 1))
            entry = {"name": bone["name"], "x": bone.get("x", 0), "y": bone.get("y", 0),
                     "rotation": bone.get("rotation", 0), "scaleX": sx, "scaleY": sy,
                     "length": bone.get("length", 0)}
            if parent is not None:
                entry["parent"] = parent
            local = _Affine.local(entry["x"], entry["y"], entry["rotation"], sx, sy)
            self.bones[bone["name"]] = self.bones[parent].then(local) if parent else local
            out.append(entry)
        return out

    def slot_list(self):
        out = []
        for slot in self.spec["slots"]:
            self.check_keys(slot, SLOT_KEYS, "slot %r" % slot.get("name"))
            if slot.get("bone") not in self.bones:
                self.fail("slot %r names no known bone %r" % (slot["name"], slot.get("bone")))
            entry = {"name": slot["name"], "bone": slot["bone"], "color": slot.get("color", "ffffffff"),
                     "blend": slot.get("blend", "normal")}
            if slot.get("attachment"):
                entry["attachment"] = slot["attachment"]
            self.slots[slot["name"]] = entry
            out.append(entry)
        return out

    def attachment(self, slot, name, entry, regions):
        kind = entry.get("type", "region")
        if kind == "boundingbox":
            self.check_keys(entry, BOX_KEYS, "bounding box %s/%s" % (slot, name))
            points = entry["vertices"]
            if len(points) < 3:
                self.fail("bounding box %s/%s needs at least three points" % (slot, name))
            return {"type": "boundingbox", "vertexCount": len(points),
                    "vertices": [_round(c) for point in points for c in point]}, []
        if kind in ("path", "clipping"):
            self.check_keys(entry, PATH_KEYS if kind == "path" else CLIP_KEYS, "%s %s/%s" % (kind, slot, name))
            points = entry["vertices"]
            if kind == "path" and (len(points) < 6 or len(points) % 3):
                self.fail("path %s/%s needs three points per knot and two knots" % (slot, name))
            if kind == "clipping" and len(points) < 3:
                self.fail("clipping mask %s/%s needs at least three points" % (slot, name))
            out = {"type": kind, "vertexCount": len(points), "vertices": [_round(c) for p in points for c in p]}
            if kind == "path":
                out["closed"] = bool(entry.get("closed", False))
                knots = [points[i + 1] for i in range(0, len(points), 3)]
                # Setup lengths by the chords between knots; the runtime measures the curves itself.
                total, lengths = 0.0, []
                for a, b in zip(knots, knots[1:] + knots[:1]):
                    total += math.dist(a, b)
                    lengths.append(_round(total))
                out["lengths"] = lengths
            else:
                if entry.get("end", slot) not in self.slots:
                    self.fail("clipping mask %s/%s ends at no known slot %r" % (slot, name, entry.get("end")))
                out["end"] = entry.get("end", slot)
            return out, []
        if kind != "region":
            self.fail("attachment %s/%s has type %r; only region, boundingbox, path and clipping are written"
                      % (slot, name, kind))
        self.check_keys(entry, REGION_KEYS, "attachment %s/%s" % (slot, name))
        region = entry.get("region", name)
        if region not in regions:
            self.fail("attachment %s/%s names no region %r" % (slot, name, region))
        w, h = entry.get("size", regions[region]["size"])
        sx, sy = _pair(entry.get("scale", 1))
        out = {"x": entry.get("x", 0), "y": entry.get("y", 0), "rotation": entry.get("rotation", 0),
               "scaleX": sx, "scaleY": sy, "width": w, "height": h}
        if region != name:
            out["path"] = region
        # Corners in the bone's space, for the setup-pose bounds.
        place = _Affine.local(out["x"], out["y"], out["rotation"], sx, sy)
        corners = [place.apply(cx * w / 2, cy * h / 2) for cx in (-1, 1) for cy in (-1, 1)]
        return out, corners

    def skin_list(self, regions):
        skins = self.spec["skins"]
        if "default" not in skins:
            self.fail("a skeleton needs a default skin")
        out, points = [], []
        for skin_name in ["default"] + sorted(n for n in skins if n != "default"):
            attachments = {}
            for slot, entries in sorted(skins[skin_name].items()):
                if slot not in self.slots:
                    self.fail("skin %r names no slot %r" % (skin_name, slot))
                attachments[slot] = {}
                for name, entry in sorted(entries.items()):
                    attachments[slot][name], corners = self.attachment(slot, name, entry, regions)
                    if skin_name == "default":
                        world = self.bones[self.slots[slot]["bone"]]
                        points.extend(world.apply(x, y) for x, y in corners)
            out.append({"name": skin_name, "attachments": attachments})
        for slot in self.slots.values():
            setup = slot.get("attachment")
            if setup and setup not in skins["default"].get(slot["name"], {}):
                self.fail("slot %r starts with %r, which the default skin lacks" % (slot["name"], setup))
        return out, points

    def constraint_lists(self):
        out, order = {}, 0
        for key, kind in CONSTRAINT_KINDS:
            for constraint in self.spec.get(key, []):
                what = "%s constraint %r" % (kind, constraint.get("name"))
                for bone in constraint["bones"]:
                    if bone not in self.bones:
                        self.fail("%s names no bone %r" % (what, bone))
                target = constraint["target"]
                if target not in (self.slots if kind == "path" else self.bones):
                    self.fail("%s has no target %r" % (what, target))
                out.setdefault(kind, []).append(dict(constraint, order=constraint.get("order", order)))
                order += 1
        return out

    def event_map(self):
        out = {}
        for name, values in sorted(self.spec.get("events", {}).items()):
            out[name] = {"int": values.get("int", 0), "float": values.get("float", 0),
                         "string": values.get("string", "")}
        return out

    def keys(self, what, frames, width):
        if not frames:
            self.fail("%s: a timeline needs keys" % what)
        for before, frame in zip([None] + list(frames), frames):
            if len(frame) != width + 1:
                self.fail("%s: key %r should hold a time and %d value(s)" % (what, frame, width))
            if before is not None and frame[0] < before[0]:
                self.fail("%s: key times must not go back (%r after %r)" % (what, frame[0], before[0]))
        return frames

    def animation(self, name, spec, events):
        out, duration = {}, 0.0
        bones = {}
        for bone, timelines in sorted(spec.get("bones", {}).items()):
            if bone not in self.bones:
                self.fail("animation %r names no bone %r" % (name, bone))
            bones[bone] = {}
            for kind, frames in sorted(timelines.items()):
                if kind not in BONE_TIMELINES:
                    self.fail("animation %r: bone timeline %r is not written" % (name, kind))
                keys = self.keys("%s/%s/%s" % (name, bone, kind), frames, BONE_TIMELINES[kind])
                if kind == "rotate":
                    bones[bone][kind] = [{"time": t, "angle": a} for t, a in keys]
                else:
                    bones[bone][kind] = [{"time": t, "x": x, "y": y} for t, x, y in keys]
                duration = max(duration, keys[-1][0])
        if bones:
            out["bones"] = bones
        slots = {}
        for slot, timelines in sorted(spec.get("slots", {}).items()):
            if slot not in self.slots:
                self.fail("animation %r names no slot %r" % (name, slot))
            slots[slot] = {}
            for kind, frames in sorted(timelines.items()):
                if kind not in SLOT_TIMELINES:
                    self.fail("animation %r: slot timeline %r is not written" % (name, kind))
                keys = self.keys("%s/%s/%s" % (name, slot, kind), frames, 1)
                field = "name" if kind == "attachment" else "color"
                slots[slot][kind] = [{"time": t, field: v} for t, v in keys]
                duration = max(duration, keys[-1][0])
        if slots:
            out["slots"] = slots
        fired = []
        for key in spec.get("events", []):
            time, event = key[0], key[1]
            if event not in events:
                self.fail("animation %r fires an undeclared event %r" % (name, event))
            values = dict(events[event], **(key[2] if len(key) > 2 else {}))
            fired.append(dict(values, time=time, name=event))
            duration = max(duration, time)
        if fired:
            out["events"] = sorted(fired, key=lambda e: e["time"])
        if duration <= 0:
            self.fail("animation %r has no length; it would complete before it is seen" % name)
        return out

    def document(self, regions):
        bones = self.bone_list()
        slots = self.slot_list()
        skins, points = self.skin_list(regions)
        events = self.event_map()
        animations = {n: self.animation(n, a, events) for n, a in sorted(self.spec["animations"].items())}
        body = {"bones": bones, "slots": slots, "skins": skins, "animations": animations}
        body.update(self.constraint_lists())
        if events:
            body["events"] = events
        xs, ys = [p[0] for p in points] or [0], [p[1] for p in points] or [0]
        digest = hashlib.sha1(json.dumps(body, sort_keys=True).encode("ascii")).digest()
        body["skeleton"] = {"hash": base64.b64encode(digest).decode("ascii")[:27], "spine": SPINE_VERSION,
                            "x": _round(min(xs)), "y": _round(min(ys)), "width": _round(max(xs) - min(xs)),
                            "height": _round(max(ys) - min(ys)), "images": "./", "audio": ""}
        return body


def atlas_text(page_name, page_size, rects):
    """The atlas for one page. It starts with an empty line: the layout preloader only sees a page name that
    follows an empty line."""
    lines = ["", page_name, "size: %d,%d" % page_size, "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name in sorted(rects):
        x, y, w, h, rotated = rects[name]
        lines += [name, "  rotate: %s" % ("true" if rotated else "false"), "  xy: %d, %d" % (x, y),
                  "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def write(pack, spec, origin):
    regions = spec["regions"]
    writer = _Writer(spec)
    document = writer.document(regions)
    page, page_size, rects = atlas_page.compose(regions, rotate_tall=True)
    text = json.dumps(document, sort_keys=True, indent=1, ensure_ascii=True) + "\n"
    pack.add(spec["path"] + ".json", text.encode("ascii"), origin)
    atlas = atlas_text(writer.name + ".png", page_size, rects)
    pack.add(spec["path"] + ".atlas", atlas.encode("ascii"), origin)
    pack.add(spec["path"] + ".png", page, origin)

"""The game's registries, as `mivel --list-needs` writes them: the sound table, and the files, nodes, animations
and skins the code names.

The tables take the sound table from here instead of keeping a copy, and the generator checks that its tables
make everything else the code names, so a name changed in the code fails the build with the table to fix.
assetgen.py loads the dump (--needs) before it imports the tables; the writers' tests find it through the
environment variable ASSETGEN_NEEDS, which CTest sets.
"""

import json
import os

ENVIRONMENT = "ASSETGEN_NEEDS"
KEYS = ("files", "nodes", "animations", "skins", "soundKeys", "soundTable")

_dump = None


class NeedsError(Exception):
    pass


def load(path=None):
    """Reads the dump at `path` (or $ASSETGEN_NEEDS) and keeps it for the tables."""
    global _dump
    path = path or os.environ.get(ENVIRONMENT)
    if not path:
        raise NeedsError("the game's registries are needed: run `mivel --list-needs FILE` and pass --needs FILE"
                         " (or set %s)" % ENVIRONMENT)
    try:
        with open(path, encoding="utf-8") as f:
            dump = json.load(f)
    except (OSError, ValueError) as e:
        raise NeedsError("%s: %s" % (path, e)) from e
    missing = [key for key in KEYS if key not in dump]
    if missing:
        raise NeedsError("%s: no %s" % (path, ", ".join(missing)))
    _dump = dump
    return dump


def dump():
    return _dump if _dump is not None else load()


def sound_table():
    return dump()["soundTable"]


def _layout_names(node):
    yield node.get("name")
    for child in node.get("children", []):
        yield from _layout_names(child)


def _layout_node(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = _layout_node(child, name)
        if found:
            return found
    return None


def unmet(pack, modules):
    """Lines naming what the code needs and no table makes: files missing from the pack, layout nodes and
    animations, skeleton animations, skins, bones and slots. Node kinds are left to the asset checker, which
    reads the layouts with the game's own reader."""
    layouts, skeletons = {}, {}
    for name, module in modules.items():
        for entry in getattr(module, "LAYOUTS", []):
            layouts[entry["file"]] = (entry, name)
        for entry in getattr(module, "SKELETONS", []):
            skeletons[entry["path"]] = (entry, name)
    made = set(pack.paths())
    lines = []
    for need in dump()["files"]:
        if need["file"] not in made:
            lines.append("%s: the code opens it (%s), but no table makes it" % (need["file"], need["kind"]))

    def layout(file):
        return layouts.get(file, (None, None))[0]

    for need in dump()["nodes"]:
        entry = layout(need["layout"])
        if entry and need["node"] not in set(_layout_names(entry["root"])):
            lines.append("%s: the code looks up the %s '%s', which the table of %s lacks"
                         % (need["layout"], need["kind"], need["node"], layouts[need["layout"]][1]))

    def skeleton_has(path, group, name):
        entry = skeletons.get(path, (None, None))[0]
        return entry is None or name in entry.get(group, {})

    for need in dump()["animations"]:
        entry = layout(need["file"])
        if need["of"] == "layout":
            if entry and need["name"] not in {a["name"] for a in entry.get("animations", [])}:
                lines.append("%s: the code plays the animation '%s', which its table lacks"
                             % (need["file"], need["name"]))
        elif need["of"] == "layout skeleton":
            node = _layout_node(entry["root"], need["node"]) if entry else None
            if node and node.get("skeleton") and not skeleton_has(node["skeleton"], "animations", need["name"]):
                lines.append("%s: the code plays '%s' on the skeleton of '%s', which its table lacks"
                             % (need["file"], need["name"], need["node"]))
        elif not skeleton_has(need["file"], "animations", need["name"]):
            lines.append("%s: the code plays the animation '%s', which its table lacks" % (need["file"], need["name"]))
    for need in dump()["skins"]:
        if not skeleton_has(need["file"], "skins", need["name"]):
            lines.append("%s: the code wears the skin '%s', which its table lacks" % (need["file"], need["name"]))
    for group, verb in (("bones", "finds the bone"), ("slots", "finds the slot")):
        for need in dump().get(group, []):
            entry = skeletons.get(need["file"], (None, None))[0]
            if entry and need["name"] not in {part["name"] for part in entry.get(group, [])}:
                lines.append("%s: the code %s '%s', which its table lacks" % (need["file"], verb, need["name"]))
    return lines

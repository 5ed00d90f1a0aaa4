#!/usr/bin/env python3
"""Generates the sample asset pack: every file the game's code names, made from the tables in tables/.

    build/debug/cmd/mivel/mivel --list-needs build/debug/needs.json
    python3 tools/assetgen/assetgen.py --needs build/debug/needs.json --out build/debug/assets

The game's registries (needs.py) give the sound table, and everything the code names must be made by a table.

The output depends only on the tables (and on the font and encoder installed), so two runs give the same
bytes. MP3 encoding is cached in a folder beside the output (--cache to choose another), so reruns take a few
seconds.
"""

import argparse
import importlib
import os
import pkgutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from writers import font, layout, particle, physics, png, sheet, skeleton, sound  # noqa: E402
from writers import pack as pack_module  # noqa: E402
import needs  # noqa: E402

KINDS = ("IMAGES", "LAYOUTS", "SKELETONS", "SHEETS", "PARTICLES", "BODIES", "FONTS", "SOUNDS")


def load_tables():
    """{module name: module} for every table module, in name order."""
    import tables

    names = sorted(info.name for info in pkgutil.iter_modules(tables.__path__))
    return {name: importlib.import_module("tables." + name) for name in names}


def entries(modules, kind):
    """(entry, origin) for every entry of one kind over all tables, the origin naming the table."""
    for name, module in modules.items():
        for entry in getattr(module, kind, []):
            yield entry, "tables/%s.py %s" % (name, kind)


def build(modules, cache_folder, jobs=None):
    """Answers the filled pack; raises an error naming the table entry at the first bad one."""
    pack = pack_module.Pack()
    for entry, origin in entries(modules, "IMAGES"):
        pack.add(entry["path"], png.placeholder(entry), origin)
    for kind, writer in (("LAYOUTS", layout.write), ("SKELETONS", skeleton.write), ("SHEETS", sheet.write),
                         ("PARTICLES", particle.write), ("BODIES", physics.write), ("FONTS", font.write)):
        for entry, origin in entries(modules, kind):
            writer(pack, entry, origin)
    sound.write_all(pack, list(entries(modules, "SOUNDS")), cache_folder, jobs)
    return pack


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the pack's folder (created when missing)")
    parser.add_argument("--needs", help="the game's registries from `mivel --list-needs` (default: $%s)"
                        % needs.ENVIRONMENT)
    parser.add_argument("--cache", help="folder of encoded sounds (default: assetgen-cache beside --out)")
    parser.add_argument("--jobs", type=int, help="parallel encoders (default: one per processor)")
    args = parser.parse_args(argv)
    out = os.path.abspath(args.out)
    cache = args.cache or os.path.join(os.path.dirname(out), "assetgen-cache")
    try:
        needs.load(args.needs)
        modules = load_tables()
        pack = build(modules, cache, args.jobs)
    except (KeyError, ValueError, TypeError, needs.NeedsError, layout.LayoutError, skeleton.SkeletonError,
            particle.ParticleError, physics.PhysicsError, font.FontError, sound.SoundError,
            pack_module.PackError) as e:
        print("assetgen: %s: %s" % (type(e).__name__, e), file=sys.stderr)
        return 1
    missing = pack.missing_references() + needs.unmet(pack, modules)
    if missing:
        print("\n".join("assetgen: " + line for line in missing), file=sys.stderr)
        return 1
    pack.write(out)
    print("assetgen: %d files in %s" % (len(pack.paths()), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

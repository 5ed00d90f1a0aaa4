"""The pack being generated: every file by its resource path, plus the references between files.

Writers add files here instead of writing to disk, so that two tables producing the same path are caught (the
same bytes twice is fine, different bytes is an error), references to files that no table produces are
reported before anything is written, and the folder is written in one deterministic pass at the end.
"""

import hashlib
import os

MANIFEST = ".assetgen-manifest"


class PackError(Exception):
    pass


def _check_path(path):
    if not path or path.startswith("/") or "\\" in path or any(p in ("", ".", "..") for p in path.split("/")):
        raise PackError("not a clean resource path: %r" % (path,))


class Pack:
    def __init__(self):
        self._files = {}  # path -> (bytes, origin)
        self._references = []  # (path, referrer)

    def add(self, path, data, origin):
        """Adds a file. `origin` names the table entry, for error messages."""
        _check_path(path)
        data = bytes(data)
        if path in self._files:
            known, first = self._files[path]
            if known != data:
                raise PackError("%s: produced twice with different contents (by %s and %s)"
                                % (path, first, origin))
            return
        self._files[path] = (data, origin)

    def refer(self, path, referrer):
        """Records that `referrer` (a file of the pack) names `path`, which must then be in the pack."""
        self._references.append((path, referrer))

    def has(self, path):
        return path in self._files

    def get(self, path):
        return self._files[path][0]

    def paths(self):
        return sorted(self._files)

    def missing_references(self):
        """The `referrer: missing file` lines for references that no entry produced, sorted."""
        missing = {(r, p) for p, r in self._references if p not in self._files}
        return ["%s: names %s, which no table produces" % pair for pair in sorted(missing)]

    def write(self, out_dir):
        """Writes every file under `out_dir`, rewriting only files whose bytes changed, and removes the files
        an earlier run wrote that this one did not (as its manifest lists them; nothing else is deleted)."""
        out_dir = os.path.abspath(out_dir)
        os.makedirs(out_dir, exist_ok=True)
        manifest = os.path.join(out_dir, MANIFEST)
        earlier = set()
        if os.path.exists(manifest):
            with open(manifest, encoding="utf-8") as f:
                earlier = {line.split("  ", 1)[1] for line in f.read().splitlines() if "  " in line}
        for path in self.paths():
            target = os.path.join(out_dir, *path.split("/"))
            data = self.get(path)
            if os.path.exists(target):
                with open(target, "rb") as f:
                    if f.read() == data:
                        continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target + ".tmp", "wb") as f:
                f.write(data)
            os.replace(target + ".tmp", target)
        for path in sorted(earlier - set(self._files)):
            _check_path(path)
            target = os.path.join(out_dir, *path.split("/"))
            if os.path.exists(target):
                os.remove(target)
            folder = os.path.dirname(target)
            while folder != out_dir and os.path.isdir(folder) and not os.listdir(folder):
                os.rmdir(folder)
                folder = os.path.dirname(folder)
        # Always rewritten, so that a build tool sees the run happen even when no file changed.
        lines = ["%s  %s\n" % (hashlib.sha256(self.get(p)).hexdigest(), p) for p in self.paths()]
        with open(manifest + ".tmp", "w", encoding="utf-8") as f:
            f.write("".join(lines))
        os.replace(manifest + ".tmp", manifest)

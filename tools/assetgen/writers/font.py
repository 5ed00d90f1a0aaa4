"""Fonts copied into the pack from the system's font packages.

A table entry {"path": "fonts/DejaVuSans.ttf", "source": "/usr/share/fonts/...", "package":
"fonts-dejavu-core"} copies the file; the package is named in the error when the file is missing, so the fix
is obvious.
"""


class FontError(Exception):
    pass


def write(pack, spec, origin):
    try:
        with open(spec["source"], "rb") as f:
            data = f.read()
    except OSError as e:
        raise FontError("%s: cannot read %s (install the Debian package %s; scripts/setup lists it): %s"
                        % (spec["path"], spec["source"], spec["package"], e)) from e
    pack.add(spec["path"], data, origin)

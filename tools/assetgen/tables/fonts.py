"""The one TTF font of the pack, used by every label and button title."""

# No scene names a font file, so the pack picks one from a Debian font package.
FONT = "fonts/DejaVuSans.ttf"

FONTS = [
    {"path": FONT, "source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "package": "fonts-dejavu-core"},
]

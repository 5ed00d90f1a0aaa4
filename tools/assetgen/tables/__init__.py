"""The tables of the sample pack: one module per scene or dialog, plus the shared pictures, fonts and sounds.

The generator reads every module of this package (in name order) and collects its lists: IMAGES, LAYOUTS,
SKELETONS, SHEETS, PARTICLES, BODIES, FONTS and SOUNDS. A module defines only the lists it needs.
"""

"""Particle systems in the particle designer's property-list format, with their texture.

A table entry {"path": "particles/divergency.plist", "texture": image entry, "values": {...}} writes the plist
and, beside it, a PNG of the same base name that "textureFileName" names (relative to the plist's folder, as
the engine resolves it). "values" overrides DEFAULTS key by key; a key DEFAULTS lacks is refused, which
catches typos.
"""

import os

from writers import plist, png

# A short gravity burst of small warm particles: visible, and over in about a second.
DEFAULTS = {
    "configName": "",
    "maxParticles": 40, "duration": 0.3, "emitterType": 0,
    "angle": 90.0, "angleVariance": 60.0, "speed": 220.0, "speedVariance": 60.0,
    "gravityx": 0.0, "gravityy": -300.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "particleLifespan": 0.8, "particleLifespanVariance": 0.2,
    "startParticleSize": 24.0, "startParticleSizeVariance": 8.0,
    "finishParticleSize": 6.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 10.0,
    "maxRadius": 100.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 0.8, "startColorBlue": 0.2, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.1, "startColorVarianceBlue": 0.1,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 0.3, "finishColorBlue": 0.1, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 1,
    "yCoordFlipped": 1,
}


class ParticleError(Exception):
    pass


def document(texture_name, values):
    unknown = set(values) - set(DEFAULTS)
    if unknown:
        raise ParticleError("particle keys not known: %s" % ", ".join(sorted(unknown)))
    return dict(DEFAULTS, **values, textureFileName=texture_name)


def write(pack, spec, origin):
    if not spec["path"].endswith(".plist"):
        raise ParticleError("%s: a particle file ends in .plist" % spec["path"])
    texture = spec["path"][: -len(".plist")] + ".png"
    pack.add(spec["path"], plist.encode(document(os.path.basename(texture), spec.get("values", {}))), origin)
    pack.add(texture, png.placeholder(spec["texture"]), origin)

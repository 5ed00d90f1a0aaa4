// What a particle emitter does, as the particle property-list format (the one particle editors export) says.
//
// Keys read (all optional except maxParticles): maxParticles, duration (-1 = forever), emitterType (0
// gravity, 1 radius), angle(Variance), speed(Variance), gravityx/y, radialAcceleration / radialAccelVariance,
// tangentialAcceleration / tangentialAccelVariance, rotationIsDir, maxRadius(Variance) / minRadius(Variance)
// / rotatePerSecond(Variance) for the radius mode, particleLifespan(Variance), emissionRate (when absent or
// not positive: maxParticles / particleLifespan), start/finish colour Red, Green, Blue, Alpha and their
// Variance twins, start/finishParticleSize(Variance) (a finish size of -1 keeps the start size),
// rotationStart/End (Variance), sourcePositionx/y, sourcePositionVariancex/y, blendFuncSource /
// blendFuncDestination (GL values), textureFileName, textureImageData (base64 of a picture, gzip- or
// zlib-compressed or not).
//
// Angles are in degrees counter-clockwise from +x; sizes, positions and speeds in points (per second). Values
// that are not finite read as the default; maxParticles must be 1 to kMaxParticles, or the file is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/data/Plist.h"
#include "platform/engine/render/RenderTypes.h"

namespace eng {

struct ParticleEmitterConfig {
    enum class Mode { Gravity, Radius };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSameAsStart = -1;  // finish size or end radius that keeps the start value
    static constexpr int kMaxParticles = 10000;

    int totalParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0;  // particles per second
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 sourcePosition;  // where the file places the emitter
    Vec2 posVar;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSize = 0, startSizeVar = 0, endSize = kSameAsStart, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;

    Mode mode = Mode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    // Radius mode.
    float startRadius = 0, startRadiusVar = 0, endRadius = kSameAsStart, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    BlendFunc blend;
    std::string textureFileName;
    std::vector<uint8_t> textureImageData;  // base64-decoded, still compressed when the file compressed it
    std::string folder;                     // the file's folder, for texture names relative to it

    // Null (and a log line naming the source) when the value is not a dict or maxParticles is out of range.
    static std::optional<ParticleEmitterConfig> fromPlist(const PlistValue& dict,
                                                          std::string_view sourceName);
    // Reads the file through FileUtils; null (and a log line) when it is missing or not a particle file.
    static std::optional<ParticleEmitterConfig> fromFile(std::string_view file);
};

}  // namespace eng

// ParticleEmitterConfig: reading the emitter's keys, colours and embedded picture from a property list.
#include "platform/engine/render/ParticleEmitterConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Base64.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

// A number from the dict; non-finite values (a damaged file's "nan") read as the default.
float number(const PlistValue& dict, std::string_view key, float fallback = 0) {
    float v = dict.getFloat(key, fallback);
    return std::isfinite(v) ? v : fallback;
}

// Builds the four keys from one prefix, so "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. The fallback applies to each channel separately.
Color4F colour(const PlistValue& dict, std::string_view prefix, float fallback) {
    std::string p(prefix);
    return {number(dict, p + "Red", fallback), number(dict, p + "Green", fallback),
            number(dict, p + "Blue", fallback), number(dict, p + "Alpha", fallback)};
}

}  // namespace

std::optional<ParticleEmitterConfig> ParticleEmitterConfig::fromPlist(const PlistValue& dict,
                                                                      std::string_view sourceName) {
    if (!dict.isDict()) {
        logFormat(LogLevel::Warn, kEngineTag, "ParticleSystem: '%.*s' is not a particle dictionary",
                  int(sourceName.size()), sourceName.data());
        return std::nullopt;
    }
    ParticleEmitterConfig c;
    float total = number(dict, "maxParticles");
    // A missing or non-finite count reads as 0 and is refused here. The test runs on the float,
    // before the cast, so a huge value cannot overflow the int; a fraction within range is cut,
    // 10.7 giving 10.
    if (!(total >= 1 && total <= kMaxParticles)) {
        logFormat(LogLevel::Warn, kEngineTag, "ParticleSystem: '%.*s' has maxParticles %g, outside 1..%d",
                  int(sourceName.size()), sourceName.data(), double(total), kMaxParticles);
        return std::nullopt;
    }
    c.totalParticles = int(total);
    c.duration = number(dict, "duration", kDurationInfinity);
    // A negative lifespan becomes 0, which also keeps the derived rate below from dividing by it.
    c.life = std::max(0.0f, number(dict, "particleLifespan"));
    c.lifeVar = number(dict, "particleLifespanVariance");
    float rate = number(dict, "emissionRate");
    // A lifespan near zero overflows the derived rate; the largest float still means "all at once".
    float derived =
        c.life > 0 ? std::min(float(c.totalParticles) / c.life, std::numeric_limits<float>::max()) : 0;
    // A positive rate in the file wins. Otherwise 200 particles living 4 seconds give 50 per
    // second, and a lifespan of 0 gives a rate of 0.
    c.emissionRate = rate > 0 ? rate : derived;
    c.angle = number(dict, "angle");
    c.angleVar = number(dict, "angleVariance");
    c.sourcePosition = {number(dict, "sourcePositionx"), number(dict, "sourcePositiony")};
    c.posVar = {number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey")};
    // Missing colour channels read as 1, so a file without colours gives opaque white, while
    // missing variances read as 0.
    c.startColor = colour(dict, "startColor", 1);
    c.startColorVar = colour(dict, "startColorVariance", 0);
    c.endColor = colour(dict, "finishColor", 1);
    c.endColorVar = colour(dict, "finishColorVariance", 0);
    c.startSize = number(dict, "startParticleSize");
    c.startSizeVar = number(dict, "startParticleSizeVariance");
    // A missing finish size reads as kSameAsStart rather than 0, so particles keep their size
    // instead of shrinking away.
    c.endSize = number(dict, "finishParticleSize", kSameAsStart);
    c.endSizeVar = number(dict, "finishParticleSizeVariance");
    c.startSpin = number(dict, "rotationStart");
    c.startSpinVar = number(dict, "rotationStartVariance");
    c.endSpin = number(dict, "rotationEnd");
    c.endSpinVar = number(dict, "rotationEndVariance");

    // Any emitterType other than 1, or none, means gravity. The keys of both modes are read below
    // whichever is chosen.
    c.mode = dict.getInt("emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    c.gravity = {number(dict, "gravityx"), number(dict, "gravityy")};
    c.speed = number(dict, "speed");
    c.speedVar = number(dict, "speedVariance");
    c.radialAccel = number(dict, "radialAcceleration");
    c.radialAccelVar = number(dict, "radialAccelVariance");
    c.tangentialAccel = number(dict, "tangentialAcceleration");
    c.tangentialAccelVar = number(dict, "tangentialAccelVariance");
    c.rotationIsDir = dict.getBool("rotationIsDir");
    // In radius mode the file's maxRadius is the start and its minRadius the end; a missing
    // minRadius keeps the start radius.
    c.startRadius = number(dict, "maxRadius");
    c.startRadiusVar = number(dict, "maxRadiusVariance");
    c.endRadius = number(dict, "minRadius", kSameAsStart);
    c.endRadiusVar = number(dict, "minRadiusVariance");
    c.rotatePerSecond = number(dict, "rotatePerSecond");
    c.rotatePerSecondVar = number(dict, "rotatePerSecondVariance");

    // A default BlendFunc supplies whichever factor the file leaves out, source and destination
    // independently.
    BlendFunc defaults;
    c.blend = {uint32_t(dict.getInt("blendFuncSource", int(defaults.src))),
               uint32_t(dict.getInt("blendFuncDestination", int(defaults.dst)))};
    c.textureFileName = dict.getString("textureFileName");
    if (const PlistValue* image = dict.find("textureImageData")) {
        // The picture may be a plist data element, taken as it is, or text that still needs base64
        // decoding.
        if (image->type() == PlistValue::Type::Data) {
            c.textureImageData = image->asData();
        } else if (auto bytes = decodeBase64(image->asString())) {
            c.textureImageData = std::move(*bytes);
        } else {
            // Bad base64 is only logged: the config is still returned, with textureImageData empty
            // and textureFileName as read.
            logFormat(LogLevel::Warn, kEngineTag, "ParticleSystem: '%.*s' has bad base64 in textureImageData",
                      int(sourceName.size()), sourceName.data());
        }
    }
    return c;
}

std::optional<ParticleEmitterConfig> ParticleEmitterConfig::fromFile(std::string_view file) {
    std::optional<PlistValue> plist = PlistValue::parseFile(file);
    if (!plist) {
        logFormat(LogLevel::Warn, kEngineTag, "ParticleSystem: cannot read '%.*s'", int(file.size()),
                  file.data());
        return std::nullopt;
    }
    std::optional<ParticleEmitterConfig> config = fromPlist(*plist, file);
    if (config) {
        std::string full = FileUtils::getInstance().fullPathForFilename(file);
        size_t slash = full.rfind('/');
        config->folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    }
    return config;
}

}  // namespace eng

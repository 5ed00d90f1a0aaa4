// Fuzzes the particle-file reader: any property list is either refused or gives an emitter whose values are
// all finite and in range, and a system made from it emits, moves and draws particles for a few frames
// without a sanitizer report. Pictures are dropped before the system is made: the image decoders have a
// target of their own.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/Plist.h"
#include "platform/engine/render/NullBackend.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"

namespace {

using eng::ParticleEmitterConfig;

bool finite(float v) {
    return std::isfinite(v);
}
bool finite(eng::Vec2 v) {
    return finite(v.x) && finite(v.y);
}
bool finite(const eng::Color4F& k) {
    return finite(k.r) && finite(k.g) && finite(k.b) && finite(k.a);
}

bool finite(const ParticleEmitterConfig& c) {
    bool timing = finite(c.duration) && finite(c.emissionRate) && finite(c.life) && finite(c.lifeVar);
    bool placing = finite(c.angle) && finite(c.angleVar) && finite(c.sourcePosition) && finite(c.posVar);
    bool colours =
        finite(c.startColor) && finite(c.startColorVar) && finite(c.endColor) && finite(c.endColorVar);
    bool sizes = finite(c.startSize) && finite(c.startSizeVar) && finite(c.endSize) && finite(c.endSizeVar);
    bool spins = finite(c.startSpin) && finite(c.startSpinVar) && finite(c.endSpin) && finite(c.endSpinVar);
    bool gravity = finite(c.gravity) && finite(c.speed) && finite(c.speedVar) && finite(c.radialAccel) &&
                   finite(c.radialAccelVar) && finite(c.tangentialAccel) && finite(c.tangentialAccelVar);
    bool radius = finite(c.startRadius) && finite(c.startRadiusVar) && finite(c.endRadius) &&
                  finite(c.endRadiusVar) && finite(c.rotatePerSecond) && finite(c.rotatePerSecondVar);
    return timing && placing && colours && sizes && spins && gravity && radius;
}

void run(ParticleEmitterConfig config) {
    config.textureFileName.clear();
    config.textureImageData.clear();
    eng::ParticleSystem* system = eng::ParticleSystem::createWithConfig(config);
    if (!system) std::abort();  // the reader already checked what a system needs
    system->setRandomSeed(1);
    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    // A still frame after the first emission too: particles emitted then have not aged yet.
    for (float dt : {0.016f, 0.0f, 0.5f, 3.0f}) {
        system->update(dt);
        renderer.beginFrame();
        system->visit(renderer, eng::AffineTransform::identity(), true);
        renderer.endFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    eng::Director::getInstance().setRenderer(
        std::make_unique<eng::Renderer>(std::make_unique<eng::NullBackend>()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto plist = eng::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (plist) {
        auto config = ParticleEmitterConfig::fromPlist(*plist, "fuzz");
        if (config) {
            if (config->totalParticles < 1 || config->totalParticles > ParticleEmitterConfig::kMaxParticles ||
                !finite(*config)) {
                std::abort();
            }
            run(std::move(*config));
        }
    }
    eng::AutoreleasePool::getInstance().clear();
    eng::clearLogLines();
    return 0;
}

// ParticleSystem: creation from a file or a config, the texture, emitting, moving particles and drawing.
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/data/Inflate.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {
namespace {

// Different systems get different streams unless a test seeds them.
uint32_t nextSeed() {
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

// Tests the two-byte zlib header: the low four bits of the first byte must be 8 (deflate), and
// both bytes read as one big-endian number must be a multiple of 31. For example, 0x78 0x9C gives
// 30876, which is 996 * 31.
bool isZlib(const std::vector<uint8_t>& b) {
    return b.size() >= 2 && (b[0] & 0x0f) == 8 && ((b[0] << 8) | b[1]) % 31 == 0;
}

// NaN reads as 0: a particle with a near-zero life has an infinite colour step, and a still frame multiplies
// it by zero.
float clamp01(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

Color4F clampColour(const Color4F& c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

Color4F add(const Color4F& a, const Color4F& b, float s) {
    return {a.r + b.r * s, a.g + b.g * s, a.b + b.b * s, a.a + b.a * s};
}

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return createInit<ParticleSystem>();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem& s) { return s.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleEmitterConfig& config) {
    return createWith<ParticleSystem>([&](ParticleSystem& s) { return s.initWithConfig(config); });
}

// Seeds the generator, and initWithConfig calls this too, so a seed given through setRandomSeed
// lasts only if it is set after initialisation.
bool ParticleSystem::init() {
    random_.seed(nextSeed());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::optional<ParticleEmitterConfig> config = ParticleEmitterConfig::fromFile(plistFile);
    return config && initWithConfig(*config);
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config) {
    init();
    config_ = config;
    config_.totalParticles = std::clamp(config_.totalParticles, 0, ParticleEmitterConfig::kMaxParticles);
    particles_.clear();
    particles_.reserve(size_t(config_.totalParticles));
    setPosition(config_.sourcePosition);
    // The order matters: updatePremultiplied reads the texture that loadTexture sets, and
    // resetSystem reads the clamped total to decide whether the system is active.
    loadTexture();
    updatePremultiplied();
    resetSystem();
    return true;
}

void ParticleSystem::loadTexture() {
    const std::string& name = config_.textureFileName;
    FileUtils& files = FileUtils::getInstance();
    if (!name.empty()) {
        for (const std::string& candidate : {config_.folder + name, name}) {
            if (!files.isFileExist(candidate)) continue;
            if (Texture2D* texture = TextureCache::getInstance().addImage(candidate)) {
                texture_ = texture;
                return;
            }
        }
    }
    if (!config_.textureImageData.empty()) {
        TextureCache& cache = TextureCache::getInstance();
        // The key is the path the picture would have as a file, so another system made from the
        // same config can find the texture in the cache and skip inflating and decoding.
        std::string key = config_.folder + (name.empty() ? std::string("particle-image") : name);
        if (Texture2D* cached = cache.getTextureForKey(key)) {
            texture_ = cached;
            return;
        }
        const std::vector<uint8_t>& raw = config_.textureImageData;
        std::optional<std::vector<uint8_t>> inflated;
        if (isGzip(raw.data(), raw.size()) || isZlib(raw)) inflated = inflateData(raw.data(), raw.size());
        const std::vector<uint8_t>& encoded = inflated ? *inflated : raw;
        Image image;
        if (image.initWithData(encoded.data(), encoded.size(), cache.isPremultiplyAlpha(), key)) {
            texture_ = cache.addImage(image, key);
            if (texture_) return;
        }
    }
    logFormat(LogLevel::Warn, kEngineTag, "ParticleSystem: no texture '%s', drawing untextured",
              name.c_str());
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    updatePremultiplied();
}

void ParticleSystem::setBlendFunc(const BlendFunc& blend) {
    config_.blend = blend;
    updatePremultiplied();
}

void ParticleSystem::updatePremultiplied() {
    // Files written for straight-alpha pictures use the premultiplied default blend; switch it, as those
    // files expect.
    bool premultiplied = texture_ && texture_->hasPremultipliedAlpha();
    if (texture_ && !premultiplied && config_.blend == BlendFunc::alphaPremultiplied()) {
        config_.blend = BlendFunc::alphaNonPremultiplied();
    }
    // draw multiplies the colour by alpha only when this is true. Without a texture it is false,
    // and the blend function is left as it was.
    premultipliedColours_ = premultiplied && config_.blend == BlendFunc::alphaPremultiplied();
}

void ParticleSystem::setTotalParticles(int total) {
    config_.totalParticles = std::clamp(total, 0, ParticleEmitterConfig::kMaxParticles);
    // Drops particles from the tail at once instead of letting them play out: with 10 alive and a
    // new total of 4, indices 4 to 9 go. Removal in update reorders the vector, so these are not
    // necessarily the youngest.
    if (particles_.size() > size_t(config_.totalParticles)) particles_.resize(size_t(config_.totalParticles));
}

// ---- life cycle
// -------------------------------------------------------------------------------------------------

void ParticleSystem::resetSystem() {
    active_ = config_.totalParticles > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// ---- simulation
// -------------------------------------------------------------------------------------------------

float ParticleSystem::random11() {
    // Straight from the generator's 32 bits, so a seed gives the same run with any standard library.
    return float(double(random_()) / 2147483648.0 - 1.0);
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    AffineTransform nodeToWorld = getNodeToWorldTransform();
    for (int i = 0; i < count; ++i) {
        particles_.emplace_back();
        initParticle(particles_.back(), nodeToWorld);
    }
}

// Each random11 call takes the next number from the generator, and braced lists evaluate left to
// right, so a seeded run depends on the order and number of draws here. Adding, moving or skipping
// one shifts the values that follow.
void ParticleSystem::initParticle(Particle& p, const AffineTransform& nodeToWorld) {
    const ParticleEmitterConfig& c = config_;
    // With life 2 and lifeVar 0.5 this gives 1.5 to 2.5 seconds. A variance larger than the life
    // can go below zero; that becomes 0, and update removes such a particle in the same pass that
    // emitted it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    p.pos = {sourcePosition_.x + c.posVar.x * random11(), sourcePosition_.y + c.posVar.y * random11()};

    Color4F start = clampColour(
        {c.startColor.r + c.startColorVar.r * random11(), c.startColor.g + c.startColorVar.g * random11(),
         c.startColor.b + c.startColorVar.b * random11(), c.startColor.a + c.startColorVar.a * random11()});
    Color4F end = clampColour(
        {c.endColor.r + c.endColorVar.r * random11(), c.endColor.g + c.endColorVar.g * random11(),
         c.endColor.b + c.endColorVar.b * random11(), c.endColor.a + c.endColorVar.a * random11()});
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    if (c.endSize == ParticleEmitterConfig::kSameAsStart) {
        p.deltaSize = 0;
    } else {
        p.deltaSize = (std::max(0.0f, c.endSize + c.endSizeVar * random11()) - p.size) / life;
    }
    float startSpin = c.startSpin + c.startSpinVar * random11();
    float endSpin = c.endSpin + c.endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    if (positionType_ == PositionType::Free) p.startPos = nodeToWorld.apply({});
    if (positionType_ == PositionType::Relative) p.startPos = getPosition();

    float a = degToRad(c.angle + c.angleVar * random11());
    if (c.mode == ParticleEmitterConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        // The sign is reversed because draw negates the rotation again, which leaves the quad's x
        // axis along the starting direction. This is set once: later changes of dir do not turn
        // the particle, only deltaRotation does.
        if (c.rotationIsDir) p.rotation = -radToDeg(p.dir.angle());
    } else {
        float startRadius = c.startRadius + c.startRadiusVar * random11();
        float endRadius = c.endRadius + c.endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius =
            c.endRadius == ParticleEmitterConfig::kSameAsStart ? 0 : (endRadius - startRadius) / life;
        p.angle = a;
        // Holds radians per second despite its name, because advance adds it to p.angle, which is
        // in radians.
        p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVar * random11());
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleEmitterConfig::Mode::Gravity) {
        // Positions are relative to the node's origin, so radial points away from it, and
        // tangential is radial turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        Vec2 radial = p.pos.normalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, replacing the one from initParticle, so
        // the source position and its variance do not show in this mode. The minus signs put the
        // particle opposite its angle: angle 0 with radius 50 gives (-50, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color = add(p.color, p.deltaColor, dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    dt = std::max(0.0f, dt);
    if (active_ && config_.emissionRate > 0) {
        float interval = 1 / config_.emissionRate;
        if (!isFull()) emitCounter_ += dt;
        int room = config_.totalParticles - int(particles_.size());
        // Bounded before the conversion: at a huge rate the due count does not fit an int.
        int count = int(std::min(float(room), emitCounter_ / interval));
        emit(count);
        // Takes off only what was emitted and keeps the rest: at rate 10 with 0.35 seconds banked,
        // 3 particles go out and about 0.05 stays. The count is negative when the total was
        // lowered below the living number through getEmitter, and then nothing is taken off.
        emitCounter_ -= interval * float(std::max(count, 0));
        elapsed_ += dt;
        // Checked after emitting, with a strict comparison: with duration 1 and steps of 0.25, the
        // fourth update reaches 1 and carries on, and the fifth can emit once more before it
        // stops.
        if (config_.duration != ParticleEmitterConfig::kDurationInfinity && config_.duration < elapsed_) {
            stopSystem();
        }
    }
    // The index advances only past survivors, because after a removal the same slot holds the
    // former last particle, which still has to be aged in this pass.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Order among particles does not matter for drawing, so the last one fills the gap.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    // An inactive system without particles meets this test even if it never emitted, so an empty
    // one from create() with auto-remove on leaves its parent in its first update.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        unscheduleUpdate();
        // Kept alive until the frame ends: this update is still running on it.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

// ---- drawing
// ----------------------------------------------------------------------------------------------------

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (particles_.empty()) return;
    // How far the emitter moved since each particle left it, in node space.
    AffineTransform worldToNode = transform.inverse();
    Vec2 worldOrigin = transform.apply({});
    AffineTransform parentToNode = getParentToNodeTransform();
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;

    quads_.clear();
    quads_.reserve(particles_.size());
    for (const Particle& p : particles_) {
        Vec2 at = p.pos;
        // Subtracting the emitter's movement leaves the particle where it was: emitted at world x
        // 100 by a node now at x 130, unrotated and unscaled, it shifts by -30 in node space.
        if (positionType_ == PositionType::Free) at -= worldToNode.applyToVector(worldOrigin - p.startPos);
        if (positionType_ == PositionType::Relative)
            at -= parentToNode.applyToVector(getPosition() - p.startPos);

        // Clamped before the casts below, since converting a float outside the uint8_t range is
        // undefined. The tint is already 0 to 255, so a red of 1 with alpha 0.5 and tint 255 gives
        // 127 when premultiplied and 255 when straight.
        Color4F c = clampColour(p.color);
        float alpha = c.a * opacity;
        float rgbScale = premultipliedColours_ ? alpha : 1.0f;
        Color4B colour{uint8_t(c.r * rgbScale * tint.r), uint8_t(c.g * rgbScale * tint.g),
                       uint8_t(c.b * rgbScale * tint.b), uint8_t(alpha * 255)};

        float half = p.size / 2;
        // Positive rotation turns clockwise with y up, while the corner formula turns
        // counter-clockwise, hence the minus.
        float r = -degToRad(p.rotation);
        float cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float x, float y) { return Vec2(at.x + x * cr - y * sr, at.y + x * sr + y * cr); };
        Quad q;
        q.bl = {corner(-half, -half), colour, {0, 1}};
        q.br = {corner(half, -half), colour, {1, 1}};
        q.tl = {corner(-half, half), colour, {0, 0}};
        q.tr = {corner(half, half), colour, {1, 0}};
        quads_.push_back(transformed(q, transform));
    }
    Material material{texture_.get(), program_.resolve(getProgramName()), config_.blend};
    renderer.addQuads(material, getGlobalZOrder(), quads_.data(), quads_.size());
}

}  // namespace eng

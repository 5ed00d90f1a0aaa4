// A particle system: an emitter of textured quads whose position, colour, size and spin change over their
// lives.
//
// Emission. While active, the system emits emissionRate particles per second (whole particles only; the rest
// carries over to the next update) until totalParticles are alive, and stops itself once its duration has
// passed (-1: never). New particles move in the update that emits them. A stopped system emits nothing and
// its living particles play out; resetSystem removes them at once and starts emitting again. A system made
// from a file starts active; the empty one from create() is inactive and draws nothing.
//
// Position types: Free particles stay where they were emitted in the world when the emitter moves; Relative
// ones stay put in the emitter's parent, so they follow the parent but not the emitter; Grouped ones move
// with the emitter. The emitter's rotation and scale apply to all three. The file's source position becomes
// the node's position (files place the emitter in their editor's preview); particles start at sourcePosition
// (node space, default zero) plus the position variance.
//
// Randomness comes from the system's own generator, seeded per system; setRandomSeed makes a run repeatable.
// With auto-remove on, a system that is stopped and has no particles left removes itself from its parent at
// the end of that update. Updates run once per frame while the node is in the running scene; calling
// update directly steps the system by hand.
//
// Drawing: one quad per particle, upright texture, colour premultiplied when the texture is and the blend
// function is the default premultiplied one (otherwise straight, as the file's blend function expects), all
// modulated by the node's displayed colour and opacity. Without a texture the quads are drawn untextured.
// A missing or corrupt file gives no system (create answers null, with a log line); a missing texture leaves
// the system untextured, with a log line.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/render/ParticleEmitterConfig.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    struct Particle {
        Vec2 pos;       // node space, relative to the emitter
        Vec2 startPos;  // where the emitter was at emission: world (Free) or parent space (Relative)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    static ParticleSystem* create();
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleEmitterConfig& config);

    bool init() override;
    bool initWithFile(const std::string& plistFile);
    // Takes the emitter, its texture (by name, or from the embedded image) and blend function, and starts.
    bool initWithConfig(const ParticleEmitterConfig& config);

    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= size_t(config_.totalParticles); }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    float getElapsed() const { return elapsed_; }

    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    // The emitter's settings; changes apply to particles emitted afterwards.
    ParticleEmitterConfig& getEmitter() { return config_; }
    const ParticleEmitterConfig& getEmitter() const { return config_; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return config_.totalParticles; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setSourcePosition(Vec2 position) { sourcePosition_ = position; }
    Vec2 getSourcePosition() const { return sourcePosition_; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return config_.blend; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    float random11();
    void emit(int count);
    void initParticle(Particle& p, const AffineTransform& nodeToWorld);
    void advance(Particle& p, float dt) const;
    void loadTexture();
    void updatePremultiplied();

    ParticleEmitterConfig config_;
    Vec2 sourcePosition_;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    PositionType positionType_ = PositionType::Free;
    std::mt19937 random_;

    RefPtr<Texture2D> texture_;
    bool premultipliedColours_ = false;
    ProgramSelection program_;
    std::vector<Quad> quads_;
};

}  // namespace eng

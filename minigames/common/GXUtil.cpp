/*
 * Works without state of its own: each helper acts only on its arguments and the nodes passed in.
 * The render texture test reads the texture back as an image and leaves the counting to the image
 * test, which also takes a picture from elsewhere. A particle burst needs no owner, because its
 * own action removes it.
 */
#include "minigames/common/GXUtil.h"

#include "kit/TQBase.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/Node.h"

namespace {

constexpr int kFinishParticleZOrder = 1000;
constexpr float kFinishParticleSeconds = 1.0f;
constexpr size_t kBytesPerPixel = 4;

}  // namespace

int GXUtil::getRandomInt(int n) {
    return int(TQUtils::randomInt(n));
}

float GXUtil::getDistanceOfTwoPoint(const eng::Vec2& a, const eng::Vec2& b) {
    return a.distance(b);
}

void GXUtil::addWJChildToAnotherParent(eng::Node* node, eng::Node* newParent) {
    // Holds a reference across the move; without it, leaving the old parent could destroy the node
    // before the new one takes it.
    eng::RefPtr<eng::Node> keep(node);
    TQBase* base = TQBase::convertToTQBase(node);
    // Automatic registration is off while the node leaves and enters, so neither step touches its
    // listener.
    if (base) base->setAutoRegisterTouchEventListener(false, true);
    // No cleanup, so the node's running actions and schedules survive.
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    if (base) base->setAutoRegisterTouchEventListener(true, true);
}

void GXUtil::playTinyFinishParticle(eng::Node* parent, const std::string& file, const eng::Vec2& position) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    if (!particle) particle = eng::ParticleSystem::create();  // the reader logged why
    parent->addChild(particle, kFinishParticleZOrder);
    particle->setPosition(position);
    particle->resetSystem();
    particle->runAction(
        eng::Sequence::create(eng::DelayTime::create(kFinishParticleSeconds), eng::RemoveSelf::create()));
}

bool GXUtil::judgeImageClear(eng::RenderTexture* rt, float threshold) {
    return isImageClear(rt->newImage(), threshold);
}

bool GXUtil::isImageClear(const eng::Image& image, float threshold) {
    const std::vector<uint8_t>& pixels = image.pixels();
    size_t total = size_t(image.width()) * size_t(image.height());
    // An empty picture or a buffer too short for its size counts as not clear, which also rules
    // out a division by zero and reads past the end.
    if (total == 0 || pixels.size() < total * kBytesPerPixel) return false;
    size_t cleared = 0;
    for (size_t i = 0; i < total; ++i) {
        const uint8_t* p = &pixels[i * kBytesPerPixel];
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++cleared;
        // Tested inside the loop to stop early: with 4 pixels and a threshold of 0.5, the second
        // cleared one decides.
        if (double(cleared) / double(total) >= double(threshold)) return true;
    }
    return false;
}

// TransitionScene and TransitionFade: swapping the scenes' callbacks, the tick, and the fade overlay.
#include "platform/engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace eng {

// Runs a timed hand-over between two retained scenes. Entering turns input off, enters the
// incoming scene and schedules a per-frame tick, which adds up time until it asks the director to
// put the incoming scene in its place. Leaving goes through finish, which ends the outgoing scene
// and turns input back on. Drawing is left to drawTransition, where the fade picks one scene by
// progress and lays a coloured overlay on it.
TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!in || !Scene::init()) return false;
    // A NaN or infinite duration becomes 0, for which getProgress gives 1 and the first tick is
    // already due.
    duration_ = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    in_ = in;
    in_->retain();
    out_ = Director::getInstance().getRunningScene();
    if (out_ == in_) out_ = nullptr;
    if (out_) out_->retain();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    getScheduler().scheduleUpdate([this](float dt) { tick(dt); }, this, 0, false, this);
}

void TransitionScene::tick(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ < duration_) return;
    elapsed_ = duration_;
    // A transition that was itself replaced leaves the hand-over to whatever replaced it.
    Director& director = Director::getInstance();
    if (director.getRunningScene() == this && !director.getNextScene()) director.replaceScene(in_);
}

// Can run more than once for a transition, as onExit calls it too; outExited_ keeps the outgoing
// scene's onExit and cleanup from being repeated.
void TransitionScene::finish() {
    finished_ = true;
    if (out_ && !outExited_) {
        outExited_ = true;
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
    }
    Director::getInstance().getEventDispatcher().setEnabled(true);
}

void TransitionScene::onExit() {
    Scene::onExit();
    finish();
    // Replaced before it could hand over: the scene it brought in leaves with it.
    Director& director = Director::getInstance();
    // On a normal hand-over the director must already name in_ as running here, or the scene
    // taking over would be stopped.
    if (in_->isRunning() && director.getRunningScene() != in_) {
        in_->onExitTransitionDidStart();
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    getScheduler().unscheduleUpdate(this);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    drawTransition(renderer, parentTransform, parentDirty);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return createWith<TransitionFade>(
        [&](TransitionFade& t) { return t.initWithColor(duration, scene, color); });
}

TransitionFade::~TransitionFade() {
    if (overlay_) overlay_->release();
}

bool TransitionFade::initWithColor(float duration, Scene* scene, Color3B color) {
    if (!initWithDuration(duration, scene)) return false;
    Size win = Director::getInstance().getWinSize();
    overlay_ = LayerColor::create({color.r, color.g, color.b, 255}, win.width, win.height);
    overlay_->retain();
    return true;
}

uint8_t TransitionFade::getOverlayOpacity() const {
    float p = getProgress();
    // Strength peaks halfway: progress 0.25 gives 0.5 and opacity 128, 0.5 gives 255, and 0.75
    // gives 128 again.
    float strength = p < 0.5f ? p * 2 : (1 - p) * 2;
    return uint8_t(std::clamp(strength, 0.0f, 1.0f) * 255 + 0.5f);
}

void TransitionFade::drawTransition(Renderer& renderer, const AffineTransform& parentTransform,
                                    bool parentDirty) {
    // The scenes change at progress 0.5, when the overlay is opaque and hides the cut.
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, parentTransform, parentDirty);
    overlay_->setOpacity(getOverlayOpacity());
    overlay_->visit(renderer, parentTransform, parentDirty);
}

}  // namespace eng

// Director: the view and design resolution, the scene stack, the frame loop, its hooks and queued input.
#include "platform/engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/scene/Transition.h"

namespace eng {

// Runs the game frame by frame: mainLoop applies a waiting scene change, sends out queued input,
// advances the scheduler and frame hooks, draws the running scene and empties the autorelease
// pool. Scene requests only fill next_, so one made during an update leaves the running scene in
// place until applyNextScene swaps it at the start of a later frame. running_, next_ and each
// entry of stack_ hold their own reference. The view part turns the frame and design sizes into
// scales and a visible area.
Director& Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<Renderer>()) {
    // Actions advance inside scheduler_->update, so they stand still while the director is paused.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                               Scheduler::kPrioritySystem, false);
}

Director::~Director() = default;

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null is ignored because mainLoop uses renderer_ without a check.
    if (renderer) renderer_ = std::move(renderer);
}

// ---- view
// -------------------------------------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    // The negated test refuses NaN as well. A zero frame would give a zero scale, which later
    // steps divide by.
    if (!(pixels.width > 0 && pixels.height > 0)) {
        logWrite(LogLevel::Warn, kEngineTag, "setFrameSize: the frame must have a positive size");
        return;
    }
    frameSize_ = pixels;
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // updateView divides by the design size, so a bad one is refused and the old one stays.
    if (!(width > 0 && height > 0)) {
        logWrite(LogLevel::Warn, kEngineTag, "setDesignResolutionSize: the design must have a positive size");
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    updateView();
}

// With a 1920x1080 frame and a 960x640 design, sx is 2 and sy is 1.6875. NoBorder takes 2 and
// fills the frame, cutting off part of the design; ShowAll takes 1.6875 and fits all of it;
// ExactFit uses both and stretches.
void Director::updateView() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(sx, sy);
            break;
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx, scaleY_ = sy;
            break;
    }
    if (policy_ == ResolutionPolicy::NoBorder) {
        // In that example the visible size is 960x540 and the origin is (0, 50): 50 points are
        // hidden at the bottom and 50 at the top.
        visibleSize_ = {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
        visibleOrigin_ = {(designSize_.width - visibleSize_.width) / 2,
                          (designSize_.height - visibleSize_.height) / 2};
    } else {
        visibleSize_ = designSize_;
        visibleOrigin_ = {};
    }
}

// Frame pixels count down from the top and design points up from the bottom, hence the reversed
// subtraction for y. With a 1920x1080 frame, a 960x640 design and NoBorder, pixel (0, 0) becomes
// (0, 590), the top left of the visible area.
Vec2 Director::convertFrameToDesign(Vec2 framePixel) const {
    // The design area is centred in the frame whatever the policy, so both axes measure from the centre.
    float x = (framePixel.x - frameSize_.width / 2) / scaleX_ + designSize_.width / 2;
    float y = (frameSize_.height / 2 - framePixel.y) / scaleY_ + designSize_.height / 2;
    return {x, y};
}

// ---- scenes
// -----------------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (running_ || next_) {
        logWrite(LogLevel::Warn, kEngineTag, "runWithScene: a scene already runs; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logWrite(LogLevel::Warn, kEngineTag, "replaceScene: no scene");
        return;
    }
    // Retain before releasing next_: when the same scene is asked for twice, the release could
    // otherwise free it.
    scene->retain();
    if (next_) next_->release();  // the last request of a frame wins
    next_ = scene;
    cleanupOutgoing_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        // The stack takes its own reference, because applyNextScene releases the one held by
        // running_.
        running_->retain();
        stack_.push_back(running_);
    }
    replaceScene(scene);
    // Must follow replaceScene, which sets the flag to true. The outgoing scene will come back, so
    // it must not be cleaned up.
    cleanupOutgoing_ = false;
}

void Director::popScene() {
    if (stack_.empty()) {
        logWrite(LogLevel::Warn, kEngineTag, "popScene: no scene to go back to");
        return;
    }
    Scene* previous = stack_.back();
    stack_.pop_back();
    // The stack's reference keeps the scene alive until replaceScene has retained it.
    replaceScene(previous);
    previous->release();  // replaceScene took its own reference
}

void Director::endScene(Scene* scene, bool cleanup) {
    // Exit callbacks may drop other references to the scene, so one is held until cleanup is done.
    RefPtr<Scene> keep(scene);
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    // Cleanup does not depend on the scene running: a scene waiting on the stack has already
    // exited but still needs it in reset.
    if (cleanup) scene->cleanup();
}

// Needs a non-null next_, which mainLoop checks. There are two paths: a finished transition hands
// over to its incoming scene, or the old scene ends and the next one enters.
void Director::applyNextScene() {
    Scene* next = next_;
    // Cleared before any callback runs, so a scene that asks for another one while entering or
    // leaving has its request kept for a later frame.
    next_ = nullptr;
    Scene* old = running_;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);

    if (oldTransition && oldTransition->getInScene() == next && next->isRunning()) {
        // A transition hands over to the scene it brought in, which is already running.
        running_ = next;  // takes over the reference next_ held
        endScene(oldTransition, true);
        oldTransition->release();
        eventDispatcher_->setEnabled(true);
        // onEnter is not called here, as the scene is already running; it only has to learn that
        // the transition is over.
        next->onEnterTransitionDidFinish();
        return;
    }
    // A transition ends the outgoing scene itself, when it finishes; anything else ends it now.
    bool pushed = !stack_.empty() && stack_.back() == old;
    // A scene on top of the stack is exited without cleanup, so that popScene can bring it back.
    if (old && !nextTransition) endScene(old, cleanupOutgoing_ && !pushed);
    // Set before onEnter, so code called from there already finds the new scene as the running
    // one.
    running_ = next;
    if (old) old->release();
    if (!next->isRunning()) {
        next->onEnter();
        // When next is a transition this call is left out, since the transition has yet to play.
        if (!nextTransition) next->onEnterTransitionDidFinish();
    }
    if (!nextTransition) eventDispatcher_->setEnabled(true);
}

// ---- loop
// -------------------------------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        logWrite(LogLevel::Warn, kEngineTag, "setAnimationInterval: the interval must be positive");
        return;
    }
    animationInterval_ = seconds;
}

void Director::mainLoop(float dt) {
    // A bad time step counts as no time passed, and the frame is still drawn.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (animating_) {
        if (next_) applyNextScene();
        // Input goes out after the scene change, so it reaches the new scene, and before the
        // updates, which see its effects in the same frame. It is sent while paused too.
        dispatchInput();
        if (!paused_) {
            scheduler_->update(dt);
            // Goes by index because a hook may add hooks, which can move the list and break
            // iterators.
            for (size_t i = 0; i < frameHooks_.size(); ++i) {
                auto hook = frameHooks_[i].second;  // a hook may remove itself
                hook(dt);
            }
        }
        renderer_->beginFrame();
        if (running_) running_->visit(*renderer_, AffineTransform::identity(), false);
        renderer_->endFrame();
        ++frames_;
    }
    // Runs even when not animating, so autoreleased objects do not pile up. It comes after
    // drawing, so objects made during the frame last until its end.
    AutoreleasePool::getInstance().clear();
}

void Director::addFrameHook(const std::string& name, std::function<void(float)> hook) {
    // A name has one hook at most; adding it again replaces the old one and moves it to the end of
    // the order.
    removeFrameHook(name);
    frameHooks_.emplace_back(name, std::move(hook));
}

void Director::removeFrameHook(const std::string& name) {
    std::erase_if(frameHooks_, [&](const auto& h) { return h.first == name; });
}

void Director::addPurgeHook(const std::string& name, std::function<void()> hook) {
    removePurgeHook(name);
    purgeHooks_.emplace_back(name, std::move(hook));
}

void Director::removePurgeHook(const std::string& name) {
    std::erase_if(purgeHooks_, [&](const auto& h) { return h.first == name; });
}

void Director::purgeCachedData() {
    // The list is walked directly, so a purge hook must not add or remove purge hooks while it
    // runs.
    for (auto& [name, hook] : purgeHooks_)
        hook();
}

void Director::purgeUnusedTextures() {
    for (auto& [name, hook] : purgeHooks_) {
        // TextureCache registers this name when it is first created; before that the loop finds
        // nothing to call.
        if (name == "textures") hook();
    }
}

// ---- input
// ------------------------------------------------------------------------------------------------------

void Director::queueTouch(EventTouch::EventCode phase, int id, Vec2 location) {
    input_.push_back({false, phase, id, location, KeyCode::None, false});
    // frames_ rises at the end of a frame, so a touch queued between frames is reported with the
    // number of the frame that will send it out.
    if (inputObserver_) inputObserver_(frames_, false, phase, id, location, KeyCode::None);
}

void Director::queueKey(KeyCode key, bool pressed) {
    // The touch fields are only fillers here; dispatchInput checks isKey first and does not read
    // them.
    input_.push_back({true, EventTouch::EventCode::Began, -1, {}, key, pressed});
    // A key is recorded once, as it is released.
    if (inputObserver_ && !pressed) inputObserver_(frames_, true, EventTouch::EventCode::Began, -1, {}, key);
}

void Director::dispatchInput() {
    std::vector<QueuedInput> pending;
    // Input queued by a handler lands in the emptied list and waits for the next frame, so the
    // loop always ends.
    pending.swap(input_);
    for (const QueuedInput& in : pending) {
        if (in.isKey) {
            EventKeyboard event(in.key, in.pressed);
            eventDispatcher_->dispatchEvent(&event);
            continue;
        }
        auto found =
            std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t.first == in.id; });
        if (in.phase == EventTouch::EventCode::Began) {
            if (found != touches_.end()) {
                logFormat(LogLevel::Warn, kEngineTag, "touch %d began twice; the first is dropped", in.id);
                touches_.erase(found);
            }
            touches_.emplace_back(in.id, Touch(in.id, in.location));
            // The event points at a local copy, because a handler may call reset, which clears
            // touches_.
            Touch touch = touches_.back().second;
            EventTouch event(in.phase, {&touch});
            eventDispatcher_->dispatchEvent(&event);
            continue;
        }
        if (found == touches_.end()) continue;  // a finger we never saw go down
        found->second.moveTo(in.location);
        Touch touch = found->second;
        // A touch that ended or was cancelled is forgotten before its handlers run; the copy still
        // carries its last position.
        if (in.phase != EventTouch::EventCode::Moved) touches_.erase(found);
        EventTouch event(in.phase, {&touch});
        eventDispatcher_->dispatchEvent(&event);
    }
}

namespace {

// Scenes end before anything else is reset: their exit callbacks may still use the objects reset after them.
const ResetHook kResetDirector("director", ResetStage::Scenes, [] { Director::getInstance().reset(); });

}  // namespace

// Brings the director back to its starting state between runs. Scenes end first, while actions,
// scheduler and listeners still exist for their exit callbacks. The view settings, the renderer
// and the frame and purge hooks are kept.
void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        // Cleared first, so exit callbacks no longer find a running scene.
        running_ = nullptr;
        endScene(old, true);
        old->release();
    }
    for (Scene* scene : stack_) {
        endScene(scene, true);
        scene->release();
    }
    stack_.clear();
    input_.clear();
    touches_.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll also removed the action update set up in the constructor; without this line
    // actions would stop moving after a reset.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                               Scheduler::kPrioritySystem, false);
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    paused_ = false;
    animating_ = true;
    ended_ = false;
    // Frame numbers name the inputs of a touch script: a fresh start counts from its own launch.
    frames_ = 0;
    // Comes last, to free what the steps above left in the pool.
    AutoreleasePool::getInstance().clear();
}

}  // namespace eng

// Animate: finding the frame for the elapsed time, showing it, and restoring the original frame on stop.
#include "platform/engine/actions/Animate.h"

#include <algorithm>

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    return createInit<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        logWrite(LogLevel::Warn, kEngineTag, "Animate: no animation");
        return false;
    }
    animation_ = animation;
    // A loop count of 0 is played as 1. Four delay units of 0.25 seconds with 2 loops last 2
    // seconds.
    return initWithDuration(animation->getDuration() * float(std::max(animation->getLoops(), 1u)));
}

Animate* Animate::clone() const {
    // The copy gets its own Animation, so later changes to this one's frames or delays do not
    // reach it.
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    return create(animation_->reversed());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    display_ = dynamic_cast<FrameDisplayTarget*>(target);
    if (!display_) {
        logFormat(LogLevel::Warn, kEngineTag, "Animate: '%s' cannot show frames", target->getName().c_str());
    }
    originalFrame_ =
        display_ && animation_->getRestoreOriginalFrame() ? display_->getDisplayFrame() : nullptr;
    splits_.clear();
    float units = 0, total = animation_->getTotalDelayUnits();
    for (const Animation::Frame& frame : animation_->getFrames()) {
        // Delays of 1, 2 and 1 units give the splits 0, 0.25 and 0.75. When all delays are 0,
        // every split is 0 and the first update goes straight to the last frame.
        splits_.push_back(total > 0 ? units / total : 0);
        units += frame.delayUnits;
    }
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    if (display_ && originalFrame_) display_->setDisplayFrame(originalFrame_.get());
    display_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!display_) return;
    // At 1 the progress is not wrapped, as that would turn the end of the last pass into the start
    // of another. With 2 loops, 0.625 becomes 1.25 passes: loop 1 at progress 0.25.
    if (t < 1) {
        // Progress over all loops becomes progress within the current pass.
        double passes = std::max(double(t), 0.0) * double(std::max(animation_->getLoops(), 1u));
        auto loop = unsigned(passes);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = float(passes - double(loop));
    }
    const auto& frames = animation_->getFrames();
    // The splits date from the start of the action, so frames added to the animation since then
    // have none and are not shown.
    size_t count = std::min(frames.size(), splits_.size());
    size_t reached = nextFrame_;
    // Ends one past the last frame due: with splits 0, 0.25 and 0.75, progress 0.25 gives 2, so
    // frame 1 is shown. The search begins at nextFrame_, so progress that falls back within a pass
    // brings no earlier frame back.
    while (reached < count && splits_[reached] <= t)
        ++reached;
    // Also covers an animation without frames, where reached - 1 below would wrap around.
    if (reached == nextFrame_) return;
    display_->setDisplayFrame(frames[reached - 1].spriteFrame.get());
    nextFrame_ = reached;
}

}  // namespace eng

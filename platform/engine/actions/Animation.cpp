// Animation: building the frame list, its delays and the reversed copy.
#include "platform/engine/actions/Animation.h"

#include <cmath>

#include "platform/engine/base/Log.h"

namespace eng {

Animation* Animation::create() {
    return createInit<Animation>();
}

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops) {
    return createInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops) {
    for (Ref* frame : frames)
        addFrame(frame);
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

void Animation::addFrame(Ref* spriteFrame, float delayUnits) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!spriteFrame || !(delayUnits >= 0) || !std::isfinite(delayUnits)) {
        logWrite(LogLevel::Warn, kEngineTag,
                 "Animation: a frame without a sprite frame or a valid delay is left out");
        return;
    }
    frames_.push_back({RefPtr<Ref>(spriteFrame), delayUnits});
    // Kept in step with frames_, so getDuration needs no loop and Animate can divide by it to
    // place each frame.
    totalDelayUnits_ += delayUnits;
}

void Animation::setDelayPerUnit(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        logFormat(LogLevel::Warn, kEngineTag, "Animation: delay %f taken as 0", double(seconds));
        seconds = 0;
    }
    delayPerUnit_ = seconds;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the list but not the sprite frames: both animations hold counted references to the
    // same ones.
    copy->frames_ = frames_;
    copy->totalDelayUnits_ = totalDelayUnits_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Each delay travels with its frame, so delays of 1, 2 and 3 units become 3, 2 and 1. The
    // total stays as clone copied it, since the order does not change the sum.
    copy->frames_.assign(frames_.rbegin(), frames_.rend());
    return copy;
}

}  // namespace eng

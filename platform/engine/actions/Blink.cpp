// Blink: toggling visibility by slice of the duration and restoring it on stop.
#include "platform/engine/actions/Blink.h"

#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {

Blink* Blink::create(float duration, int blinks) {
    return createInit<Blink>(duration, blinks);
}

bool Blink::init(float duration, int blinks) {
    if (blinks < 0) {
        logFormat(LogLevel::Warn, kEngineTag, "blink: %d blinks taken as 0", blinks);
        blinks = 0;
    }
    blinks_ = blinks;
    return initWithDuration(duration);
}

Blink* Blink::clone() const {
    return create(duration_, blinks_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_ || blinks_ == 0) return;
    // Each blink is a slice of the progress: hidden in its first half, shown in its second.
    float slice = 1.0f / float(blinks_);
    // With 2 blinks a slice is 0.5: t = 0.6 gives 0.1 and hides, t = 0.8 gives 0.3 and shows. At t
    // = 1 the remainder is 0, which hides, so the final visibility depends on stop.
    float into = std::fmod(t, slice);
    target_->setVisible(into > slice / 2);
}

}  // namespace eng

// FadeTo, FadeIn and FadeOut: creation, reversal and the opacity at each progress.
#include "platform/engine/actions/Fade.h"

#include "platform/engine/actions/Lerp.h"
#include "platform/engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so earlier steps of a sequence can change the opacity
    // first.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    return createInit<FadeIn>(duration, uint8_t(255));
}

// Without this override a clone would be a plain FadeTo, whose reverse is null.
FadeIn* FadeIn::clone() const {
    return create(duration_);
}

// The opposite fade heads for 0, not for the opacity this one started from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createInit<FadeOut>(duration, uint8_t(0));
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace eng

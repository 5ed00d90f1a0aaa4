// TintTo and TintBy: creation, reversal and the clamped colour at each progress.
#include "platform/engine/actions/Tint.h"

#include "platform/engine/actions/Lerp.h"
#include "platform/engine/scene/Node.h"

namespace eng {

// Fades a node's colour, either to a fixed colour or by signed amounts per channel. Both actions
// read the node's colour when they start and compute each frame from that stored colour and the
// progress, so rounding does not build up from frame to frame. Starting must therefore come before
// updating.
TintTo* TintTo::create(float duration, const Color3B& color) {
    return createInit<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(duration_, to_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at start, not at creation, so colour changes made by earlier actions count.
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        {lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t), lerpChannel(from_.b, to_.b, t)});
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createInit<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    delta_[0] = deltaRed;
    delta_[1] = deltaGreen;
    delta_[2] = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return create(duration_, delta_[0], delta_[1], delta_[2]);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t gives an int, and braces or arguments need the narrow type back.
    return create(duration_, int16_t(-delta_[0]), int16_t(-delta_[1]), int16_t(-delta_[2]));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto channel = [t](uint8_t from, int16_t delta) {
        // The end value is passed unclamped as a float: from 200 with delta 100 it is 300, so
        // halfway gives 250 and the last part stays at 255.
        return lerpChannel(from, float(from) + float(delta), t);
    };
    target_->setColor(
        {channel(from_.r, delta_[0]), channel(from_.g, delta_[1]), channel(from_.b, delta_[2])});
}

}  // namespace eng

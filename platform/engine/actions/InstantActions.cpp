// The instant node actions: creation, reversal and the single change each one makes.
#include "platform/engine/actions/InstantActions.h"

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {
namespace {

// Finds the flipping interface at run time, since a plain Node pointer does not offer it. A node
// lacking it gets a warning naming the action, and the null result makes the caller skip the flip.
Flippable* flippable(Node* target, const char* action) {
    auto* f = dynamic_cast<Flippable*>(target);
    if (!f) logFormat(LogLevel::Warn, kEngineTag, "%s: '%s' cannot flip", action, target->getName().c_str());
    return f;
}

}  // namespace

Show* Show::create() {
    return createInit<Show>();
}
// Defined here because Hide is declared after Show in the header.
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createInit<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createInit<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createInit<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // Keep this the last use of the action's members: removal with cleanup ends the action, which
    // may release it.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& position) {
    return createInit<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

FlipX* FlipX::create(bool flipped) {
    return createInit<FlipX>(flipped);
}

bool FlipX::init(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipX::update(float) {
    if (!target_) return;
    if (Flippable* f = flippable(target_, "FlipX")) f->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    return createInit<FlipY>(flipped);
}

bool FlipY::init(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipY::update(float) {
    if (!target_) return;
    if (Flippable* f = flippable(target_, "FlipY")) f->setFlippedY(flipped_);
}

}  // namespace eng

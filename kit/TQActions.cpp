// The kit's small actions: creation, the change each one makes, and the random delay's draw.
#include "kit/TQActions.h"

#include <algorithm>

#include "kit/TQBase.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Node.h"

// Each create returns an autoreleased action that already holds its settings, and the change
// itself is made in update. Show and hide act on the node they were given, the other instant
// actions on the running target or, for sounds, on an id. The node is retained here and released
// in the destructor; since clone goes through create, every copy holds its own reference. A null
// node is accepted and makes the action do nothing.
TQActionShow* TQActionShow::create(eng::Node* node) {
    auto* a = eng::autoreleased(new TQActionShow());
    a->node_ = node;
    if (node) node->retain();
    return a;
}

TQActionShow::~TQActionShow() {
    if (node_) node_->release();
}

void TQActionShow::update(float) {
    if (node_) node_->setVisible(true);
}

TQActionHide* TQActionHide::create(eng::Node* node) {
    auto* a = eng::autoreleased(new TQActionHide());
    a->node_ = node;
    if (node) node->retain();
    return a;
}

TQActionHide::~TQActionHide() {
    if (node_) node_->release();
}

void TQActionHide::update(float) {
    if (node_) node_->setVisible(false);
}

TQActionSetZOrder* TQActionSetZOrder::create(int z) {
    auto* a = eng::autoreleased(new TQActionSetZOrder());
    a->z_ = z;
    return a;
}

void TQActionSetZOrder::update(float) {
    // The target is looked up when the action fires, so one action can be cloned for different
    // nodes.
    if (getTarget()) getTarget()->setLocalZOrder(z_);
}

TQActionSetEnabled* TQActionSetEnabled::create(bool enabled, bool recursive) {
    auto* a = eng::autoreleased(new TQActionSetEnabled());
    a->enabled_ = enabled;
    a->recursive_ = recursive;
    return a;
}

void TQActionSetEnabled::update(float) {
    if (TQBase* kit = TQBase::convertToTQBase(getTarget())) kit->setEnabled(enabled_, recursive_);
}

TQActionSetUserTag* TQActionSetUserTag::create(float tag) {
    auto* a = eng::autoreleased(new TQActionSetUserTag());
    a->tag_ = tag;
    return a;
}

void TQActionSetUserTag::update(float) {
    if (TQBase* kit = TQBase::convertToTQBase(getTarget())) kit->setUserTag(tag_);
}

TQActionStopEffect* TQActionStopEffect::create(unsigned effectId) {
    auto* a = eng::autoreleased(new TQActionStopEffect());
    a->id_ = effectId;
    return a;
}

void TQActionStopEffect::update(float) {
    TQUtils::stopEffect(int(id_));
}

TQActionDelayTimeRandom* TQActionDelayTimeRandom::create(float minimum, float maximum) {
    auto* a = eng::autoreleased(new TQActionDelayTimeRandom());
    a->min_ = std::min(minimum, maximum);
    a->max_ = std::max(minimum, maximum);
    // Gives the action a valid duration before it is ever started.
    a->draw();
    return a;
}

// Draws a whole number of 1/10000 s steps. With bounds 0.5 and 2, n is 15000, and a draw of 7500
// gives 0.5 + 0.75 = 1.25 s.
void TQActionDelayTimeRandom::draw() {
    long n = long((max_ - min_) * 10000);
    initWithDuration(min_ + float(TQUtils::randomInt(n)) / 10000.0f);
}

void TQActionDelayTimeRandom::startWithTarget(eng::Node* target) {
    // The draw has to come before the base class starts, so that this run uses the new duration.
    draw();
    DelayTime::startWithTarget(target);
}

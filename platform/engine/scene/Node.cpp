// Node: children and their order, transforms, cascaded colour and opacity, the lifecycle walks, and the
// action and scheduler shortcuts.
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace eng {
namespace {

// One counter serves the whole program, so arrival numbers are unique and stay comparable when a
// node moves between parents. Numbering starts at 1, as a node that was never added holds 0.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create() {
    return createInit<Node>();
}

Node::Node() = default;

// Runs no lifecycle callbacks: the children are only cut loose and lose the reference that
// insertChild took. Whatever must happen on exit has to happen before the last release.
Node::~Node() {
    // Children outlive their parent only through their own references; they must not see a dangling parent.
    for (Node* child : children_) {
        // The parent is cleared before the release, since the release may destroy the child at
        // once.
        child->setParent(nullptr);
        child->release();
    }
    children_.clear();
    Director& director = Director::getInstance();
    // The three services file their entries under this node's address, and the callback made by
    // scheduleUpdateWithPriority holds a bare this. Entries left behind would call into a freed
    // node.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
    if (userObject_) userObject_->release();
}

Scheduler& Node::getScheduler() const {
    return Director::getInstance().getScheduler();
}
ActionManager& Node::getActionManager() const {
    return Director::getInstance().getActionManager();
}
EventDispatcher& Node::getEventDispatcher() const {
    return Director::getInstance().getEventDispatcher();
}

// ---- tree
// -------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null test only avoids reading the order from a missing child; the null itself is passed
    // on so that insertChild logs it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder, child ? child->tag_ : -1, {});
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag, {});
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    insertChild(child, localZOrder, child ? child->tag_ : -1, name);
    // insertChild has already set a non-empty name, early enough for the child's onEnter to see
    // it. This assignment also covers an empty name, which insertChild takes to mean that none was
    // given.
    if (child && child->parent_ == this) child->name_ = name;
}

// The addChild overloads all end here. Order, tag, name, parent and inherited colour are settled
// before onEnter runs, so the child's callbacks see a fully attached node.
void Node::insertChild(Node* child, int z, int tag, const std::string& name) {
    if (!child) {
        logWrite(LogLevel::Warn, kEngineTag, "addChild: no child");
        return;
    }
    // A node has one parent at a time. To move it, remove it from the old parent first; a refused
    // call changes nothing here.
    if (child->parent_) {
        logFormat(LogLevel::Warn, kEngineTag, "addChild: '%s' already has a parent", child->name_.c_str());
        return;
    }
    if (child == this) {
        logWrite(LogLevel::Warn, kEngineTag, "addChild: a node cannot be its own child");
        return;
    }
    // This reference belongs to the list of children; detachChild or the destructor gives it back.
    child->retain();
    children_.push_back(child);
    // The child goes to the end whatever its z. The list is out of order until the next
    // sortAllChildren, so several additions cost one sort.
    childrenSortDirty_ = true;
    child->localZOrder_ = z;
    child->tag_ = tag;
    if (!name.empty()) child->name_ = name;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->setParent(this);
    // Without cascading the child gets 255 and white, the neutral factors that leave its own
    // values unchanged.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // While this node is in onExit it still counts as running, hence the second test: a child
    // entered now would be left running under a stopped parent.
    if (running_ && !exiting_) {
        RefPtr<Node> keep(child);  // its onEnter may remove it, and with it the parent's reference
        child->onEnter();
        // If the transition is still under way, the call is left to this node's own
        // onEnterTransitionDidFinish walk. The parent and running tests are needed because onEnter
        // may have moved the child or taken it out.
        if (transitionFinished_ && child->parent_ == this && child->running_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's callbacks may remove it (or this node) already, move it or change the list of children, so
    // hold both and look the child up again once they have run.
    RefPtr<Node> keepParent(this);
    RefPtr<Node> keep(child);
    // Only a child that is running and not already inside its own onExit is taken through the
    // exit. A removal made from within onExit goes straight to cleanup and detaching.
    if (running_ && child->running_ && !child->exiting_) {
        if (!child->exitStarted_) child->onExitTransitionDidStart();
        if (child->parent_ == this && child->running_ && !child->exiting_) child->onExit();
    }
    // A callback that removed the child has been through this function in a nested call, which
    // erased and released it. Going on would release it twice.
    if (child->parent_ != this) return;
    if (cleanup) child->cleanup();
    if (child->parent_ != this) return;
    child->setParent(nullptr);
    // The position is searched for only now, since an index taken before the callbacks could be
    // stale.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Callbacks may add or remove children while we go, so take them one at a time from the end.
    while (!children_.empty())
        detachChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Looks at direct children only and returns the first match in the current list order, or null.
// Tags need not be unique, and a pending sort can change which duplicate comes first.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!childrenSortDirty_) return;
    // For example, children with (z, arrival) of (1, 5), (0, 9) and (0, 7) end up as (0, 7), (0,
    // 9), (1, 5).
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSortDirty_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // The new arrival number puts the child after its siblings of equal z, even when z itself did
    // not change. Setting the same z again therefore brings a node to the front of its group.
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenSortDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent there is nothing to sort; the value is kept and used by the addChild
        // overload that takes no order.
        localZOrder_ = z;
    }
}

void Node::setGlobalZOrder(float z) {
    globalZOrder_ = z;
}

// ---- geometry
// ---------------------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    // A NaN or infinity would spread through the transform to the whole subtree, so the previous
    // position is kept.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        logWrite(LogLevel::Warn, kEngineTag, "setPosition: non-finite position ignored");
        return;
    }
    position_ = p;
    // Only this node's cached transform goes stale. The children's transforms are relative to this
    // node, and world transforms are built anew for each query, so nothing below needs marking.
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor offset in points depends on the size, so a resize shifts the transform as well.
    transformDirty_ = true;
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotationX_ = rotationY_ = degrees;
    transformDirty_ = true;
}

void Node::setRotationSkewX(float degrees) {
    rotationX_ = degrees;
    transformDirty_ = true;
}

void Node::setRotationSkewY(float degrees) {
    rotationY_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Rotation x turns the node's y axis and rotation y its x axis, both clockwise; equal values rotate
    // rigidly.
    float rx = -degToRad(rotationX_), ry = -degToRad(rotationY_);
    AffineTransform t;
    t.a = std::cos(ry) * scaleX_;
    t.b = std::sin(ry) * scaleX_;
    t.c = -std::sin(rx) * scaleY_;
    t.d = std::cos(rx) * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew{1, std::tan(degToRad(skewY_)), std::tan(degToRad(skewX_)), 1, 0, 0};
        // The skew is applied to the content first, then scale and rotation.
        t = t.after(skew);
    }
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Position then names the lower left corner of an unscaled, unrotated node, but scaling and
    // rotation still pivot on the anchor.
    if (ignoreAnchorForPosition_) pos += anchor;
    // The translation is chosen so that the anchor lands on the position. With size 100 by 40,
    // anchor (0.5, 0.5), scale 2 and position (200, 100), shifted is (-100, -40) and the
    // translation (100, 60); the anchor point (50, 20) then maps to (200, 100).
    Vec2 shifted = t.applyToVector(-anchor);
    t.tx = pos.x + shifted.x;
    t.ty = pos.y + shifted.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is applied after the result so far, from the nearest up to the root. The cost
    // grows with depth, as no world transform is cached.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().after(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- appearance
// -------------------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = 255;
    // The parent's displayed opacity already contains its own ancestors' share, so one level up is
    // enough.
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = uint8_t(realOpacity_ * parentOpacity / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // The same scaling as for opacity, per channel: 200 under a parent channel of 100 shows as 78.
    displayedColor_ = {uint8_t(realColor_.r * parentColor.r / 255),
                       uint8_t(realColor_.g * parentColor.g / 255),
                       uint8_t(realColor_.b * parentColor.b / 255)};
    if (!cascadeColor_) return;
    for (Node* child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Children are refreshed in both directions; switching off hands them 255, so they return to
    // their own opacity.
    for (Node* child : children_)
        child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (Node* child : children_)
        child->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
}

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again and this node holds
    // its last reference.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// ---- lifecycle
// --------------------------------------------------------------------------------------------------

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    return {children_.begin(), children_.end()};
}

void Node::onEnter() {
    RefPtr<Node> keep(this);  // an entering child may remove its parent
    // The flags are set before the walk, because insertChild reads them when a child's callback
    // adds a node here.
    transitionFinished_ = false;
    exitStarted_ = false;
    running_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (!running_) return;  // a child's callback took this node out of the tree again
        // A child that an earlier sibling's callback removed and added again has already entered
        // through insertChild, so it is skipped.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // Starts what was added while the node was stopped, as runAction and the schedule calls
    // register paused then. It also undoes a pause() made before entering.
    if (running_) resume();
}

void Node::onEnterTransitionDidFinish() {
    RefPtr<Node> keep(this);
    // Set before the walk: a child added during it is not in the snapshot and gets this call from
    // insertChild instead.
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (!running_) return;
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RefPtr<Node> keep(this);
    exitStarted_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        // Skips a child whose exit has already been started, for instance by a detachChild that is
        // still in progress.
        if (child->parent_ == this && child->running_ && !child->exitStarted_)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    RefPtr<Node> keep(this);
    pause();
    // running_ stays true until the children have left, so that detachChild still takes a child
    // through its exit if a callback removes it during this walk.
    exiting_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    exiting_ = false;
    running_ = false;
}

void Node::cleanup() {
    RefPtr<Node> keep(this);
    // Covers actions and schedules only. Event listeners stay registered, paused once the node has
    // left the tree, until they are removed or the node is destroyed.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this) child->cleanup();
    }
}

// ---- actions
// ----------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logWrite(LogLevel::Warn, kEngineTag, "runAction: no action");
        return nullptr;
    }
    // Outside a running tree the action is added paused, and the resume in onEnter sets it going.
    getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    getActionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    getActionManager().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- schedules
// --------------------------------------------------------------------------------------------------

void Node::schedule(const Callback& fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler().schedule(fn, this, interval, repeat, delay, !running_, key, this);
}

void Node::schedule(const Callback& fn, float interval, const std::string& key) {
    schedule(fn, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::scheduleOnce(const Callback& fn, float delay, const std::string& key) {
    schedule(fn, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback takes no reference to the node, so scheduling does not keep it alive; the
    // destructor removes the entry. The call is virtual and reaches a subclass's update.
    getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_, this);
}

void Node::unscheduleUpdate() {
    getScheduler().unscheduleUpdate(this);
}

void Node::pause() {
    // Affects this node only. The enter and exit walks reach the children by running each child's
    // own onEnter or onExit.
    getScheduler().pauseTarget(this);
    getActionManager().pauseTarget(this);
    getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler().resumeTarget(this);
    getActionManager().resumeTarget(this);
    getEventDispatcher().resumeEventListenersForTarget(this);
}

// ---- drawing
// ----------------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    // An invisible node hides its whole subtree, and its pending sort waits until it is visited
    // while visible.
    if (!visible_) return;
    AffineTransform world = parentTransform.after(getNodeToParentTransform());
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort just done, which puts negative orders first. With orders -1, 0 and 2, the
    // first child is drawn behind this node and the second loop carries on from index 1 with the
    // other two.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world, parentDirty);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world, parentDirty);
}

}  // namespace eng

// TQBase: construction, callbacks, flags, selection, appearance, spaces, saved properties and following.
#include "kit/TQBase.h"

#include "kit/TQSpriteShaderGray.h"
#include "kit/TQUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scheduler.h"

namespace {

// Registered on first use, so a grayed node never draws with an unknown program.
const std::string& grayProgram() { return TQSpriteShaderGray::getShader()->name; }
// Nodes that stop being gray get this program, whatever program they had before.
constexpr const char* kPlainProgram = eng::ProgramRegistry::kPositionTextureColourNoMVP;

// Calls fn for the direct children that are kit nodes. Deeper levels are reached only when fn
// itself recurses, and a plain node in between ends the walk, so kit nodes below it are not
// visited.
template <class Fn>
void forKitChildren(eng::Node* node, Fn fn) {
    for (eng::Node* child : node->getChildren()) {
        if (TQBase* kit = TQBase::convertToTQBase(child)) fn(kit);
    }
}

}  // namespace

// self is the node this mixin is a base of, so the pointer is stored without a retain; a retain on
// itself would keep the count from reaching zero.
TQBase::TQBase(eng::Node* self) : node_(self) {}

TQBase::~TQBase() {
    // The node part is still alive here (it is the first base), but virtual calls on the mixin are not.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    removeTouchEventListener();
    // The drag id is shared by all kit nodes, so a node destroyed in the middle of its drag must
    // clear it, or the id would go on naming a drag without an owner.
    if (globalMovingTouchId != -1 && globalMovingTouchId == touchId_) globalMovingTouchId = -1;
    if (follow_) follow_->release();
    if (userRef_) userRef_->release();
}

TQBase* TQBase::convertToTQBase(eng::Node* node) {
    // A cross-cast from the engine node to the mixin beside it. It gives null for a null pointer
    // and for a plain engine node, which is how callers tell kit nodes apart.
    return dynamic_cast<TQBase*>(node);
}

int TQBase::nodeTQInstanceType(eng::Node* node) {
    TQBase* kit = convertToTQBase(node);
    return kit ? kit->getTQInstanceType() : 0;
}

// ---- hooks
// ------------------------------------------------------------------------------------------------------

bool TQBase::doEventTouchAble(eng::Node* node, TQTouchEvent* event) {
    // Without a callback the answer is yes, so leaving it unset blocks nothing.
    return onTouchAble_ ? onTouchAble_(node, event) : true;
}
void TQBase::doEventClick(eng::Node* node, TQTouchEvent* event) {
    if (onClick_) onClick_(node, event);
}
void TQBase::doEventDblClick(eng::Node* node, TQTouchEvent* event) {
    if (onDblClick_) onDblClick_(node, event);
}
bool TQBase::doEventWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    return onWillMoveTo_ ? onWillMoveTo_(node, event) : true;
}
void TQBase::doEventMoving(eng::Node* node, TQTouchEvent* event) {
    if (onMoving_) onMoving_(node, event);
}
void TQBase::doEventMoveEnded(eng::Node* node, TQTouchEvent* event) {
    if (onMoveEnded_) onMoveEnded_(node, event);
}
void TQBase::doEventSelected(eng::Node* node, bool selected) {
    if (onSelected_) onSelected_(node, selected);
}
void TQBase::doEventTouchEnded(eng::Node* node, TQTouchEvent* event) {
    if (onTouchEnded_) onTouchEnded_(node, event);
}
void TQBase::doEventTouchCancelled(eng::Node* node, TQTouchEvent* event) {
    if (onTouchCancelled_) onTouchCancelled_(node, event);
}

// Covers flags set before the node was running, since the flag setters call for listeners only on
// a running node.
void TQBase::doOnEnter() {
    autoAddTouchEventListener();
}

void TQBase::doOnExit() {
    // With automatic registration off, both the listeners and the touch state are left as they
    // are.
    if (!autoRegister_) return;
    resetVariable();
    removeTouchEventListener();
}

// ---- callbacks and flags
// ----------------------------------------------------------------------------------------

void TQBase::setOnClick(NodeEventCallback fn) {
    onClick_ = std::move(fn);
    // The flag follows from both callbacks: clearing the click while a double click is set keeps
    // the node clickable. With neither set it turns off, even if setClickAble or setZoomAble had
    // turned it on, so call those afterwards.
    setClickAble(bool(onClick_) || bool(onDblClick_));
}

void TQBase::setOnDoubleClick(NodeEventCallback fn) {
    onDblClick_ = std::move(fn);
    setClickAble(bool(onClick_) || bool(onDblClick_));
}

void TQBase::setOnWillMoveTo(NodeEventVeto fn) {
    onWillMoveTo_ = std::move(fn);
    // One of the three drag callbacks is enough to keep the node movable; clearing the last one
    // turns dragging off, including a flag set by setMoveAble.
    setMoveAble(bool(onMoving_) || bool(onWillMoveTo_) || bool(onMoveEnded_));
}

void TQBase::setOnMoving(NodeEventCallback fn) {
    onMoving_ = std::move(fn);
    setMoveAble(bool(onMoving_) || bool(onWillMoveTo_) || bool(onMoveEnded_));
}

void TQBase::setOnMoveEnded(NodeEventCallback fn) {
    onMoveEnded_ = std::move(fn);
    setMoveAble(bool(onMoving_) || bool(onWillMoveTo_) || bool(onMoveEnded_));
}

void TQBase::setClickAble(bool able) {
    clickable_ = able;
    // A node that is not yet running is handled in doOnEnter. Turning the flag off does not remove
    // listeners here.
    if (able && node_->isRunning()) autoAddTouchEventListener();
}

void TQBase::setMoveAble(bool able) {
    movable_ = able;
    if (able && node_->isRunning()) autoAddTouchEventListener();
}

void TQBase::setZoomAble(bool able, bool pivotAtFingers) {
    zoomable_ = able;
    pivotAtFingers_ = pivotAtFingers;
    // Pinching also turns on clickable_; switching zoom off later leaves that flag on.
    if (able) clickable_ = true;
    if (able && node_->isRunning()) autoAddTouchEventListener();
}

void TQBase::setRotateAble(bool able, bool pivotAtFingers) {
    rotatable_ = able;
    // One pivot flag serves zoom and rotation, so the later call decides: setZoomAble(true, true)
    // followed by setRotateAble(true) leaves it false for both.
    pivotAtFingers_ = pivotAtFingers;
    if (able) clickable_ = true;
    if (able && node_->isRunning()) autoAddTouchEventListener();
}

void TQBase::setEnabled(bool enabled, bool recursive) {
    enabled_ = enabled;
    if (recursive) forKitChildren(node_, [&](TQBase* kit) { kit->setEnabled(enabled, true); });
}

void TQBase::saveCurrentEnabled(bool recursive) {
    savedEnabled_ = enabled_;
    if (recursive) forKitChildren(node_, [](TQBase* kit) { kit->saveCurrentEnabled(true); });
}

void TQBase::restoreSavedEnabled(bool recursive) {
    // This call covers only the node itself, because each kit child below has its own saved value
    // to return to. It goes through the virtual setEnabled, so overrides see the change.
    setEnabled(savedEnabled_, false);
    if (recursive) forKitChildren(node_, [](TQBase* kit) { kit->restoreSavedEnabled(true); });
}

void TQBase::setSavedEnabled(bool value, bool recursive) {
    savedEnabled_ = value;
    if (recursive) forKitChildren(node_, [&](TQBase* kit) { kit->savedEnabled_ = value; });
}

void TQBase::setAutoRegisterTouchEventListener(bool autoRegister, bool recursive) {
    autoRegister_ = autoRegister;
    if (recursive)
        forKitChildren(node_,
                       [&](TQBase* kit) { kit->setAutoRegisterTouchEventListener(autoRegister, true); });
}

void TQBase::setGrayEnabled(bool gray, bool recursive) {
    // The program is set only when the state changes, so a repeated call does not overwrite one
    // given to the node in between. Children are still visited, since their state may differ from
    // this node's.
    if (gray != gray_) {
        gray_ = gray;
        node_->setProgramName(gray ? grayProgram() : kPlainProgram);
    }
    if (!recursive) return;
    for (eng::Node* child : node_->getChildren()) {
        if (TQBase* kit = convertToTQBase(child)) {
            kit->setGrayEnabled(gray, true);
        } else if (dynamic_cast<eng::Sprite*>(child)) {
            // A plain sprite has no gray flag to compare, so its program is set on each call. Its
            // own children are not visited.
            child->setProgramName(gray ? grayProgram() : kPlainProgram);
        }
    }
}

void TQBase::noClickMoveEffect() {
    clickEffect_ = moveEffect_ = false;
    effectColor_ = eng::Color3B::white();
    effectOpacity_ = 255;
    effectColorEnabled_ = effectOpacityEnabled_ = false;
}

void TQBase::defaultClickMoveEffect() {
    clickEffect_ = moveEffect_ = true;
    effectColor_ = {166, 166, 166};
    effectOpacity_ = 180;
    effectColorEnabled_ = effectOpacityEnabled_ = true;
}

void TQBase::setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace) {
    customRect_ = rect;
    customRectInNode_ = inNodeSpace;
    hasCustomRect_ = true;
}

// ---- selection and the pressed look
// -----------------------------------------------------------------------------

void TQBase::setIsSelected(bool selected) {
    // The flag and the look change before the hook runs, so a handler sees the new state. An
    // unchanged value is not filtered out: selecting twice reports twice.
    selected_ = selected;
    setEffect(selected);
    doEventSelected(node_, selected);
}

void TQBase::setSelectedSpriteSuffix(const std::string& suffix, const std::string& extra, bool async) {
    selectedSuffix_ = suffix;
    selectedExtra_ = extra;
    selectedAsync_ = async;
}

void TQBase::setDisabledSpriteSuffix(const std::string& suffix, const std::string& extra) {
    disabledSuffix_ = suffix;
    disabledExtra_ = extra;
}

void TQBase::setEffect(bool pressed) {
    // An empty suffix means there is no separate pressed picture. Tint and opacity below do not
    // depend on it, so all three can apply together.
    if (!selectedSuffix_.empty()) {
        if (pressed) {
            loadSpriteTextureAddSuffix(selectedSuffix_, selectedExtra_, selectedAsync_);
        } else {
            loadSpriteTextureRemoveSuffix(selectedSuffix_, selectedAsync_);
        }
    }
    // Release sets white and full opacity, not the values from before the press.
    if (effectColorEnabled_) setColorAndChildren(pressed ? effectColor_ : eng::Color3B::white());
    if (effectOpacityEnabled_) setOpacityAndChildren(pressed ? effectOpacity_ : 255);
}

void TQBase::setUserRef(eng::Ref* object) {
    // Retain comes before release, so passing the object already held cannot drop its last
    // reference and destroy it. Null just clears the slot.
    if (object) object->retain();
    if (userRef_) userRef_->release();
    userRef_ = object;
}

void TQBase::setOpacityAndChildren(uint8_t opacity) {
    node_->setOpacity(opacity);
    // With cascading on, the engine carries the opacity down itself. Writing it to the children as
    // well would apply it twice: 128 on both levels would show as about a quarter.
    if (node_->isCascadeOpacityEnabled()) return;
    for (eng::Node* child : node_->getChildren()) {
        if (TQBase* kit = convertToTQBase(child)) {
            kit->setOpacityAndChildren(opacity);
        } else {
            // A plain child gets the value, but its own children are not walked.
            child->setOpacity(opacity);
        }
    }
}

void TQBase::setColorAndChildren(const eng::Color3B& color) {
    node_->setColor(color);
    if (node_->isCascadeOpacityEnabled()) return;  // the opacity flag decides, as for opacity
    for (eng::Node* child : node_->getChildren()) {
        if (TQBase* kit = convertToTQBase(child)) {
            kit->setColorAndChildren(color);
        } else {
            child->setColor(color);
        }
    }
}

// ---- spaces
// -----------------------------------------------------------------------------------------------------

eng::Vec2 TQBase::getPositionWorld() const {
    // A position is expressed in the parent's space, so the parent converts it; without a parent
    // it is taken as world coordinates already.
    eng::Node* parent = node_->getParent();
    return parent ? parent->convertToWorldSpace(node_->getPosition()) : node_->getPosition();
}

void TQBase::setPositionWorld(const eng::Vec2& world) {
    // Without a parent there is no space to convert into, and the node stays where it is.
    if (eng::Node* parent = node_->getParent()) node_->setPosition(parent->convertToNodeSpace(world));
}

eng::Vec2 TQBase::getPositionInNode(const eng::Node* other) const {
    return other->convertToNodeSpace(getPositionWorld());
}

eng::Vec2 TQBase::getPositionFromNode(const eng::Node* other) const {
    eng::Vec2 world = other->getParent() ? other->getParent()->convertToWorldSpace(other->getPosition())
                                         : other->getPosition();
    eng::Node* parent = node_->getParent();
    // The result is in the space setPosition expects for this node, so assigning it puts the node
    // on other's position.
    return parent ? parent->convertToNodeSpace(world) : world;
}

void TQBase::setPositionFromNode(const eng::Node* other) {
    if (!other->getParent()) return;
    node_->setPosition(getPositionFromNode(other));
}

namespace {
eng::Vec2 divide(eng::Vec2 a, eng::Vec2 b) {
    // A zero divisor leaves that component undivided instead of giving infinity: (6, 3) by (2, 0)
    // gives (3, 3).
    return {b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y};
}
}  // namespace

eng::Vec2 TQBase::getScaleInNode(const eng::Node* other) const {
    // This node's size measured in other's units: world scale 3 here and 2 there gives 1.5.
    return divide(TQUtils::getNodeToWorldScale(node_), TQUtils::getNodeToWorldScale(other));
}

eng::Vec2 TQBase::getScaleFromNode(const eng::Node* other) const {
    // The parent's scale multiplies the node's own, so it is divided out: to match a world scale
    // of 3 under a parent at 2, the node needs 1.5.
    return divide(TQUtils::getNodeToWorldScale(other), TQUtils::getNodeToWorldScale(node_->getParent()));
}

float TQBase::getRotationInNode(const eng::Node* other) const {
    return TQUtils::getNodeToWorldRotation(node_) - TQUtils::getNodeToWorldRotation(other);
}

float TQBase::getRotationFromNode(const eng::Node* other) const {
    // Taking off the parent's world rotation leaves the local angle to set: 90 for other and 30
    // for the parent gives 60. The difference is not wrapped to one turn.
    return TQUtils::getNodeToWorldRotation(other) - TQUtils::getNodeToWorldRotation(node_->getParent());
}

eng::Vec2 TQBase::getRotationInNodeXY(const eng::Node* other) const {
    return TQUtils::getNodeToWorldRotationXY(node_) - TQUtils::getNodeToWorldRotationXY(other);
}

eng::Vec2 TQBase::getRotationFromNodeXY(const eng::Node* other) const {
    // Keeps the two axes apart, so updateFollow can match a skewed target too.
    return TQUtils::getNodeToWorldRotationXY(other) - TQUtils::getNodeToWorldRotationXY(node_->getParent());
}

// ---- saved properties
// -------------------------------------------------------------------------------------------

void TQBase::saveCurrentPosition() {
    savedPosition_ = node_->getPosition();
}
void TQBase::saveCurrentScale() {
    savedScaleX_ = node_->getScaleX(), savedScaleY_ = node_->getScaleY();
}
void TQBase::saveCurrentZOrder() {
    savedZOrder_ = node_->getLocalZOrder();
}
void TQBase::saveCurrentGlobalZOrder() {
    // The cast keeps the whole part only: 3.0 comes back as 3.0, and 2.7 as 2.0.
    savedGlobalZOrder_ = int(node_->getGlobalZOrder());
}
void TQBase::saveCurrentRotation() {
    savedRotation_ = node_->getRotation();
}
void TQBase::saveCurrentVisible() {
    savedVisible_ = node_->isVisible();
}
void TQBase::saveCurrentOpacity() {
    savedOpacity_ = node_->getOpacity();
}

void TQBase::saveCurrentProperties() {
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    // Not recursive, in line with the other saves here, which touch this node alone.
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}

void TQBase::restoreSavedZOrder() {
    node_->setLocalZOrder(savedZOrder_);
}
void TQBase::restoreSavedGlobalZOrder() {
    node_->setGlobalZOrder(float(savedGlobalZOrder_));
}
void TQBase::restoreSavedVisible() {
    node_->setVisible(savedVisible_);
}

// ---- following
// --------------------------------------------------------------------------------------------------

void TQBase::followNode(eng::Node* target, const eng::Vec2& offset, bool followScale, bool followRotation) {
    eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
    // Retained before the old target is released, so following the same node again cannot destroy
    // it.
    if (target) target->retain();
    if (follow_) follow_->release();
    follow_ = target;
    if (!target) {
        // The offset and the two flags keep their old values, which are not read while nothing is
        // followed.
        scheduler.unscheduleUpdate(this);
        return;
    }
    followOffset_ = offset;
    followScale_ = followScale;
    followRotation_ = followRotation;
    // A new target reuses the running update, since the lambda reads follow_ afresh on each call.
    // The node moves when that update runs, not here.
    if (!scheduler.isUpdateScheduled(this))
        scheduler.scheduleUpdate([this](float) { updateFollow(); }, this, 0, false);
}

void TQBase::updateFollow() {
    // Either node may leave the running scene for a while; the update then does nothing and
    // resumes later, with the target still retained.
    if (!follow_ || !follow_->isRunning() || !node_->isRunning()) return;
    // The offset is in this node's parent space: a target that maps to (100, 50) with offset (0,
    // 20) gives (100, 70).
    eng::Vec2 p = getPositionFromNode(follow_) + followOffset_;
    // Setters run only on a real change, so a still target causes no needless updates frame after
    // frame.
    if (p != node_->getPosition()) node_->setPosition(p);
    if (followScale_) {
        eng::Vec2 s = getScaleFromNode(follow_);
        if (s.x != node_->getScaleX() || s.y != node_->getScaleY()) node_->setScale(s.x, s.y);
    }
    if (followRotation_) {
        eng::Vec2 r = getRotationFromNodeXY(follow_);
        if (r.x != node_->getRotationSkewX()) node_->setRotationSkewX(r.x);
        if (r.y != node_->getRotationSkewY()) node_->setRotationSkewY(r.y);
    }
}

// The touch half of TQBase: listener registration, the single-touch handlers and the pinch.
#include <algorithm>
#include <cmath>

#include "kit/TQBase.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scheduler.h"

int TQBase::globalMovingTouchId = -1;
int TQBase::endTouchCounter = 0;

namespace {

// Measured per axis in world units: a finger 14 right and 14 up is still a click although it is
// almost 20 away from its start, while 15 along one axis ends the click.
constexpr float kClickSlop = 15;
constexpr float kDirectionStep = 20;

// [lo, hi] whichever way round the rectangle was given.
float clampToSpan(float v, float a, float b) {
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace

// ---- registration
// -----------------------------------------------------------------------------------------------

void TQBase::autoAddTouchEventListener() {
    if (!autoRegister_) return;
    addTouchEventListener(clickable_ || movable_, zoomable_ || rotatable_);
}

void TQBase::addTouchEventListener(bool oneByOne, bool allAtOnce) {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    auto add = [&](eng::EventListener* listener) {
        // Priority 0 means scene-graph order, tied to the node; another value registers a fixed
        // priority, with the node named as owner before the dispatcher gets the listener.
        if (priority_ != 0) {
            listener->setFixedPriorityOwner(node_);
            dispatcher.addEventListenerWithFixedPriority(listener, priority_);
        } else {
            dispatcher.addEventListenerWithSceneGraphPriority(listener, node_);
        }
    };
    if (oneByOne && !oneByOne_) {
        oneByOne_ = eng::EventListenerTouchOneByOne::create();
        // This reference keeps the pointer usable for later calls such as setPriority and is given
        // back in removeTouchEventListener.
        oneByOne_->retain();
        oneByOne_->setSwallowTouches(swallow_);
        // The lambdas hold a bare this, so the listener has to be removed before the mixin goes
        // away. They call the virtual handlers, so a node type's override is reached.
        oneByOne_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
        oneByOne_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
        oneByOne_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
        oneByOne_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { touchCancelled(t, e); };
        add(oneByOne_);
    }
    if (allAtOnce && !allAtOnce_) {
        allAtOnce_ = eng::EventListenerTouchAllAtOnce::create();
        allAtOnce_->retain();
        allAtOnce_->onTouchesBegan = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
            touchesBegan(t, e);
        };
        allAtOnce_->onTouchesMoved = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
            touchesMoved(t, e);
        };
        allAtOnce_->onTouchesEnded = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
            touchesEnded(t, e);
        };
        allAtOnce_->onTouchesCancelled = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
            touchesCancelled(t, e);
        };
        add(allAtOnce_);
    }
}

void TQBase::removeTouchEventListener() {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    for (eng::EventListener** slot : {reinterpret_cast<eng::EventListener**>(&oneByOne_),
                                      reinterpret_cast<eng::EventListener**>(&allAtOnce_)}) {
        if (!*slot) continue;
        // Unregistered first, while our reference still keeps the listener alive; clearing the
        // slot afterwards lets addTouchEventListener create a new one.
        dispatcher.removeEventListener(*slot);
        (*slot)->release();
        *slot = nullptr;
    }
}

void TQBase::setTouchPriority(int priority) {
    bool registered = oneByOne_ || allAtOnce_;
    // A scene-graph listener cannot take a fixed priority. The call is ignored whole: a value kept for the
    // next registration would change the node's touch order later, when it re-enters, unasked.
    if (priority_ == 0 && registered) return;
    priority_ = priority;
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    if (oneByOne_) dispatcher.setPriority(oneByOne_, priority);
    if (allAtOnce_) dispatcher.setPriority(allAtOnce_, priority);
}

void TQBase::setTouchSwallowsTouches(bool swallow) {
    if (swallow != swallow_ && oneByOne_) oneByOne_->setSwallowTouches(swallow);
    swallow_ = swallow;
}

// ---- hit test and events
// ----------------------------------------------------------------------------------------

bool TQBase::containsTouchLocation(eng::Touch* touch) {
    eng::Vec2 world = touch->getLocation();
    if (hasCustomRect_) {
        return customRect_.containsPoint(customRectInNode_ ? node_->convertToNodeSpace(world) : world);
    }
    return getContentRectInNode().containsPoint(node_->convertToNodeSpace(world));
}

eng::Vec2 TQBase::toParentSpace(eng::Vec2 world) const {
    eng::Node* parent = node_->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

// Besides filling the event this raises maxWorldOffset_, per axis. A finger that went 40 right and
// came back to 5 reports an offset of 5 and a maximum of 40. If a callback took the node out of
// its parent, the last known parent-space point serves as position.
void TQBase::fillEvent(TQTouchEvent& event, eng::Vec2 world, eng::Vec2 local) {
    event.position = node_->getParent() ? local : lastParentLocation_;
    event.offset = local - beganParentLocation_;
    event.worldOffset = world - beganWorldLocation_;
    maxWorldOffset_ = {std::max(maxWorldOffset_.x, std::fabs(event.worldOffset.x)),
                       std::max(maxWorldOffset_.y, std::fabs(event.worldOffset.y))};
    event.maxWorldOffset = maxWorldOffset_;
    event.worldDelta = world - lastWorldLocation_;
    event.turnOffset = world - turnAnchor_;
    event.elapsedMs = TQUtils::millisecond() - beganTimeMs_;
}

bool TQBase::pressedLookApplies() const {
    bool hasSuffix = !selectedSuffix_.empty();
    // A picture suffix counts even with the effect flag off, because swapping the picture is a
    // pressed look of its own.
    return (clickable_ && (clickEffect_ || hasSuffix)) || (movable_ && (moveEffect_ || hasSuffix));
}

void TQBase::releaseTouch() {
    // Compared before touchId_ is cleared, since afterwards the node could no longer tell whether
    // the shared id was its own.
    if (globalMovingTouchId == touchId_) globalMovingTouchId = -1;
    touchId_ = -1;
    touching_ = false;
    secondFinger_ = false;
}

// ---- single touch
// -----------------------------------------------------------------------------------------------

bool TQBase::touchBegan(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<eng::Node> keep(node_);
    if (!(clickable_ || movable_) || !enabled_) return false;
    if (!invisibleTouchable_ && !TQUtils::isVisibleInParent(node_)) return false;
    // The same id is let through, so several nodes may take one finger when no listener swallows
    // it.
    if (globalMovingTouchId != -1 && globalMovingTouchId != touch->getId() && oneNodeOnce_) return false;
    if (touching_ || secondFinger_) return false;
    if (!containsTouchLocation(touch)) return false;

    touchId_ = beganTouchId_ = globalMovingTouchId = touch->getId();
    secondTouchId_ = -1;
    touchClosed_ = false;
    touching_ = true;
    beganNodePosition_ = node_->getPosition();
    eng::Vec2 world = touch->getLocation();
    eng::Vec2 local = toParentSpace(world);
    beganParentLocation_ = lastParentLocation_ = local;
    beganWorldLocation_ = lastWorldLocation_ = turnAnchor_ = world;
    maxWorldOffset_ = {};
    lastPinchDistance_ = lastPinchAngle_ = 0;
    beganTimeMs_ = TQUtils::millisecond();
    firstMove_ = true;
    click_ = true;

    TQTouchEvent event(this, touch);
    fillEvent(event, world, local);
    bool accepted = doEventTouchAble(node_, &event);
    if (!accepted || touchClosed_) {
        // A touch the callback accepted and closed stays claimed by the listener, and nothing more happens
        // for it.
        if (globalMovingTouchId == touchId_) globalMovingTouchId = -1;
        touchId_ = -1;
        touching_ = false;
        secondFinger_ = false;
        return accepted;
    }
    if (pressedLookApplies()) setEffect(true);
    return true;
}

void TQBase::touchMoved(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<eng::Node> keep(node_);
    if (touch->getId() != touchId_) return;  // a finger this node no longer tracks
    eng::Vec2 world = touch->getLocation();
    eng::Vec2 local = toParentSpace(world);
    if (!pinching_ && !touchClosed_) {
        // Once lost, the click does not come back, even if the finger returns to its starting
        // point.
        if (click_) {
            click_ = !secondFinger_ && std::fabs(world.x - beganWorldLocation_.x) < kClickSlop &&
                     std::fabs(world.y - beganWorldLocation_.y) < kClickSlop;
        }
        bool refused = false;
        if (movable_) {
            TQTouchEvent event(this, touch);
            fillEvent(event, world, local);
            eng::Vec2 d = world - lastWorldLocation_;
            // A y step of 25 gives true, -25 gives false, and 10 or -10 keeps the old direction,
            // so small jitter does not count as a turn.
            bool newY = d.y > kDirectionStep ? true : (d.y < -kDirectionStep ? false : yDirection_);
            bool newX = d.x > kDirectionStep ? true : (d.x < -kDirectionStep ? false : xDirection_);
            // The turn is dated to the previous point, where the old direction ended. The event
            // was filled beforehand, so turnOffset counts from the new anchor starting with the
            // next move.
            if (!firstMove_ && (newX != xDirection_ || newY != yDirection_)) turnAnchor_ = lastWorldLocation_;
            xDirection_ = newX;
            yDirection_ = newY;
            firstMove_ = false;
            if (horizontalMove_ || verticalMove_) {
                eng::Vec2 target = relativeMove_ ? node_->getPosition() : beganNodePosition_;
                eng::Vec2 from = relativeMove_ ? lastParentLocation_ : beganParentLocation_;
                if (horizontalMove_) target.x += local.x - from.x;
                if (verticalMove_) target.y += local.y - from.y;
                if (moveRect_.size.width != 0 || moveRect_.size.height != 0) {
                    target.x = clampToSpan(target.x, moveRect_.getMinX(), moveRect_.getMaxX());
                    target.y = clampToSpan(target.y, moveRect_.getMinY(), moveRect_.getMaxY());
                }
                event.position = target;
                // The flags are read again after the call because the callback may have made the
                // node immovable or closed the touch.
                if (!doEventWillMoveTo(node_, &event) || !movable_ || touchClosed_) {
                    refused = true;
                } else {
                    node_->setPosition(event.position);
                }
            }
            if (!refused) doEventMoving(node_, &event);
        }
        // A node that cannot be dragged drops the pressed look as soon as the finger strays too
        // far, since lifting it will no longer click. A selected node keeps the look.
        if (!refused && clickable_ && !movable_ && !click_ && (clickEffect_ || !selectedSuffix_.empty())) {
            setEffect(selected_);
        }
    }
    // Recorded even during a pinch: touchesMoved reads the first finger's place from here, and a
    // relative drag resumes from it without a jump.
    lastParentLocation_ = local;
    lastWorldLocation_ = world;
}

// The order is look, click or double click, move end, release, touch end. After the release
// touching_ is false, so a second call for the same touch returns at once.
void TQBase::finishTouch(eng::Touch* touch) {
    if (touchClosed_ || !touching_) return;
    if (pressedLookApplies()) setEffect(selected_);
    eng::Vec2 world = touch->getLocation();
    eng::Vec2 local = toParentSpace(world);
    TQTouchEvent event(this, touch);
    fillEvent(event, world, local);
    if (clickable_ && click_ && !secondFinger_ && enabled_) {
        int64_t now = TQUtils::millisecond();
        // With a 250 ms limit, lifts at 1000, 1200 and 1400 ms give a click, a double click and
        // another double click, as the time is renewed after each. Without a double-click callback
        // the quick tap is a plain click.
        if (now - lastClickTimeMs_ <= doubleClickMs_ && onDblClick_) {
            doEventDblClick(node_, &event);
        } else {
            doEventClick(node_, &event);
        }
        lastClickTimeMs_ = now;
    }
    if (movable_ && (!click_ || !clickable_)) doEventMoveEnded(node_, &event);
    releaseTouch();
    doEventTouchEnded(node_, &event);
}

void TQBase::touchEnded(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<eng::Node> keep(node_);
    if (touch->getId() != touchId_) return;
    finishTouch(touch);
}

void TQBase::touchCancelled(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<eng::Node> keep(node_);
    if (touch->getId() != touchId_) return;
    tq::logDebug("touchCancelled", "touch cancelled");
    TQTouchEvent event(this, touch);
    fillEvent(event, touch->getLocation(), toParentSpace(touch->getLocation()));
    doEventTouchCancelled(node_, &event);
    finishTouch(touch);
}

void TQBase::endThisTouch(eng::Touch* touch) {
    touchClosed_ = true;
    // Copied because the deferred end runs on a later frame, when the caller's touch may no longer
    // exist. The pointer must not be null.
    eng::Touch copy = *touch;
    ++endTouchCounter;
    // The counter gives each call its own key, so one deferred end does not replace another.
    std::string key = TQUtils::stringAddInt("EndTouchId", endTouchCounter, 1);
    // The node stays alive until the deferred end has run.
    eng::RefPtr<eng::Node> keep(node_);
    eng::Director::getInstance().getScheduler().schedule(
        [this, copy, keep](float) mutable {
            // finishTouch returns early on a closed touch, so the flag is opened for this one call
            // and closed again to keep the real lift ignored.
            touchClosed_ = false;
            finishTouch(&copy);
            touchClosed_ = true;
        },
        this, 0, 0, 0, false, key);
}

void TQBase::cancelThisTouch(eng::Touch*) {
    if (pressedLookApplies()) setEffect(selected_);
    touchClosed_ = true;
    resetVariable();
}

void TQBase::resetVariable() {
    if (globalMovingTouchId == touchId_ && touchId_ != -1) globalMovingTouchId = -1;
    touchId_ = -1;
    touching_ = false;
    secondFinger_ = false;
    pinching_ = false;
    lastPinchDistance_ = lastPinchAngle_ = 0;
}

// ---- pinch
// ------------------------------------------------------------------------------------------------------

void TQBase::touchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    eng::RefPtr<eng::Node> keep(node_);
    // Waits for touching_, which touchBegan sets only on a clickable or movable node, so pinching
    // needs one of those flags as well.
    if (!touching_ || !(zoomable_ || rotatable_) || secondTouchId_ != -1) return;
    auto second = std::find_if(touches.begin(), touches.end(),
                               [&](eng::Touch* t) { return t && t->getId() != beganTouchId_; });
    if (second == touches.end()) return;
    pinching_ = true;
    secondFinger_ = true;
    secondTouchId_ = (*second)->getId();
    click_ = false;
    if (pivotAtFingers_ && !node_->isIgnoreAnchorPointForPosition()) {
        // The midpoint is taken in node space and the position is moved onto it before the anchor
        // changes, because the conversions depend on the current anchor. Both changes together
        // leave the picture where it was: in a 200 by 100 node a midpoint of (50, 75) gives the
        // anchor (0.25, 0.75).
        eng::Vec2 a = node_->convertToNodeSpace(lastWorldLocation_);
        eng::Vec2 b = node_->convertToNodeSpace((*second)->getLocation());
        eng::Vec2 m = a + (b - a) * 0.5f;
        eng::Size size = node_->getContentSize();
        node_->setPosition(toParentSpace(node_->convertToWorldSpace(m)));
        if (size.width != 0 && size.height != 0) node_->setAnchorPoint({m.x / size.width, m.y / size.height});
    }
}

void TQBase::touchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    eng::RefPtr<eng::Node> keep(node_);
    if (!touching_ || !pinching_ || touchClosed_) return;
    for (eng::Touch* t : touches) {
        // Only the second finger's moves are worked on; the first finger's motion shows up through
        // lastWorldLocation_ on the next of them.
        if (!t || t->getId() != secondTouchId_) continue;
        eng::Vec2 w = t->getLocation();
        double dx = double(w.x) - lastWorldLocation_.x, dy = double(w.y) - lastWorldLocation_.y;
        double dist = std::sqrt(dx * dx + dy * dy);
        // The first sample has nothing to compare with and is only stored.
        if (lastPinchDistance_ != 0) {
            if (zoomable_) {
                float winWidth = eng::Director::getInstance().getWinSize().width;
                // On a window 1000 wide, spreading the fingers from 100 to 150 apart gives 50 /
                // 1000 * 2 + 1 = 1.1, so a scale of 1 becomes 1.1.
                float factor = float((dist - lastPinchDistance_) / winWidth * 2 + 1);
                auto limit = [&](float s) {
                    // The limits apply to the magnitude: with 0.5 to 2, a mirrored scale of -3
                    // becomes -2 and stays mirrored.
                    float mag = std::clamp(std::fabs(s), zoomMin_, zoomMax_);
                    return s < 0 ? -mag : mag;
                };
                float sx = limit(node_->getScaleX() * factor);
                if (node_->getScaleX() == node_->getScaleY()) {
                    node_->setScale(sx);
                } else {
                    node_->setScale(sx, limit(node_->getScaleY() * factor));
                }
            }
            // Both fingers on one point have no direction; the rotation would become NaN.
            if (rotatable_ && (dx != 0 || dy != 0)) {
                // The arc tangent of the absolute values lies in 0 to 90 degrees, and the branches
                // below move it into its quadrant: a dx of -1 with a dy of 1 gives 45, then 135. A
                // dx of zero divides to infinity, which gives 90.
                double angle = std::atan(std::fabs(dy) / std::fabs(dx)) * 57.29578;
                if (dy > 0 && dx < 0) {
                    angle = 180 - angle;
                } else if (dy < 0 && dx < 0) {
                    angle += 180;
                } else if (dy < 0 && dx > 0) {
                    angle = 360 - angle;
                }
                if (lastPinchAngle_ != 0) {
                    // With a rotation of 10, an angle going from 40 to 60 gives -10, which is
                    // wrapped to 350.
                    double r = node_->getRotation() - (angle - lastPinchAngle_);
                    if (r > 360) {
                        r -= 360;
                    } else if (r < 0) {
                        r += 360;
                    }
                    node_->setRotation(float(r));
                }
                lastPinchAngle_ = angle;
            }
        }
        lastPinchDistance_ = dist;
    }
}

// Whichever finger lifts, the pinch stops and the samples are cleared, so the next pinch does not
// start from an old distance.
void TQBase::touchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {
    pinching_ = false;
    lastPinchDistance_ = lastPinchAngle_ = 0;
}

void TQBase::touchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
    tq::logDebug("touchesCancelled", "touches cancelled");
    touchesEnded(touches, event);
}

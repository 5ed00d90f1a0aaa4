// TQBase's action shortcuts: restoring saved properties over time, fades with their depth rules, moves in and
// out.
#include "kit/TQActions.h"
#include "kit/TQBase.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Fade.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/scene/Node.h"

namespace {

// A layer that does not cascade opacity leaves its own opacity alone and fades through its children.
bool fadesThroughChildrenOnly(TQBase* base) {
    // The fade methods ask this before they touch the node's own opacity; when it is true, the
    // node is at most shown or hidden.
    return base->getTQInstanceType() == 2 && !base->nodeInstance()->isCascadeOpacityEnabled();
}

// The opacity a fade aims at: -1 the current one, -2 the saved one, other negatives their low 8 bits.
uint8_t fadeTarget(int opacity, uint8_t current, uint8_t saved) {
    // Values from 0 to 255 pass through unchanged. Anything else is cut to its low byte, so 300
    // gives 44 and -3 gives 253.
    if (opacity == -1) return current;
    if (opacity == -2) return saved;
    return uint8_t(opacity & 0xff);
}

// The order here matters: running actions stop first, then the target is read, and then a negative
// opacity drops the node to 0. Reading after the drop would make -1 fade towards 0. The drop
// happens at once, not after the delay, so the node stays transparent while it waits. With an
// opacity of 0 or more, the fade starts from whatever opacity the node has. When nothing is to be
// shown, a zero-length delay fills the middle step of the sequence.
void fadeNode(eng::Node* node, float duration, int opacity, uint8_t saved, float delay, bool show,
              bool stopActions) {
    if (stopActions) node->stopAllActions();
    uint8_t target = fadeTarget(opacity, node->getOpacity(), saved);
    if (opacity < 0) node->setOpacity(0);
    eng::FiniteTimeAction* reveal =
        show ? static_cast<eng::FiniteTimeAction*>(eng::Show::create()) : eng::DelayTime::create(0);
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), reveal, eng::FadeTo::create(duration, target)));
}

}  // namespace

// A zero or negative duration applies the saved value within the call; otherwise an action is
// started and the node arrives later. The scale, rotation and opacity versions follow the same
// rule.
void TQBase::restoreSavedPosition(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0) {
        node->setPosition(getSavedPosition());
    } else {
        node->runAction(eng::MoveTo::create(duration, getSavedPosition()));
    }
}

// Unlike the short form, this one runs as a sequence even for a zero duration. The enabledDuring
// state is set before the delay, so it covers the wait as well as the move, and done runs last,
// after enabledAfter has been applied. The target is the position saved at the time of the call.
// An empty done is replaced by a function that does nothing, so the final step has something to
// call.
void TQBase::restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive,
                                  float delay, std::function<void()> done) {
    nodeInstance()->runAction(eng::Sequence::create(TQActionSetEnabled::create(enabledDuring, recursive),
                                                    eng::DelayTime::create(delay),
                                                    eng::MoveTo::create(duration, getSavedPosition()),
                                                    TQActionSetEnabled::create(enabledAfter, recursive),
                                                    eng::CallFunc::create(done ? std::move(done) : [] {})));
}

// Both axes are restored separately, so a node with unequal or mirrored scales gets its shape
// back.
void TQBase::restoreSavedScale(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0) {
        node->setScale(getSavedScaleX(), getSavedScaleY());
    } else {
        node->runAction(eng::ScaleTo::create(duration, getSavedScaleX(), getSavedScaleY()));
    }
}

void TQBase::restoreSavedRotation(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0) {
        node->setRotation(getSavedRotation());
    } else {
        node->runAction(eng::RotateTo::create(duration, getSavedRotation()));
    }
}

// This acts on the node alone; unlike runActionFadeTo it does not walk the children.
void TQBase::restoreSavedOpacity(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0) {
        node->setOpacity(getSavedOpacity());
    } else {
        node->runAction(eng::FadeTo::create(duration, getSavedOpacity()));
    }
}

// Fades this node, then walks down until it meets a node that cascades its opacity, since that
// node's children follow it anyway. The depth limits showing, not fading: with depth 1 this node
// and its direct children are shown, while grandchildren fade without being shown. The special
// values -1 and -2 are resolved separately for each node reached.
void TQBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int depth,
                             bool stopActions) {
    eng::Node* node = nodeInstance();
    if (!fadesThroughChildrenOnly(this)) {
        fadeNode(node, duration, opacity, getSavedOpacity(), delay, show, stopActions);
    } else if (show && !node->isVisible()) {
        // The layer's own opacity is left alone here, but an invisible layer would also keep its
        // fading children out of sight.
        node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create()));
    }
    if (node->isCascadeOpacityEnabled()) return;
    bool showChildren = show && depth > 0;
    for (eng::Node* child : node->getChildren()) {
        if (TQBase* kit = convertToTQBase(child)) {
            kit->runActionFadeTo(duration, opacity, delay, showChildren, depth - 1, stopActions);
        } else {
            // A plain child has no saved opacity, so 255 stands in for it when the target is -2.
            // Its own children are not visited.
            fadeNode(child, duration, opacity, 255, delay, showChildren, stopActions);
        }
    }
}

void TQBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) {
    // A target of 255 does not make fadeNode reset the opacity, so the tree is set to 0 first to
    // give the fade its starting point.
    setOpacityAndChildren(0);
    runActionFadeTo(duration, 255, delay, show, depth, stopActions);
}

void TQBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth,
                                           bool stopActions) {
    runActionFadeTo(duration, -1, delay, show, depth, stopActions);
}

void TQBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth,
                                         bool stopActions) {
    runActionFadeTo(duration, -2, delay, show, depth, stopActions);
}

// Mirrors runActionFadeTo: the same walk and depth rule, with hiding in place of showing. Hiding
// comes after the fade, so the node does not vanish early.
void TQBase::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) {
    eng::Node* node = nodeInstance();
    // A new sequence is built for each node that fades, because a running action belongs to one
    // target.
    auto fadeOutSequence = [&](bool withHide) {
        eng::FiniteTimeAction* end =
            withHide ? static_cast<eng::FiniteTimeAction*>(eng::Hide::create()) : eng::DelayTime::create(0);
        return eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeOut::create(duration), end);
    };
    if (!fadesThroughChildrenOnly(this)) {
        if (stopActions) node->stopAllActions();
        node->runAction(fadeOutSequence(hide));
    } else if (hide) {
        // The layer has no fade of its own, so it waits for its children's: with a delay of 0.5
        // and a duration of 0.3 it hides after 0.8.
        node->runAction(eng::Sequence::create(eng::DelayTime::create(delay + duration), eng::Hide::create()));
    }
    if (node->isCascadeOpacityEnabled()) return;
    bool hideChildren = hide && depth >= 1;
    for (eng::Node* child : node->getChildren()) {
        if (TQBase* kit = convertToTQBase(child)) {
            kit->runActionFadeOut(duration, delay, hideChildren, depth - 1, stopActions);
        } else if (child->isVisible()) {
            if (stopActions) child->stopAllActions();
            child->runAction(fadeOutSequence(hideChildren));
        }
    }
}

void TQBase::runActionMoveTo(float duration, const eng::Vec2& position, float delay) {
    eng::FiniteTimeAction* move = eng::MoveTo::create(duration, position);
    nodeInstance()->runAction(delay > 0 ? eng::Sequence::create(eng::DelayTime::create(delay), move) : move);
}

// The current position is the destination. A node at (100, 50) with offset (0, -200) is put at
// (100, -150) and hidden at once, then after the delay shown and moved back to (100, 50). A call
// made during another move takes that halfway position as the destination.
void TQBase::runActionMoveIn(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* node = nodeInstance();
    eng::Vec2 start = node->getPosition();
    node->setPosition(start + offset);
    node->setVisible(false);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                          eng::MoveTo::create(duration, start)));
}

// The node is hidden before it is placed back at its start, so the jump is not seen. It ends
// invisible at its old position, ready to be shown again.
void TQBase::runActionMoveOut(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* node = nodeInstance();
    eng::Vec2 start = node->getPosition();
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                          eng::MoveTo::create(duration, start + offset), eng::Hide::create(),
                                          eng::Place::create(start)));
}

void TQBase::runActionDelayRemoveSelf(float delay) {
    nodeInstance()->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::RemoveSelf::create(true)));
}

// The callback lives in an action on the node, so a fade with stopActions set, started before the
// delay is over, drops it.
void TQBase::runActionDelay(float delay, std::function<void()> fn) {
    nodeInstance()->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))));
}

// The wait comes before the call: an interval of 2 with 3 times calls fn after about 2, 4 and 6
// seconds.
void TQBase::runActionRepeat(float interval, unsigned times, std::function<void()> fn) {
    nodeInstance()->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::DelayTime::create(interval), eng::CallFunc::create(std::move(fn))),
        times));
}

void TQBase::runActionRepeatForever(float interval, std::function<void()> fn) {
    nodeInstance()->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(interval), eng::CallFunc::create(std::move(fn)))));
}

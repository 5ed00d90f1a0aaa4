// TQLayerJson2x: the plays, each running a clone of the layout's timeline.
#include "kit/TQLayerJson2x.h"
#include "kit/TQLog.h"

namespace {

// An empty name plays the whole timeline from frame 0; otherwise only the named animation plays.
void playSegment(TQActionTimeline* clone, const std::string& name, bool loop) {
    if (name.empty()) {
        clone->gotoFrameAndPlay(0, loop);
    } else {
        clone->play(name, loop);
    }
}

}  // namespace

// Does the work shared by all the plays: checks the arguments, stops what runs if asked, then
// clones, edits and runs the timeline. It returns null when there is no timeline, the name is
// unknown or a relative play has no target, and in those cases nothing has been stopped yet. The
// clone is running on return but no segment has been chosen; each caller does that with
// playSegment.
TQActionTimeline* TQLayerJson2x::startClone(const std::string& name, bool stopAll, eng::Node* target,
                                            const TimelineCallback& onStart, CloneEdit edit) {
    if (!timeline_) return nullptr;
    if (!name.empty() && !timeline_->getAnimationInfo(name)) {
        TQ_LOG("%s: no animation %s", getJsonFileName().c_str(), name.c_str());
        return nullptr;
    }
    if (edit == CloneEdit::Relative && !target) {
        TQ_LOG("%s: no target to play %s on", getJsonFileName().c_str(), name.c_str());
        return nullptr;
    }
    // Stopping comes before the clone is run, as the new clone would otherwise be stopped too. A
    // relative play stops every action on its target, whatever the tag, and leaves the rest of the
    // layout alone.
    if (stopAll && edit == CloneEdit::Relative) {
        target->stopAllActions();
    } else if (stopAll) {
        stopAllAnimation();
        timeline_->stopAllNodeAction(this);
    }
    TQActionTimeline* clone = timeline_->clone();
    // The tag is how stopAllAnimation later finds this clone.
    clone->setTag(TQActionTimeline::kLayoutActionTag);
    // The edit is made on the clone, so timeline_ keeps all its animations for the next play. The
    // flag is false only for OtherTimelines; OtherFrames and Relative both pass true.
    if (!name.empty() && edit != CloneEdit::None)
        clone->removeOtherAnimationTimeline(name, edit != CloneEdit::OtherTimelines);
    if (edit == CloneEdit::Relative) clone->setPositionFrameRelative(target);
    // With a target the clone runs as an action of that node, otherwise as an action of this
    // layer.
    if (target) {
        clone->setAnimationTarget(target);
        target->runAction(clone);
    } else {
        runAction(clone);
    }
    // The callback gets the clone after it was run but before the caller picks the segment, so a
    // position it sets is replaced by playSegment.
    if (onStart) onStart(clone);
    return clone;
}

TQActionTimeline* TQLayerJson2x::playAllAnimation(bool stopAll, bool loop, eng::Node* target,
                                                  const TimelineCallback& onStart) {
    TQActionTimeline* clone = startClone({}, stopAll, target, onStart, CloneEdit::None);
    if (clone) playSegment(clone, {}, loop);
    return clone;
}

TQActionTimeline* TQLayerJson2x::playAnimation(const std::string& name, bool stopAll, bool loop,
                                               eng::Node* target, const TimelineCallback& onStart) {
    if (name.empty()) return playAllAnimation(stopAll, loop, target, {});
    TQActionTimeline* clone = startClone(name, stopAll, target, onStart, CloneEdit::None);
    if (clone) playSegment(clone, name, loop);
    return clone;
}

TQActionTimeline* TQLayerJson2x::playAnimationOnly(const std::string& name, bool stopAll, bool loop,
                                                   eng::Node* target, const TimelineCallback& onStart) {
    return playAnimationFramesOnly(name, stopAll, loop, target, onStart, false);
}

TQActionTimeline* TQLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopAll, bool loop,
                                                         eng::Node* target, const TimelineCallback& onStart) {
    return playAnimationFramesOnly(name, stopAll, loop, target, onStart, true);
}

// The flag picks which edit startClone makes to the clone. An empty name leaves nothing to keep
// apart, so it goes through playAnimation and plays the whole timeline unedited.
TQActionTimeline* TQLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopAll, bool loop,
                                                         eng::Node* target, const TimelineCallback& onStart,
                                                         bool framesOnly) {
    if (name.empty()) return playAnimation(name, stopAll, loop, target, onStart);
    TQActionTimeline* clone = startClone(name, stopAll, target, onStart,
                                         framesOnly ? CloneEdit::OtherFrames : CloneEdit::OtherTimelines);
    if (clone) playSegment(clone, name, loop);
    return clone;
}

TQActionTimeline* TQLayerJson2x::playAnimationRelative(eng::Node* target, const std::string& name,
                                                       bool stopAll, bool loop,
                                                       const TimelineCallback& onStart) {
    TQActionTimeline* clone = startClone(name, stopAll, target, onStart, CloneEdit::Relative);
    if (clone) playSegment(clone, name, loop);
    return clone;
}

// Reaches only actions held by this layer; a clone started with another node as its target is held
// by that node.
void TQLayerJson2x::stopAllAnimation() {
    stopAllActionsByTag(TQActionTimeline::kLayoutActionTag);
}

float TQLayerJson2x::getAnimationDuration(const std::string& name) {
    return timeline_ ? timeline_->getAnimationDuration(name) : 0;
}

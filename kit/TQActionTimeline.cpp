// TQActionTimeline: segments, binding tracks to nodes, and moving the play head.
#include "kit/TQActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/TQBase.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"

namespace {

// Every descendant of `root`, parents first; nested layouts are visited but not entered.
template <class Visit>
void forEachBindable(eng::Node* root, const Visit& visit) {
    for (eng::Node* child : root->getChildren()) {
        visit(child);
        // A nested layout's own children may carry the same tags as the outer layout's nodes, so
        // stopping here keeps this timeline from driving them. The root itself is not visited.
        if (!dynamic_cast<TQLayerJson*>(child)) forEachBindable(child, visit);
    }
}

}  // namespace

// The new timeline is autoreleased, so a caller that keeps it must retain it.
TQActionTimeline* TQActionTimeline::create() {
    return eng::autoreleased(new TQActionTimeline());
}

// ---- shape
// -----------------------------------------------------------------------------------------------------

void TQActionTimeline::setDuration(int frames) {
    // Setting the duration also moves the end of play to it, so a segment already playing loses
    // its own end.
    duration_ = std::max(frames, 0);
    end_ = duration_;
}

void TQActionTimeline::setTimeSpeed(float speed) {
    // Written as a negated comparison so that NaN is refused too. The speed divides in
    // getAnimationDuration, so it must not be zero.
    if (!(speed > 0) || !std::isfinite(speed)) {
        TQ_LOG("a timeline speed of %g is taken as 1", double(speed));
        speed = 1;
    }
    speed_ = speed;
}

void TQActionTimeline::addAnimationInfo(AnimationInfo info) {
    if (info.endIndex < info.startIndex) {
        TQ_LOG("segment %s ends (%d) before it starts (%d); it is taken as empty", info.name.c_str(),
               info.endIndex, info.startIndex);
        info.endIndex = info.startIndex;
    }
    // Names stay unique: a second segment with the same name replaces the first in place.
    auto same =
        std::find_if(infos_.begin(), infos_.end(), [&](const auto& i) { return i.name == info.name; });
    if (same != infos_.end()) {
        *same = std::move(info);
    } else {
        infos_.push_back(std::move(info));
    }
}

// The pointer leads into infos_, so adding another segment can invalidate it.
const TQActionTimeline::AnimationInfo* TQActionTimeline::getAnimationInfo(const std::string& name) const {
    auto it = std::find_if(infos_.begin(), infos_.end(), [&](const auto& i) { return i.name == name; });
    return it == infos_.end() ? nullptr : &*it;
}

void TQActionTimeline::addTimeline(std::shared_ptr<TQTimeline> timeline) {
    if (timeline) timelines_.push_back(std::move(timeline));
}

float TQActionTimeline::getAnimationDuration(const std::string& name) const {
    // An empty name means the whole duration, and an unknown one gives 0. A segment from 10 to 40
    // at speed 2 has 30 frames and lasts as long as 15 frames at speed 1.
    double frames = duration_;
    if (!name.empty()) {
        const AnimationInfo* info = getAnimationInfo(name);
        frames = info ? double(info->endIndex) - info->startIndex : 0;
    }
    return float(frames / (kFramesPerSecond * speed_));
}

// ---- binding
// ---------------------------------------------------------------------------------------------------

int TQActionTimeline::actionTagOf(const eng::Node* node) {
    // Kit nodes keep the tag in a field of their own. On a plain node the user data pointer itself
    // holds the number, so user data set for another purpose would be read as a tag. Unset user
    // data reads as 0, which the callers take as untagged.
    if (TQBase* kit = TQBase::convertToTQBase(const_cast<eng::Node*>(node)))
        return kit->getAnimationActionTag();
    return int(reinterpret_cast<intptr_t>(node->getUserData()));
}

void TQActionTimeline::setActionTagOf(eng::Node* node, int tag) {
    if (TQBase* kit = TQBase::convertToTQBase(node)) {
        kit->setAnimationActionTag(tag);
    } else {
        node->setUserData(reinterpret_cast<void*>(intptr_t(tag)));
    }
}

void TQActionTimeline::bind(eng::Node* root) {
    // Every track is rebound first, which drops nodes from an earlier binding. With an animation
    // target set, all tracks drive that one node and tags are ignored; otherwise they start at
    // null and are matched by tag below. If several nodes share a tag, the last one visited wins.
    for (const auto& timeline : timelines_)
        timeline->setNode(animationTarget_.get());
    if (animationTarget_ || !root) return;
    forEachBindable(root, [&](eng::Node* node) {
        int tag = actionTagOf(node);
        if (tag == 0) return;
        for (const auto& timeline : timelines_) {
            if (timeline->getActionTag() == tag) timeline->setNode(node);
        }
    });
}

void TQActionTimeline::gotoFrame(eng::Node* node, int frameIndex) {
    bind(node);
    gotoFrameAndPause(frameIndex);
}

void TQActionTimeline::stopAllNodeAction(eng::Node* node) const {
    if (!node) return;
    forEachBindable(node, [&](eng::Node* descendant) {
        int tag = actionTagOf(descendant);
        if (tag == 0) return;
        // Matching goes by tag, not by bound node, so this also works on a timeline that was never
        // bound. It stops all actions of a matching node, not just this timeline's.
        bool animated = std::any_of(timelines_.begin(), timelines_.end(),
                                    [&](const auto& timeline) { return timeline->getActionTag() == tag; });
        if (animated) descendant->stopAllActions();
    });
}

bool TQActionTimeline::removeOtherAnimationTimeline(const std::string& name, bool framesOnly) {
    const AnimationInfo* info = getAnimationInfo(name);
    if (!info) {
        TQ_LOG("no segment %s", name.c_str());
        return false;
    }
    int start = info->startIndex, end = info->endIndex;
    // This removes tracks from the timeline itself, so other segments lose them as well; use a
    // clone if they are still needed. An unknown name returns earlier with nothing changed.
    std::erase_if(timelines_, [&](const auto& timeline) { return !timeline->hasFrameWithin(start, end); });
    if (framesOnly) {
        for (const auto& timeline : timelines_)
            timeline->removeFramesOutside(start, end);
    }
    return true;
}

// ---- playing
// ---------------------------------------------------------------------------------------------------

bool TQActionTimeline::play(const std::string& name, bool loop) {
    const AnimationInfo* info = getAnimationInfo(name);
    if (!info) {
        TQ_LOG("no segment %s", name.c_str());
        return false;
    }
    gotoFrameAndPlay(info->startIndex, info->endIndex, loop);
    return true;
}

void TQActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    // A new generation tells any jump, move or step still running further up the stack that it has
    // been overtaken and must quit. The play state is set before jumpTo, so a callback that pauses
    // or stops during the jump is not overruled afterwards.
    ++generation_;
    start_ = startIndex;
    end_ = std::max(endIndex, startIndex);
    loop_ = loop;
    playing_ = true;
    jumpTo(start_);
}

void TQActionTimeline::gotoFrameAndPause(int frameIndex) {
    ++generation_;
    playing_ = false;
    jumpTo(frameIndex);
}

void TQActionTimeline::emitFrameEvent(const std::string& event, eng::Node* node, int frameIndex) {
    if (!onFrameEvent_) return;
    FrameEventCallback callback = onFrameEvent_;  // the listener may replace itself
    callback(event, node, frameIndex);
}

bool TQActionTimeline::jumpTo(double frame) {
    uint64_t generation = generation_;
    current_ = frame;
    // All tracks are applied before any is entered, so code called on entering a frame sees the
    // complete pose. The second loop goes by index and holds its own reference because that code
    // may change the track list. False means that play was restarted, paused or stopped meanwhile.
    for (const auto& timeline : timelines_)
        timeline->applyAt(frame);
    for (size_t i = 0; i < timelines_.size(); ++i) {
        std::shared_ptr<TQTimeline> timeline = timelines_[i];
        timeline->enterAt(frame, *this);
        if (generation_ != generation) return false;
    }
    return true;
}

bool TQActionTimeline::moveTo(double frame) {
    uint64_t generation = generation_;
    // The old position is kept because each track gets both ends of the move, which lets it
    // account for frames a long step passes over.
    double from = current_;
    current_ = frame;
    for (const auto& timeline : timelines_)
        timeline->applyAt(frame);
    for (size_t i = 0; i < timelines_.size(); ++i) {
        std::shared_ptr<TQTimeline> timeline = timelines_[i];
        timeline->enterBetween(from, frame, *this);
        if (generation_ != generation) return false;
    }
    return true;
}

// ---- the action
// ------------------------------------------------------------------------------------------------

TQActionTimeline* TQActionTimeline::clone() const {
    // Callbacks, play head and playing state are not copied, so listeners must be set on each
    // clone. The animation target is shared with the original.
    TQActionTimeline* copy = create();
    copy->setDuration(duration_);
    copy->speed_ = speed_;
    copy->infos_ = infos_;
    copy->timelines_.reserve(timelines_.size());
    for (const auto& timeline : timelines_)
        copy->timelines_.push_back(timeline->clone());
    copy->animationTarget_ = animationTarget_;
    return copy;
}

void TQActionTimeline::startWithTarget(eng::Node* target) {
    eng::Action::startWithTarget(target);
    bind(target);
}

void TQActionTimeline::stop() {
    ++generation_;
    playing_ = false;
    // Lets the nodes go; a new start binds again.
    for (const auto& timeline : timelines_)
        timeline->setNode(nullptr);
    eng::Action::stop();
}

void TQActionTimeline::step(float dt) {
    if (!playing_) return;
    double length = double(end_) - start_;  // in double: frame numbers come from files, any int
    if (loop_ && length <= 0) return;       // a loop of no length holds its frame
    uint64_t generation = generation_;
    // A negative time step counts as zero, so a step never moves the play head backwards.
    double to = current_ + std::max(dt, 0.0f) * kFramesPerSecond * speed_;
    if (to < end_) {
        moveTo(to);
        return;
    }
    // Play lands exactly on the end frame before the last-frame callback runs, however far the
    // step overshoots.
    if (!moveTo(end_)) return;
    if (onLastFrame_) {
        LastFrameCallback callback = onLastFrame_;
        callback();
        // The callback may have started another play; going on would switch it off or wrap it with
        // the old segment's numbers.
        if (generation_ != generation) return;
    }
    if (!loop_) {
        playing_ = false;
        return;
    }
    // In a loop from 10 to 20, a step that would reach 43 overshoots by 23, leaving 3: play jumps
    // to 10 and moves on to 13. Whole extra laps are skipped, so the last-frame callback runs once
    // per step. Landing exactly on 20 leaves 0, and play stays at 10.
    double left = std::fmod(to - end_, length);
    if (jumpTo(start_) && left > 0) moveTo(start_ + left);
}

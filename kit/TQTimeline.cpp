// TQTimeline: finding the active key frame, tweening towards the next, and entering frames as the play head
// passes them.
#include "kit/TQTimeline.h"

#include <algorithm>

#include "kit/TQActionTimeline.h"

std::shared_ptr<TQTimeline> TQTimeline::clone() const {
    auto copy = std::make_shared<TQTimeline>();
    copy->actionTag_ = actionTag_;
    copy->property_ = property_;
    copy->node_ = node_;
    copy->frames_.reserve(frames_.size());
    for (const auto& frame : frames_)
        copy->frames_.push_back(frame->clone());
    return copy;
}

void TQTimeline::addFrame(std::shared_ptr<TQTimelineFrame> frame) {
    if (!frame) return;
    // The search finds the first frame with a greater index, so a new frame lands behind those
    // with the same one: adding 10 to 0, 10, 20 puts it at position 2. The binary searches here
    // rely on this order, so an index must not be changed out of order once its frame is in the
    // track.
    auto at = std::upper_bound(frames_.begin(), frames_.end(), frame->getFrameIndex(),
                               [](int index, const auto& f) { return index < f->getFrameIndex(); });
    frames_.insert(at, std::move(frame));
}

bool TQTimeline::hasFrameWithin(int start, int end) const {
    return std::any_of(frames_.begin(), frames_.end(), [&](const auto& f) {
        return f->getFrameIndex() >= start && f->getFrameIndex() <= end;
    });
}

void TQTimeline::removeFramesOutside(int start, int end) {
    std::erase_if(frames_,
                  [&](const auto& f) { return f->getFrameIndex() < start || f->getFrameIndex() > end; });
}

int TQTimeline::activeAt(double frame) const {
    // With frames at 0, 10 and 20, a play head at 12.5 finds 20 as the first later frame, at
    // position 2, and answers 1. At exactly 10 the answer is also 1, and below 0 it is -1.
    auto after = std::upper_bound(frames_.begin(), frames_.end(), frame,
                                  [](double at, const auto& f) { return at < f->getFrameIndex(); });
    return int(after - frames_.begin()) - 1;
}

void TQTimeline::applyAt(double frame) const {
    int active = node_ ? activeAt(frame) : -1;
    if (active < 0) return;
    const TQTimelineFrame& from = *frames_[size_t(active)];
    if (!from.tweens()) return;
    const TQTimelineFrame* to =
        size_t(active) + 1 < frames_.size() ? frames_[size_t(active) + 1].get() : nullptr;
    if (!to || !from.isTween()) {
        from.apply(node_.get(), nullptr, 0);
        return;
    }
    // The span cannot be zero: the next frame is the first one beyond the play head, while this
    // one is at or before it. From 10 to 20 at 12.5, the curve gets 2.5 / 10 = 0.25.
    double span = double(to->getFrameIndex()) - from.getFrameIndex();
    from.apply(node_.get(), to, from.ease(float((frame - from.getFrameIndex()) / span)));
}

void TQTimeline::enterAt(double frame, TQActionTimeline& owner) const {
    int active = node_ ? activeAt(frame) : -1;
    if (active < 0) return;
    // Held: the frame's work may edit the track or drop the binding.
    std::shared_ptr<TQTimelineFrame> entered = frames_[size_t(active)];
    eng::RefPtr<eng::Node> node = node_;
    // A jump to 12.5 enters the frame at 10 late, while a jump to exactly 10 is not late, so an
    // event there fires.
    entered->enter(node.get(), owner, entered->getFrameIndex() < frame);
}

void TQTimeline::enterBetween(double from, double to, TQActionTimeline& owner) const {
    if (!node_) return;
    uint64_t generation = owner.getGeneration();
    // Starts at the first frame beyond the old position, so a frame exactly there is not entered
    // twice; before the first frame, -1 + 1 starts at 0. The size is read again on each round
    // because a frame's work may edit the track.
    for (size_t i = size_t(activeAt(from) + 1); i < frames_.size(); ++i) {
        std::shared_ptr<TQTimelineFrame> entered = frames_[i];
        if (entered->getFrameIndex() > to) return;
        // Read again for each frame, since the one before may have dropped or changed the binding.
        eng::RefPtr<eng::Node> node = node_;
        if (!node) return;
        entered->enter(node.get(), owner, false);
        // A changed generation means the remaining frames belong to a run that is over, so they
        // must not be entered.
        if (owner.getGeneration() != generation) return;
    }
}

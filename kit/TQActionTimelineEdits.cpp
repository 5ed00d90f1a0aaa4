// TQActionTimeline: edits of the position key frames, so that one animation can be played from wherever its
// node stands or towards wherever it should go.
#include "kit/TQActionTimeline.h"

namespace {

void shift(const std::vector<TQPositionFrame*>& frames, eng::Vec2 offset) {
    for (TQPositionFrame* frame : frames)
        frame->setValue(frame->getValue() + offset);
}

}  // namespace

// Tracks without a position key frame are passed over, so an edit can use front() and back()
// without checking. The pointers are borrowed from the track, and the vector is reused for the
// next one, so an edit must not keep either.
template <class Edit>
void TQActionTimeline::editPositionFrames(Edit edit) {
    std::vector<TQPositionFrame*> positions;
    for (const auto& timeline : timelines_) {
        positions.clear();
        for (const auto& frame : timeline->getFrames()) {
            if (auto* position = dynamic_cast<TQPositionFrame*>(frame.get())) positions.push_back(position);
        }
        if (!positions.empty()) edit(*timeline, positions);
    }
}

void TQActionTimeline::setPositionFrameRelative(const eng::Node* node) {
    if (node) setPositionFrameOffset(node->getPosition());
}

void TQActionTimeline::setPositionFrameOffset(eng::Vec2 offset) {
    editPositionFrames(
        [&](TQTimeline&, const std::vector<TQPositionFrame*>& frames) { shift(frames, offset); });
}

void TQActionTimeline::setPositionFrameOffset(const std::string& nodeName, eng::Vec2 offset) {
    editPositionFrames([&](TQTimeline& timeline, const std::vector<TQPositionFrame*>& frames) {
        // An unbound track has no name to compare and is left alone, so bind the timeline, or
        // clone a bound one, before calling this.
        if (timeline.getNode() && timeline.getNode()->getName() == nodeName) shift(frames, offset);
    });
}

void TQActionTimeline::setFirstKeyframePosition() {
    editPositionFrames([](TQTimeline& timeline, const std::vector<TQPositionFrame*>& frames) {
        // Only the first key frame moves; later ones keep their values, so the path bends to start
        // at the node.
        if (timeline.getNode()) frames.front()->setValue(timeline.getNode()->getPosition());
    });
}

void TQActionTimeline::setLastKeyframePosition(eng::Vec2 position) {
    editPositionFrames(
        [&](TQTimeline&, const std::vector<TQPositionFrame*>& frames) { frames.back()->setValue(position); });
}

// The index counts a track's position key frames from 0 and is not a frame number. A track with
// too few of them stays unchanged while others are still edited.
void TQActionTimeline::setKeyframePosition(int index, eng::Vec2 position) {
    editPositionFrames([&](TQTimeline&, const std::vector<TQPositionFrame*>& frames) {
        if (index >= 0 && size_t(index) < frames.size()) frames[size_t(index)]->setValue(position);
    });
}

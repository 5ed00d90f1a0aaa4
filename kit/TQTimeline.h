// One track of a layout timeline: the key frames of one property, in frame order, for the node with one
// action tag, and the node it is bound to while it plays (held, so a node removed meanwhile stays valid).
//
// A track without a node does nothing. Frames at the same index keep the order they were added in; the last
// of them is the one active from that index on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/TQTimelineFrame.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"

class TQTimeline {
public:
    using Frames = std::vector<std::shared_ptr<TQTimelineFrame>>;

    // A deep copy: the frames are copied, the binding is shared.
    std::shared_ptr<TQTimeline> clone() const;

    int getActionTag() const { return actionTag_; }
    void setActionTag(int tag) { actionTag_ = tag; }
    const std::string& getProperty() const { return property_; }
    void setProperty(const std::string& property) { property_ = property; }
    eng::Node* getNode() const { return node_.get(); }
    void setNode(eng::Node* node) { node_ = node; }

    const Frames& getFrames() const { return frames_; }
    void addFrame(std::shared_ptr<TQTimelineFrame> frame);
    // True when some key frame lies in [start, end].
    bool hasFrameWithin(int start, int end) const;
    void removeFramesOutside(int start, int end);

    // Sets the tweened value the track has at `frame`; nothing before its first key frame.
    void applyAt(double frame) const;
    // The play head jumped to `frame`: enters the frame active there.
    void enterAt(double frame, TQActionTimeline& owner) const;
    // The play head moved forward from `from` to `to`: enters, in order, the frames in (from, to]. Stops
    // early when a frame's work restarted or stopped the timeline (`owner` tells).
    void enterBetween(double from, double to, TQActionTimeline& owner) const;

private:
    // The index of the frame active at `frame`, or -1 before the first.
    int activeAt(double frame) const;

    int actionTag_ = 0;
    std::string property_;
    Frames frames_;
    eng::RefPtr<eng::Node> node_;
};

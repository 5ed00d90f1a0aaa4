// A frame animation's data: an ordered list of sprite frames, each shown for a number of delay units, the
// length of one unit in seconds, how many times it loops and whether the node gets its original frame back at
// the end.
//
// Frames are the engine's sprite frames, held as counted references so an animation keeps its frames alive;
// the Animate action hands them to a node kind that implements FrameDisplayTarget.
#pragma once

#include <vector>

#include "platform/engine/base/Ref.h"

namespace eng {

class Animation : public Ref {
public:
    struct Frame {
        RefPtr<Ref> spriteFrame;
        float delayUnits = 1;
    };

    static Animation* create();
    // Every frame one unit long; null frames are logged and left out.
    static Animation* create(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops);

    // A null frame or a negative or non-finite delay is logged and the frame left out.
    void addFrame(Ref* spriteFrame, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return frames_; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // A negative or non-finite delay is logged and taken as 0.
    void setDelayPerUnit(float seconds);
    // One pass over the frames, in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    Animation* clone() const;
    // The same frames in reverse order.
    Animation* reversed() const;

private:
    std::vector<Frame> frames_;
    float totalDelayUnits_ = 0;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng

// What some actions need from the node they run on beyond the plain Node: node kinds that show sprite frames,
// show a progress, flip, or take tweened values implement these, and the actions find them on their target.
//
// An action whose target lacks the interface logs that and leaves the node alone.
#pragma once

#include <string>

namespace eng {

class Ref;

// Shows one frame of a frame animation. Frames are the engine's sprite frames, passed as the
// reference-counted objects they are; the node kind that implements this knows their real type.
class FrameDisplayTarget {
public:
    virtual ~FrameDisplayTarget() = default;
    virtual void setDisplayFrame(Ref* frame) = 0;
    // The frame shown now, so an animation can put it back; null when none.
    virtual Ref* getDisplayFrame() const = 0;
};

// A progress shown in percent, 0 to 100.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

class Flippable {
public:
    virtual ~Flippable() = default;
    virtual void setFlippedX(bool flipped) = 0;
    virtual void setFlippedY(bool flipped) = 0;
};

// Receives the value of a tween action under its key on every update.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

}  // namespace eng

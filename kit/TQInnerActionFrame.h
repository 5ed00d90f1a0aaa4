// A key frame on a layout's timeline whose node is a nested layout: entering it starts that layout's own
// timeline, looping or once through a named segment (or the whole of it), or shows one of its frames.
//
// Each start first stops what the nested layout was playing, so a parent that loops does not pile up copies
// of the nested animation. A frame entered late (the parent jumped past it) starts the nested timeline from
// its beginning; there is no catching up. A node that is no nested layout, or one without a timeline, is left
// alone.
#pragma once

#include <string>

#include "kit/TQTimelineFrame.h"

class TQInnerActionFrame : public TQTimelineFrame {
public:
    enum class InnerActionType : int { LoopAction = 0, NoLoopAction = 1, SingleFrame = 2 };
    // The animation name that stands for the whole timeline (as does an empty name).
    static constexpr const char* kAllAnimations = "-all-";

    std::shared_ptr<TQTimelineFrame> clone() const override {
        return std::make_shared<TQInnerActionFrame>(*this);
    }

    InnerActionType getInnerActionType() const { return type_; }
    void setInnerActionType(InnerActionType type) { type_ = type; }
    int getSingleFrameIndex() const { return singleFrameIndex_; }
    void setSingleFrameIndex(int index) { singleFrameIndex_ = index; }
    const std::string& getAnimationName() const { return animationName_; }
    void setAnimationName(const std::string& name) { animationName_ = name; }

    void enter(eng::Node* node, TQActionTimeline& owner, bool late) override;

private:
    InnerActionType type_ = InnerActionType::LoopAction;
    int singleFrameIndex_ = 0;
    std::string animationName_ = kAllAnimations;
};

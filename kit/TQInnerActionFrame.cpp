// TQInnerActionFrame: starting a nested layout's timeline from its parent's.
#include "kit/TQInnerActionFrame.h"

#include "kit/TQActionTimeline.h"
#include "kit/TQLayerJson2x.h"

// Reacts to the parent timeline reaching this key frame by stopping the nested layout and then
// either showing one frame or playing a segment.
void TQInnerActionFrame::enter(eng::Node* node, TQActionTimeline&, bool) {
    auto* nested = dynamic_cast<TQLayerJson2x*>(node);
    TQActionTimeline* timeline = nested ? nested->getActionTimeline() : nullptr;
    if (!timeline) return;
    nested->stopAllAnimation();
    if (type_ == InnerActionType::SingleFrame) {
        // Showing one frame needs no running action.
        eng::RefPtr<TQActionTimeline> still(timeline->clone());
        still->gotoFrame(nested, singleFrameIndex_);
        return;
    }
    bool loop = type_ == InnerActionType::LoopAction;
    if (animationName_.empty() || animationName_ == kAllAnimations) {
        nested->playAllAnimation(false, loop, nullptr, {});
    } else {
        nested->playAnimation(animationName_, false, loop, nullptr, {});
    }
}

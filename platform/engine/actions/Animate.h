// Plays a frame animation on a node that implements FrameDisplayTarget, such as a sprite.
//
// It lasts one pass times the animation's loops. Each frame is shown when the time reaches the sum of the
// delays before it, so the first frame shows in the first update and the last one stays at the end; when one
// update passes several frames, only the last of them is shown. With "restore original frame" set, the node
// gets back the frame it showed before when the action stops. A node that cannot show frames is logged and
// left alone.
#pragma once

#include <vector>

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/Animation.h"

namespace eng {

class FrameDisplayTarget;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    std::vector<float> splits_;  // per frame: the progress within one pass at which it shows
    FrameDisplayTarget* display_ = nullptr;
    RefPtr<Ref> originalFrame_;
    size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
};

}  // namespace eng

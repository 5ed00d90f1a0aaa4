// A kit sprite that plays a frame animation built from numbered picture files ("fish_01.png", "fish_02.png"
// ...).
//
// The animation runs under one action tag, so playing again or stopping replaces what runs. A frame file that
// cannot be loaded is logged and left out; with no frame at all there is no animation and playing does
// nothing. Going back to the original frame re-loads the sprite's own file, keeping its anchor point, colour
// and flips.
#pragma once

#include <string>

#include "kit/TQSprite.h"
#include "platform/engine/actions/Animation.h"

namespace eng {
class Action;
}

class TQSpriteAni : public TQSprite {
public:
    static constexpr int kAnimationTag = 1331;

    static TQSpriteAni* create(const std::string& file);

    // Frames `prefix` + firstNumber, firstNumber + 1, ... zero-padded to `digits`, + ".png"; `loops` below 1
    // is 1.
    void initAni(const std::string& prefix, int count, float delayPerFrame, int loops,
                 bool restoreOriginalFrame, int firstNumber, int digits);
    void playAni(bool forever, bool restoreFirst, bool reverse);
    // Runs any action in place of the animation.
    void playAni(eng::Action* action, bool restoreFirst);
    void stopAni(bool restore);
    void restoreToOriginalFrame();
    eng::Animation* getAnimation() const { return animation_.get(); }

private:
    eng::RefPtr<eng::Animation> animation_;
};

// Mouse and keyboard of the desktop window turned into the engine's touches and keys.
//
// The left button is finger 0. While Shift is held a second finger, 1, mirrors finger 0 around the centre of
// the window, so dragging with Shift pinches and turns as two fingers would; pressing or releasing Shift in
// the middle of a drag puts that finger down or lifts it. Positions arrive in frame pixels (origin top left)
// and are queued on the director in design points. Escape is the back key and M the menu key.
#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/events/Event.h"

namespace eng {

class DesktopInput {
public:
    // The frame's size in pixels, for the mirror centre.
    void setFrameSize(Size pixels) { frame_ = pixels; }

    void buttonDown(Vec2 pixel, bool shift);
    void motion(Vec2 pixel, bool shift);
    void buttonUp(Vec2 pixel);
    void shiftChanged(bool down);
    // Keys the engine knows; false for keys it does not take (so the host may use them).
    bool key(int sdlKeycode, bool pressed);

    bool isDragging() const { return down_; }
    bool hasSecondFinger() const { return second_; }

private:
    Vec2 mirror(Vec2 pixel) const { return Vec2(frame_.width, frame_.height) - pixel; }
    static void queue(EventTouch::EventCode phase, int id, Vec2 pixel);

    Size frame_;
    Vec2 last_;
    bool down_ = false;
    bool second_ = false;
};

}  // namespace eng

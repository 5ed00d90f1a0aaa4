// DesktopInput: the mouse as one or two fingers, and the keys the engine knows.
#include "platform/host/DesktopInput.h"

#include <SDL_keycode.h>

#include "platform/engine/scene/Director.h"

namespace eng {

// Mouse events become touches queued on the director, with positions converted to design points as
// they are queued. The fields down_ and second_ record whether fingers 0 and 1 are down, so
// motion, Shift and release do nothing until buttonDown has begun a drag. Keys bypass that state.
void DesktopInput::queue(EventTouch::EventCode phase, int id, Vec2 pixel) {
    Director& director = Director::getInstance();
    director.queueTouch(phase, id, director.convertFrameToDesign(pixel));
}

void DesktopInput::buttonDown(Vec2 pixel, bool shift) {
    if (down_) return;
    down_ = true;
    last_ = pixel;
    queue(EventTouch::EventCode::Began, 0, pixel);
    // down_ and last_ must be set by now, since shiftChanged does nothing without a drag and
    // mirrors last_.
    if (shift) shiftChanged(true);
}

void DesktopInput::motion(Vec2 pixel, bool shift) {
    if (!down_) return;
    last_ = pixel;
    // Finger 1 gets its Began or Ended first, at the mirror of the new position, so it never moves
    // before it is down.
    if (shift != second_) shiftChanged(shift);
    queue(EventTouch::EventCode::Moved, 0, pixel);
    if (second_) queue(EventTouch::EventCode::Moved, 1, mirror(pixel));
}

void DesktopInput::buttonUp(Vec2 pixel) {
    if (!down_) return;
    last_ = pixel;
    if (second_) queue(EventTouch::EventCode::Ended, 1, mirror(pixel));
    queue(EventTouch::EventCode::Ended, 0, pixel);
    down_ = second_ = false;
}

void DesktopInput::shiftChanged(bool down) {
    if (!down_ || down == second_) return;
    second_ = down;
    queue(down ? EventTouch::EventCode::Began : EventTouch::EventCode::Ended, 1, mirror(last_));
}

bool DesktopInput::key(int sdlKeycode, bool pressed) {
    KeyCode key = KeyCode::None;
    switch (sdlKeycode) {
        case SDLK_ESCAPE:
            key = KeyCode::Back;
            break;
        case SDLK_m:
            key = KeyCode::Menu;
            break;
        default:
            return false;
    }
    Director::getInstance().queueKey(key, pressed);
    return true;
}

}  // namespace eng

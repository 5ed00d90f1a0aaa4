// Construction of the listener kinds; their behaviour lives in the dispatcher.
#include "platform/engine/events/EventListener.h"

namespace eng {

// Callbacks start empty and the dispatcher skips empty ones, but without onTouchBegan this
// listener claims nothing, so its other three callbacks are not called.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* listener = autoreleased(new EventListenerCustom(eventName));
    // Stores a copy of the callback; an empty one is accepted and simply skipped at dispatch.
    listener->onEvent = callback;
    return listener;
}

}  // namespace eng

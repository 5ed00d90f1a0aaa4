// Placeholder until the dispatcher lands: keeps the engine linking.
#include "platform/engine/events/EventDispatcher.h"

namespace eng {

struct EventDispatcher::Impl {};

EventDispatcher::EventDispatcher() : impl_(new Impl) {}
EventDispatcher::~EventDispatcher() { delete impl_; }
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int) {}
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string&, const std::function<void(EventCustom*)>&) { return nullptr; }
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeCustomEventListeners(const std::string&) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::setPriority(EventListener*, int) {}
void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::dispatchEvent(Event*) {}
void EventDispatcher::dispatchCustomEvent(const std::string&, void*) {}

}  // namespace eng

// One dispatcher for touch, keyboard and custom events, owned by the director.
//
// Listener ownership, priorities and the exact dispatch order are documented where they are implemented
// (EventDispatcher.cpp); this header is the surface the rest of the engine and the game call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventListener.h"

namespace eng {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained; it is active while its node is running and not paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Fixed priorities must not be 0: negative ones come before every scene-graph listener, positive ones after.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void setPriority(EventListener* listener, int fixedPriority);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Off while a scene transition runs: touches and keys are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    struct Impl;
    Impl* impl_;
    bool enabled_ = true;
};

}  // namespace eng

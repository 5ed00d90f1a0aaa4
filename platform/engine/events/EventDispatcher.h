// One dispatcher for touch, keyboard and custom events, owned by the director.
//
// Order, for every kind of event: fixed-priority listeners below 0 (lowest first), then scene-graph listeners
// front to back (the reverse of drawing order, see SceneGraphOrder.h; listeners of one node in the order they
// were added), then fixed-priority listeners above 0. Equal fixed priorities keep the order of registration.
// A scene-graph listener is called only while its node is running, not paused, and in the tree the director
// shows; a disabled listener is never called.
//
// Touches: one-by-one listeners first, then all-at-once ones. A one-by-one listener claims a touch by
// answering true from onTouchBegan; moved, ended and cancelled then go only to the listeners that claimed
// that touch id. A claiming listener that swallows takes the touch out of the rest of the dispatch,
// all-at-once listeners included, for every phase; a claim without swallowing lets the touch go on.
// All-at-once listeners get the touches nobody swallowed and are not called when none is left. A new touch
// with the id of a touch that was never ended drops the old claims. Keys go to every keyboard listener.
// Custom events go, synchronously, to the listeners of their name; the listener addCustomEventListener makes
// has fixed priority 1. Event::stopPropagation ends any dispatch after the current listener.
//
// Changes while dispatching are safe: a listener removed (or whose node is freed) is not called again, from
// that moment on; one registered during a dispatch is not called for that event, though a dispatch nested
// inside a callback sees it. Removed listeners are released when the outermost dispatch ends. Wrong calls
// (adding a listener twice, removing one that is not registered, priority 0) are logged and ignored.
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

    // The listener is retained until removed; it starts paused unless its node is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Fixed priorities must not be 0: negative ones come before every scene-graph listener, positive ones
    // after.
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

    // The one-by-one listeners that hold the touch of this id now; for tools
    // and tests that need to know where a touch went.
    std::vector<EventListenerTouchOneByOne*> touchClaimers(int touchId) const;

    // Off while a scene transition runs: touches and keys are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    struct Impl;
    Impl* impl_;
    bool enabled_ = true;
};

}  // namespace eng

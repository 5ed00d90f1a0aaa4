// Listeners: what the dispatcher calls. Each is bound to a node (scene-graph priority) or has a fixed
// priority.
//
// create() hands the new listener to the autorelease pool; the dispatcher keeps its own reference while the
// listener is registered. The bookkeeping setters are the dispatcher's: game code only reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/events/Event.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Dispatcher bookkeeping.
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    Node* getSceneGraphNode() const { return node_; }
    void setSceneGraphNode(Node* node) { node_ = node; }
    // The node a fixed-priority listener acts for, when its maker says so: not retained and not used for
    // ordering, only for tools and tests that ask which node took a touch. The maker removes the listener
    // before the node goes.
    Node* getFixedPriorityOwner() const { return fixedOwner_; }
    void setFixedPriorityOwner(Node* node) { fixedOwner_ = node; }
    // Grows with every registration, so a dispatch can tell listeners registered after it began.
    uint64_t getRegistrationSerial() const { return registrationSerial_; }
    void setRegistrationSerial(uint64_t serial) { registrationSerial_ = serial; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = true;  // scene-graph listeners start paused until their node is running
    int fixedPriority_ = 0;
    Node* node_ = nullptr;  // not retained
    Node* fixedOwner_ = nullptr;
    uint64_t registrationSerial_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // Ids of the touches this listener claimed on began and still follows.
    std::vector<int>& claimedTouchIds() { return claimed_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    const std::string& getEventName() const { return eventName_; }
    std::function<void(EventCustom*)> onEvent;

private:
    explicit EventListenerCustom(std::string name)
        : EventListener(Type::Custom), eventName_(std::move(name)) {}
    std::string eventName_;
};

}  // namespace eng

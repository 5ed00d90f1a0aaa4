// Events the dispatcher delivers: touches, keys and custom events by name.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Node;
class Touch;

// The type given to the constructor must match the subclass: the dispatcher picks a static_cast by
// getType(), and nothing checks that cast.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Stops delivery to the listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the scene-graph listener being called; null for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    // Nothing here resets it, so an event object dispatched again after being stopped ends after
    // the first listener it reaches.
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    // Borrowed pointers: the event neither retains nor frees the touches, so they must outlive the
    // dispatch.
    std::vector<Touch*> touches_;
};

enum class KeyCode { None, Back, Escape, Backspace, Menu, Enter, Space, Left, Right, Up, Down, F1, F2, F12 };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    // Chooses the callback: true leads to onKeyPressed, false to onKeyReleased.
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    // The pointer is handed on untouched and never freed here; sender and listeners must agree on
    // its real type and keep the data alive during the dispatch.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace eng

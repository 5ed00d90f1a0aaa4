// One finger on the screen, in design points (origin bottom left). Copyable: the kit keeps copies of touches.
#pragma once

#include "platform/engine/base/Math.h"

namespace eng {

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Moves the finger: the old location becomes the previous one.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = -1;
    Vec2 location_, previous_, start_;
};

}  // namespace eng

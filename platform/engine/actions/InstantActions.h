// Instant actions that change the node once: show, hide, toggle visibility, remove from the parent, place at
// a point, and flip (on node kinds that implement Flippable).
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Math.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
    void update(float t) override;
};

// Removes the node from its parent; with cleanup (the default) its actions, this one included, and schedules
// end.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float t) override;

private:
    bool cleanup_ = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override { return create(position_); }
    void update(float t) override;

private:
    Vec2 position_;
};

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    FlipX* clone() const override { return create(flipped_); }
    FlipX* reverse() const override { return create(!flipped_); }
    void update(float t) override;

private:
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);
    FlipY* clone() const override { return create(flipped_); }
    FlipY* reverse() const override { return create(!flipped_); }
    void update(float t) override;

private:
    bool flipped_ = false;
};

}  // namespace eng

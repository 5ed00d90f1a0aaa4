// Small actions that change kit state at a moment of a sequence, and a delay of random length.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/base/Ref.h"

namespace eng {
class Node;
}

// Shows the node given to create (retained until the action goes), whatever node runs the action.
class TQActionShow : public eng::ActionInstant {
public:
    static TQActionShow* create(eng::Node* node);
    ~TQActionShow() override;
    void update(float t) override;
    TQActionShow* clone() const override { return create(node_); }
    TQActionShow* reverse() const override { return clone(); }

private:
    eng::Node* node_ = nullptr;
};

class TQActionHide : public eng::ActionInstant {
public:
    static TQActionHide* create(eng::Node* node);
    ~TQActionHide() override;
    void update(float t) override;
    TQActionHide* clone() const override { return create(node_); }
    TQActionHide* reverse() const override { return clone(); }

private:
    eng::Node* node_ = nullptr;
};

class TQActionSetZOrder : public eng::ActionInstant {
public:
    static TQActionSetZOrder* create(int z);
    void update(float t) override;
    TQActionSetZOrder* clone() const override { return create(z_); }
    TQActionSetZOrder* reverse() const override { return clone(); }

private:
    int z_ = 0;
};

// Acts on the target's kit mixin; a plain node is left alone.
class TQActionSetEnabled : public eng::ActionInstant {
public:
    static TQActionSetEnabled* create(bool enabled, bool recursive);
    void update(float t) override;
    TQActionSetEnabled* clone() const override { return create(enabled_, recursive_); }
    TQActionSetEnabled* reverse() const override { return clone(); }

private:
    bool enabled_ = true, recursive_ = false;
};

class TQActionSetUserTag : public eng::ActionInstant {
public:
    static TQActionSetUserTag* create(float tag);
    void update(float t) override;
    TQActionSetUserTag* clone() const override { return create(tag_); }
    TQActionSetUserTag* reverse() const override { return clone(); }

private:
    float tag_ = -1;
};

class TQActionStopEffect : public eng::ActionInstant {
public:
    static TQActionStopEffect* create(unsigned effectId);
    void update(float t) override;
    TQActionStopEffect* clone() const override { return create(id_); }
    TQActionStopEffect* reverse() const override { return clone(); }

private:
    unsigned id_ = 0;
};

// Waits between minimum (included) and maximum (excluded) in steps of 1/10000 s, drawn again at every start.
// Bounds given the wrong way round are swapped.
class TQActionDelayTimeRandom : public eng::DelayTime {
public:
    static TQActionDelayTimeRandom* create(float minimum, float maximum);
    void startWithTarget(eng::Node* target) override;
    TQActionDelayTimeRandom* clone() const override { return create(min_, max_); }
    TQActionDelayTimeRandom* reverse() const override { return clone(); }

private:
    void draw();
    float min_ = 0, max_ = 0;
};

// The key frames of a layout timeline: where a frame sits on the timeline, whether its value eases towards
// the next key frame and by which curve, and one frame kind per property a timeline can animate.
//
// Kinds that tween (position, scale, rotation skew, anchor point, colour, opacity) set their node's value on
// every step, part of the way from their frame to the next one; without "tween" (or on the last frame) they
// hold their own value. Kinds that switch (visibility, z-order, picture, event, inner action) act once, when
// the play head enters their frame. A jump into the middle of a timeline enters the frame active there
// "late": switches still apply, so the node shows what the timeline shows at that frame, but an event is not
// fired for a frame the play head never passed.
//
// Curves are the engine's tween numbers (0 linear, then sine, quad, cubic, quart, quint, expo, circ, elastic,
// back and bounce, each in, out and in-out; any other number is linear). The number -1 asks for the frame's
// own curve: a cubic Bezier through four points from (0, 0) to (1, 1), given as x against y; a frame without
// four points eases linearly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Math.h"

namespace eng {
class Node;
}

class TQActionTimeline;

class TQTimelineFrame {
public:
    static constexpr int kCustomEasing = -1;

    virtual ~TQTimelineFrame() = default;
    virtual std::shared_ptr<TQTimelineFrame> clone() const = 0;

    int getFrameIndex() const { return frameIndex_; }
    void setFrameIndex(int index) { frameIndex_ = index; }
    bool isTween() const { return tween_; }
    void setTween(bool tween) { tween_ = tween; }
    int getTweenType() const { return tweenType_; }
    void setTweenType(int type) { tweenType_ = type; }
    const std::vector<eng::Vec2>& getEasingPoints() const { return easingPoints_; }
    void setEasingPoints(std::vector<eng::Vec2> points) { easingPoints_ = std::move(points); }
    // The curve at t in [0, 1].
    float ease(float t) const;

    // True for the kinds that set their value on every step.
    virtual bool tweens() const { return false; }
    // Tweening kinds: sets the value `t` of the way from this frame to `next` (null: this frame's value).
    virtual void apply(eng::Node*, const TQTimelineFrame*, float) const {}
    // Switching kinds: the play head entered this frame; `late` when it arrived after the frame's index.
    virtual void enter(eng::Node*, TQActionTimeline&, bool) {}

private:
    int frameIndex_ = 0;
    bool tween_ = true;
    int tweenType_ = 0;
    std::vector<eng::Vec2> easingPoints_;
};

// A tweening frame of one value type; `Property` says how the value is mixed and set on a node.
template <class Property>
class TQTweenFrame : public TQTimelineFrame {
public:
    using Value = typename Property::Value;

    explicit TQTweenFrame(Value value = Property::kDefault) : value_(value) {}
    std::shared_ptr<TQTimelineFrame> clone() const override { return std::make_shared<TQTweenFrame>(*this); }

    const Value& getValue() const { return value_; }
    void setValue(const Value& value) { value_ = value; }

    bool tweens() const override { return true; }
    void apply(eng::Node* node, const TQTimelineFrame* next, float t) const override {
        auto* to = dynamic_cast<const TQTweenFrame*>(next);
        Property::set(node, to ? Property::mix(value_, to->value_, t) : value_);
    }

private:
    Value value_;
};

namespace tq::frames {

struct Position {
    using Value = eng::Vec2;
    static constexpr Value kDefault{};
    static Value mix(Value a, Value b, float t) { return a.lerp(b, t); }
    static void set(eng::Node* node, Value v);
};
struct Scale {
    using Value = eng::Vec2;
    static constexpr Value kDefault{1, 1};
    static Value mix(Value a, Value b, float t) { return a.lerp(b, t); }
    static void set(eng::Node* node, Value v);
};
struct RotationSkew {
    using Value = eng::Vec2;
    static constexpr Value kDefault{};
    static Value mix(Value a, Value b, float t) { return a.lerp(b, t); }
    static void set(eng::Node* node, Value v);
};
struct AnchorPoint {
    using Value = eng::Vec2;
    static constexpr Value kDefault{};
    static Value mix(Value a, Value b, float t) { return a.lerp(b, t); }
    static void set(eng::Node* node, Value v);
};
struct Color {
    using Value = eng::Color3B;
    static constexpr Value kDefault{};
    static Value mix(Value a, Value b, float t);
    static void set(eng::Node* node, Value v);
};
struct Alpha {
    using Value = int;  // 0 to 255
    static constexpr Value kDefault = 255;
    static Value mix(Value a, Value b, float t);
    static void set(eng::Node* node, Value v);
};

}  // namespace tq::frames

using TQPositionFrame = TQTweenFrame<tq::frames::Position>;
using TQScaleFrame = TQTweenFrame<tq::frames::Scale>;
using TQRotationSkewFrame = TQTweenFrame<tq::frames::RotationSkew>;
using TQAnchorPointFrame = TQTweenFrame<tq::frames::AnchorPoint>;
using TQColorFrame = TQTweenFrame<tq::frames::Color>;
using TQAlphaFrame = TQTweenFrame<tq::frames::Alpha>;

class TQVisibleFrame : public TQTimelineFrame {
public:
    explicit TQVisibleFrame(bool visible = true) : visible_(visible) {}
    std::shared_ptr<TQTimelineFrame> clone() const override {
        return std::make_shared<TQVisibleFrame>(*this);
    }
    bool isVisible() const { return visible_; }
    void enter(eng::Node* node, TQActionTimeline& owner, bool late) override;

private:
    bool visible_;
};

class TQZOrderFrame : public TQTimelineFrame {
public:
    explicit TQZOrderFrame(int z = 0) : z_(z) {}
    std::shared_ptr<TQTimelineFrame> clone() const override { return std::make_shared<TQZOrderFrame>(*this); }
    int getZOrder() const { return z_; }
    void enter(eng::Node* node, TQActionTimeline& owner, bool late) override;

private:
    int z_;
};

// Shows a picture on a kit sprite and changes nothing else on it (the node is not initialised again): a file
// (a full path), or a frame of a sprite sheet, the sheet loaded first when the frame is not cached yet.
class TQTextureFrame : public TQTimelineFrame {
public:
    static std::shared_ptr<TQTextureFrame> withFile(const std::string& fullPath);
    static std::shared_ptr<TQTextureFrame> withSheetFrame(const std::string& frameName,
                                                          const std::string& sheet);
    std::shared_ptr<TQTimelineFrame> clone() const override {
        return std::make_shared<TQTextureFrame>(*this);
    }
    const std::string& getTextureName() const { return name_; }
    bool isSheetFrame() const { return sheetFrame_; }
    void enter(eng::Node* node, TQActionTimeline& owner, bool late) override;

private:
    std::string name_;
    std::string sheet_;  // loaded into the sprite-frame cache before the frame is shown; may be empty
    bool sheetFrame_ = false;
};

// Tells the timeline's frame-event listener the event's name; only when the play head passes the frame.
class TQEventFrame : public TQTimelineFrame {
public:
    explicit TQEventFrame(std::string event = {}) : event_(std::move(event)) {}
    std::shared_ptr<TQTimelineFrame> clone() const override { return std::make_shared<TQEventFrame>(*this); }
    const std::string& getEvent() const { return event_; }
    void enter(eng::Node* node, TQActionTimeline& owner, bool late) override;

private:
    std::string event_;
};

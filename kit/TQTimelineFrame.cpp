// TQTimelineFrame: the curves of key frames and what each frame kind does to its node.
#include "kit/TQTimelineFrame.h"

#include <algorithm>
#include <cmath>

#include "kit/TQActionTimeline.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/TweenFunctions.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/scene/Node.h"

namespace {

// The y of a cubic Bezier at the x given: x grows along the curve, so bisection on the curve's parameter
// finds it.
float bezierAtX(const std::vector<eng::Vec2>& p, float x) {
    using eng::tweenfunc::bezier;
    float low = 0, high = 1;
    // Each pass halves the interval, so 24 passes pin the parameter to about 6e-8, close to what a
    // float can tell apart.
    for (int i = 0; i < 24; ++i) {
        float mid = (low + high) / 2;
        if (bezier(p[0].x, p[1].x, p[2].x, p[3].x, mid) < x) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return bezier(p[0].y, p[1].y, p[2].y, p[3].y, (low + high) / 2);
}

uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    // A curve that overshoots gives a t outside 0 to 1, so the result is clamped before it narrows
    // to a byte: from 100 to 250 at t 1.2 the sum is 280, which becomes 255 instead of wrapping to
    // 24.
    return uint8_t(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

}  // namespace

float TQTimelineFrame::ease(float t) const {
    if (tweenType_ != kCustomEasing) return eng::tweenfunc::tweenByNumber(tweenType_, t);
    // bezierAtX reads p[0] to p[3], so shorter lists must not reach it. At the ends t is returned
    // untouched, which makes a tween start and finish exactly on its key values instead of on a
    // bisected approximation.
    if (easingPoints_.size() < 4 || t <= 0 || t >= 1) return t;
    return bezierAtX(easingPoints_, t);
}

namespace tq::frames {

void Position::set(eng::Node* node, Value v) {
    node->setPosition(v);
}
void Scale::set(eng::Node* node, Value v) {
    node->setScaleX(v.x);
    node->setScaleY(v.y);
}
void RotationSkew::set(eng::Node* node, Value v) {
    node->setRotationSkewX(v.x);
    node->setRotationSkewY(v.y);
}
void AnchorPoint::set(eng::Node* node, Value v) {
    node->setAnchorPoint(v);
}
Color::Value Color::mix(Value a, Value b, float t) {
    return {mixByte(a.r, b.r, t), mixByte(a.g, b.g, t), mixByte(a.b, b.b, t)};
}
void Color::set(eng::Node* node, Value v) {
    node->setColor(v);
}
Alpha::Value Alpha::mix(Value a, Value b, float t) {
    // May leave 0 to 255 when the curve overshoots: from 200 to 0 at t 1.25 it gives -50. The int
    // holds that, and set clamps it to 0 before the cast to a byte.
    return int(std::lround(a + (b - a) * t));
}
void Alpha::set(eng::Node* node, Value v) {
    node->setOpacity(uint8_t(std::clamp(v, 0, 255)));
}

}  // namespace tq::frames

void TQVisibleFrame::enter(eng::Node* node, TQActionTimeline&, bool) {
    node->setVisible(visible_);
}

void TQZOrderFrame::enter(eng::Node* node, TQActionTimeline&, bool) {
    node->setLocalZOrder(z_);
}

std::shared_ptr<TQTextureFrame> TQTextureFrame::withFile(const std::string& fullPath) {
    auto frame = std::make_shared<TQTextureFrame>();
    frame->name_ = fullPath;
    return frame;
}

std::shared_ptr<TQTextureFrame> TQTextureFrame::withSheetFrame(const std::string& frameName,
                                                               const std::string& sheet) {
    auto frame = std::make_shared<TQTextureFrame>();
    frame->name_ = frameName;
    frame->sheet_ = sheet;
    frame->sheetFrame_ = true;
    return frame;
}

void TQTextureFrame::enter(eng::Node* node, TQActionTimeline&, bool) {
    if (name_.empty()) return;
    eng::SpriteFrameCache& sheets = eng::SpriteFrameCache::getInstance();
    // The sheet has to be in the cache before showPicture asks for the frame; a frame already
    // cached spares loading it again.
    if (sheetFrame_ && !sheets.hasSpriteFrame(name_) && !sheet_.empty())
        sheets.addSpriteFramesWithFile(sheet_);
    auto* sprite = dynamic_cast<TQSprite*>(node);
    // A node that is not a TQSprite casts to null and ends in the log line below, just like a
    // picture that showPicture refuses.
    bool shown = sprite && sprite->showPicture(name_, sheetFrame_);
    if (!shown) TQ_LOG("cannot show %s on %s", name_.c_str(), node->getName().c_str());
}

// The listener gets this frame's own index, not the play head's position, which may already be
// further on when one step passes several frames.
void TQEventFrame::enter(eng::Node* node, TQActionTimeline& owner, bool late) {
    if (!late) owner.emitFrameEvent(event_, node, getFrameIndex());
}

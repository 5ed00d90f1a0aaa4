// ProgressTimer: the radial and bar outlines in the unit square, mapped onto the sprite's quad.
#include "platform/engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Renderer.h"

namespace eng {
namespace {

// Clockwise angle of `v` from straight up, in [0, 2 pi).
float clockwiseFromUp(Vec2 v) {
    // Taking x first turns atan2 clockwise from +y: right (1, 0) gives pi/2, while left (-1, 0)
    // gives -pi/2 and is lifted to 3 pi/2.
    float a = std::atan2(v.x, v.y);
    return a < 0 ? a + 2 * kPi : a;
}

// Where the ray from `m` (inside the unit square) along `d` leaves the square.
Vec2 exitPoint(Vec2 m, Vec2 d) {
    // Only sides the ray heads towards are tried and the nearest wins; the epsilon keeps a ray
    // parallel to a side from dividing by almost zero. From (0.5, 0.5) along (1, 0), t is 0.5 and
    // the exit (1, 0.5).
    constexpr float kEpsilon = 1e-6f;
    float t = std::numeric_limits<float>::max();
    if (d.x > kEpsilon) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -kEpsilon) t = std::min(t, -m.x / d.x);
    if (d.y > kEpsilon) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -kEpsilon) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

uint8_t scaleChannel(uint8_t value, uint8_t by) {
    // The product is an int, so it cannot overflow, and the division truncates: 128 by 128 gives
    // 64, and 255 leaves a value unchanged.
    return uint8_t(value * by / 255);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer& p) { return p.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        logWrite(LogLevel::Warn, kEngineTag, "ProgressTimer: cannot create without a sprite");
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is taken once, here; a sprite that changes size later needs another setSprite.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setType(Type type) {
    type_ = type;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    // exitPoint relies on the midpoint lying inside the square.
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// The fan is the midpoint, the top point, the corners already passed and the sweep's end. At 25
// percent from the centre: (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
std::vector<Vec2> ProgressTimer::radialPoints() const {
    float alpha = percentage_ / 100;
    if (alpha <= 0) return {};
    // A reversed sweep is the clockwise one mirrored left to right.
    Vec2 m(reverse_ ? 1 - midpoint_.x : midpoint_.x, midpoint_.y);
    Vec2 top(m.x, 1);
    std::vector<Vec2> points{m, top};
    static constexpr Vec2 kCornersClockwise[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // A full turn ends where it began, so the top point is repeated to close the fan.
    if (alpha >= 1) {
        points.insert(points.end(), std::begin(kCornersClockwise), std::end(kCornersClockwise));
        points.push_back(top);
    } else {
        float sweep = 2 * kPi * alpha;
        constexpr float kEpsilon = 1e-5f;
        for (Vec2 corner : kCornersClockwise) {
            // A corner under the midpoint or the top point adds nothing; one on the sweep's end is the exit
            // point.
            if (corner.fuzzyEquals(m, kEpsilon) || corner.fuzzyEquals(top, kEpsilon)) continue;
            if (clockwiseFromUp(corner - m) < sweep - kEpsilon) points.push_back(corner);
        }
        // Sine before cosine makes the same clockwise-from-up direction that clockwiseFromUp
        // measures.
        points.push_back(exitPoint(m, {std::sin(sweep), std::cos(sweep)}));
    }
    // Mirroring the points brings the midpoint back to its real place: 0.3 became 0.7 above and is
    // 0.3 again here.
    if (reverse_) {
        for (Vec2& p : points)
            p.x = 1 - p.x;
    }
    return points;
}

std::vector<Vec2> ProgressTimer::barPoints() const {
    float alpha = percentage_ / 100;
    if (alpha <= 0) return {};
    Vec2 rate = barChangeRate_;
    Vec2 m = midpoint_;
    if (reverse_) {
        if (rate.x > 0) m.x = 1 - m.x;
        if (rate.y > 0) m.y = 1 - m.y;
    }
    // At 25 percent a rate of 1 gives an extent of 0.25, a rate of 0.5 gives 0.625 and a rate of 0
    // stays at 1.
    Vec2 extent(1 - rate.x + rate.x * alpha, 1 - rate.y + rate.y * alpha);
    // Midpoint (0, 0) with extent (0.25, 1) first spans x -0.125 to 0.125, then the push below
    // makes it 0 to 0.25. The extent is at most 1, so a push from one side does not cross the
    // other.
    Vec2 min = m - extent / 2, max = m + extent / 2;
    // Growth that would leave the square is pushed back inside, so a bar anchored at an edge grows away from
    // it.
    if (min.x < 0) max.x -= min.x, min.x = 0;
    if (max.x > 1) min.x -= max.x - 1, max.x = 1;
    if (min.y < 0) max.y -= min.y, min.y = 0;
    if (max.y > 1) min.y -= max.y - 1, max.y = 1;
    // Quad order, which draw relies on when it copies the four vertices into a Quad.
    return {{min.x, min.y}, {max.x, min.y}, {min.x, max.y}, {max.x, max.y}};
}

Vertex ProgressTimer::vertexAt(Vec2 u, const Quad& quad) const {
    Vec2 position =
        quad.bl.position.lerp(quad.br.position, u.x).lerp(quad.tl.position.lerp(quad.tr.position, u.x), u.y);
    Vec2 uv = quad.bl.uv.lerp(quad.br.uv, u.x).lerp(quad.tl.uv.lerp(quad.tr.uv, u.x), u.y);
    // The bottom-left colour serves for the whole outline; different colours on the other corners
    // would not show.
    Color4B c = quad.bl.color;
    Color3B tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    bool premultiplied = sprite_->isOpacityModifyRGB();
    auto channel = [&](uint8_t v, uint8_t t) {
        uint8_t tinted = scaleChannel(v, t);
        // Premultiplied colour must fade along with alpha: at opacity 128 a channel of 255 becomes
        // 128, but stays 255 for straight alpha.
        return premultiplied ? scaleChannel(tinted, opacity) : tinted;
    };
    return {position,
            {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), scaleChannel(c.a, opacity)},
            uv};
}

// Rebuilds the shared vertices_ on each call, so the returned reference shows new contents after
// the next call.
const std::vector<Vertex>& ProgressTimer::getVertices() const {
    vertices_.clear();
    if (!sprite_) return vertices_;
    const Quad& quad = sprite_->getQuad();
    for (Vec2 p : type_ == Type::Radial ? radialPoints() : barPoints())
        vertices_.push_back(vertexAt(p, quad));
    return vertices_;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    const std::vector<Vertex>& local = getVertices();
    // Empty at 0 percent or without a sprite, so this also guards the uses of sprite_ below.
    if (local.size() < 3) return;
    Material material{sprite_->getTexture(), program_.resolve(getProgramName()), sprite_->getBlendFunc()};
    if (type_ == Type::Bar) {
        Quad quad{local[0], local[1], local[2], local[3]};
        renderer.addQuad(material, getGlobalZOrder(), transformed(quad, transform));
        return;
    }
    // A copy, so that vertices_ stays in node space.
    std::vector<Vertex> world(local);
    for (Vertex& v : world)
        v.position = transform.apply(v.position);
    indices_.clear();
    // Each triangle joins the centre to two neighbouring outline points: four points give (0, 1,
    // 2) and (0, 2, 3).
    for (size_t i = 1; i + 1 < world.size(); ++i) {
        indices_.insert(indices_.end(), {0, uint16_t(i), uint16_t(i + 1)});
    }
    renderer.addTriangles(material, getGlobalZOrder(), world.data(), world.size(), indices_.data(),
                          indices_.size());
}

}  // namespace eng

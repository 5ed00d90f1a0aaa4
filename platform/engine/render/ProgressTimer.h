// A progress timer: shows part of a sprite's picture by a percentage, as a radial sweep or a growing bar.
//
// Geometry works in the sprite's unit square ((0, 0) bottom left, (1, 1) top right of its quad) and is mapped
// onto the sprite's quad, so texture coordinates, trims, flips and rotated frames come along. The node's
// content size is the sprite's, anchor (0.5, 0.5); the sprite is held, not a child.
//
// Radial: a triangle fan around the midpoint, sweeping clockwise from twelve o'clock by percentage x 360
// degrees (counter-clockwise when reversed). Bar: one quad. The bar change rate says how much each axis grows
// with the percentage (1 = from nothing to full, 0 = always full) and the midpoint where growth starts:
// midpoint (0, 0) with rate (1, 0) fills from the left, (0, 1) with (0, 1) from the top. A reversed bar grows
// from the opposite end (the midpoint mirrored on the axes that grow). At 0 percent nothing is drawn.
//
// Colour: the sprite's quad colour modulated by this node's displayed colour and opacity. Drawing uses the
// sprite's texture and blend function and this node's program.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    // Null (and a log line) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type);
    Type getType() const { return type_; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }
    // Clamped to the unit square.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // Each axis clamped to 0..1.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return barChangeRate_; }

    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }

    // Node-space vertices as drawn now: radial, a fan (centre first); bar, one quad's corners in Quad order.
    const std::vector<Vertex>& getVertices() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The unit-square outline being shown, before it is mapped onto the sprite.
    std::vector<Vec2> radialPoints() const;
    std::vector<Vec2> barPoints() const;
    Vertex vertexAt(Vec2 unit, const Quad& quad) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
    ProgramSelection program_;

    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint16_t> indices_;
};

}  // namespace eng

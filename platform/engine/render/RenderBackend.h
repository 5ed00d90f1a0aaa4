// The interface between the renderer front end and whatever executes its commands (GL, or nothing at all).
//
// The front end sorts, batches and keeps all state stacks (targets, scissors, the blend equation); a backend
// only does what it is told, in order: bind a target, clear it, set the scissor box, draw one batch, read
// pixels back. So every backend produces the same draw-call counts and the same scissor boxes for the same
// commands, and tests can check both without GL. All calls come from the main thread, inside
// Renderer::beginFrame, endFrame, render or readPixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/base/Math.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"

namespace eng {

class Texture2D;
class UniformSet;

// How world points land on the pixels of the target being drawn: pixel = offset + world * scale, with the
// origin at the bottom left. The screen maps the design area centred on the frame; a render target maps world
// point (x, y) to its pixel (x, y).
struct RenderView {
    int width = 0;  // target size in pixels
    int height = 0;
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0;

    Vec2 toPixels(Vec2 world) const { return {offsetX + world.x * scaleX, offsetY + world.y * scaleY}; }
    // The pixel rectangle covering a world rectangle.
    Rect toPixels(const Rect& world) const;
};

// A scissor box in whole pixels of the current target, origin bottom left (GL's convention).
struct ScissorBox {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScissorBox&) const = default;
};

struct ScissorState {
    bool enabled = false;
    ScissorBox box;
    constexpr bool operator==(const ScissorState&) const = default;
};

// Everything one draw call needs. Vertices are in world points; indices refer to `vertices`.
struct DrawBatch {
    Texture2D* texture = nullptr;  // null draws untextured geometry
    ProgramId program = ProgramRegistry::kNoProgram;
    BlendFunc blend;
    uint32_t equation = gl::kFuncAdd;  // resolved: never kBlendEquationCurrent
    const UniformSet* uniforms = nullptr;
    const Vertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Once per frame before anything else: the screen's view for this frame (its size may have changed).
    virtual void beginFrame(const RenderView& screen) = 0;
    virtual void endFrame() = 0;
    // Drawing goes to `target` (null: the screen) with `view`; the scissor test is off after a bind.
    virtual void bindTarget(Texture2D* target, const RenderView& view) = 0;
    // Clears the whole bound target to the colour, whatever the scissor box.
    virtual void clear(const Color4F& colour) = 0;
    virtual void setScissor(const ScissorState& state) = 0;
    virtual void draw(const DrawBatch& batch) = 0;
    // The pixels of a target (null: the screen), top row first, as the last executed commands left them.
    virtual Image readPixels(Texture2D* target, const RenderView& view) = 0;
};

}  // namespace eng

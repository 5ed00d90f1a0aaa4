// The plain values the renderer speaks: vertices, quads, blend functions, blend equations and texture
// filters.
//
// GL enumerations appear here as their numeric values, so nodes, the kit and layout readers can name blend
// factors (a layout stores {"Src": 1, "Dst": 771}) without any GL header; only the GL backend turns them into
// calls. Vertex positions are in world (design) points: nodes transform their geometry before submitting it,
// which is what lets consecutive quads of different nodes share one draw call.
#pragma once

#include <cstdint>

#include "platform/engine/base/Math.h"

namespace eng {

// GL blend factors.
namespace gl {
inline constexpr uint32_t kZero = 0;
inline constexpr uint32_t kOne = 1;
inline constexpr uint32_t kSrcColor = 0x0300;
inline constexpr uint32_t kOneMinusSrcColor = 0x0301;
inline constexpr uint32_t kSrcAlpha = 0x0302;
inline constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t kDstAlpha = 0x0304;
inline constexpr uint32_t kOneMinusDstAlpha = 0x0305;
inline constexpr uint32_t kDstColor = 0x0306;
inline constexpr uint32_t kOneMinusDstColor = 0x0307;
// GL blend equations.
inline constexpr uint32_t kFuncAdd = 0x8006;
inline constexpr uint32_t kFuncSubtract = 0x800A;
inline constexpr uint32_t kFuncReverseSubtract = 0x800B;
// GL texture filters and wraps.
inline constexpr uint32_t kNearest = 0x2600;
inline constexpr uint32_t kLinear = 0x2601;
inline constexpr uint32_t kRepeat = 0x2901;
inline constexpr uint32_t kClampToEdge = 0x812F;
inline constexpr uint32_t kMirroredRepeat = 0x8370;
}  // namespace gl

struct BlendFunc {
    uint32_t src = gl::kOne;
    uint32_t dst = gl::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // For textures whose colour is already multiplied by alpha (the default for loaded images).
    static constexpr BlendFunc alphaPremultiplied() { return {gl::kOne, gl::kOneMinusSrcAlpha}; }
    // For straight-alpha textures and untextured colour geometry.
    static constexpr BlendFunc alphaNonPremultiplied() { return {gl::kSrcAlpha, gl::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {gl::kSrcAlpha, gl::kOne}; }
    // Overwrites the destination.
    static constexpr BlendFunc disable() { return {gl::kOne, gl::kZero}; }
};

// A blend equation of 0 on a command means "whatever the renderer's current equation is" (add, unless a
// custom command changed it with Renderer::setBlendEquation); any other value is used for that command alone.
inline constexpr uint32_t kBlendEquationCurrent = 0;

struct TexParams {
    uint32_t minFilter = gl::kLinear;
    uint32_t magFilter = gl::kLinear;
    uint32_t wrapS = gl::kClampToEdge;
    uint32_t wrapT = gl::kClampToEdge;
    constexpr bool operator==(const TexParams&) const = default;
};

// One vertex as the standard programs read it: position (attribute 0), colour (1), texture coordinate (2).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right; drawn as triangles (0, 1, 2) and (3,
// 2, 1).
struct Quad {
    Vertex bl, br, tl, tr;
};

// The quad with its positions taken through `t` (node space to world, as nodes submit them).
inline Quad transformed(const Quad& q, const AffineTransform& t) {
    Quad out = q;
    out.bl.position = t.apply(q.bl.position);
    out.br.position = t.apply(q.br.position);
    out.tl.position = t.apply(q.tl.position);
    out.tr.position = t.apply(q.tr.position);
    return out;
}

}  // namespace eng

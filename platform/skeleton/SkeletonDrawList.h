// The geometry a renderer needs to draw a skeleton, without knowing any renderer.
//
// `build` walks the slots in draw order and emits, for every region and mesh attachment, textured triangles
// in skeleton space, clipped by a clipping attachment in force (from its slot to its end slot). Slots on
// inactive bones draw nothing. Consecutive attachments with the same page texture, blend mode and colours
// share one command, so a renderer can issue one draw call per command. The colour is tint × skeleton colour
// × slot colour × attachment colour; with premultiplied alpha its red, green and blue are multiplied by its
// alpha, which is what a page with premultiplied pixels needs (source factor one), and so is the dark colour
// of a slot with two-colour tint. Fully transparent attachments are left out. The lists are kept between
// builds so a steady frame does not allocate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/SkeletonClipping.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

class AtlasPage;
class Skeleton;

struct DrawVertex {
    float x, y, u, v;
};

struct DrawCommand {
    void* texture;  // from the atlas texture hook; null when the page has none
    const AtlasPage* page;
    BlendMode blendMode;
    eng::Color4F color;
    eng::Color4F dark;  // black unless `tinted`; alpha 1
    bool tinted;        // the slot has two-colour tint
    uint32_t firstVertex, vertexCount;
    uint32_t firstIndex, indexCount;  // indices count from firstVertex
};

struct DrawOptions {
    eng::Color4F tint;  // the node's colour and opacity
    bool premultipliedAlpha = true;
};

class SkeletonDrawList {
public:
    void build(const Skeleton& skeleton, const DrawOptions& options = {});

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    struct Look {
        const AtlasPage* page;
        BlendMode blend;
        eng::Color4F color, dark;
        bool tinted;
    };
    static void premultiply(Look& look);
    void emit(const Look& look, const float* positions, const float* uvs, size_t vertexCount,
              const uint16_t* indices, size_t indexCount);
    void append(const Look& look, const float* positions, const float* uvs, size_t vertexCount,
                const uint16_t* indices, size_t indexCount);

    std::vector<DrawVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<float> positions_, uvs_;  // scratch for meshes
    SkeletonClipping clipping_;
};

}  // namespace skel

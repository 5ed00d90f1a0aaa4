// The geometry a renderer needs to draw a skeleton, without knowing any renderer.
//
// `build` walks the slots in draw order and emits, for every region and mesh attachment, textured triangles
// in skeleton space. Consecutive attachments with the same page texture, blend mode and colour share one
// command, so a renderer can issue one draw call per command. The colour is tint × skeleton colour × slot
// colour × attachment colour; with premultiplied alpha its red, green and blue are multiplied by its alpha,
// which is what a page with premultiplied pixels needs (source factor one). Fully transparent attachments are
// left out. The lists are kept between builds so a steady frame does not allocate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Math.h"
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
    void append(const AtlasPage* page, BlendMode blend, const eng::Color4F& color, const float* positions,
                const float* uvs, size_t vertexCount, const uint16_t* indices, size_t indexCount);

    std::vector<DrawVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<float> positions_, uvs_;  // scratch for meshes
};

}  // namespace skel

// Helpers for the media-node tests: the hand-written fixtures' folder, and a backend that keeps the vertices
// of every draw call so a test can see where and in what colour a node drew.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace eng::testing {

inline std::string mediaFixture(const std::string& name) {
    return std::string(MIVEL_SOURCE_DIR) + "/tests/fixtures/media/" + name;
}

class CapturingBackend : public RenderBackend {
public:
    struct Draw {
        const Texture2D* texture;
        BlendFunc blend;
        std::vector<Vertex> vertices;  // expanded through the indices: three per triangle
    };

    void beginFrame(const RenderView&) override { draws.clear(); }
    void endFrame() override {}
    void bindTarget(Texture2D*, const RenderView&) override {}
    void clear(const Color4F&) override {}
    void setScissor(const ScissorState&) override {}
    void draw(const DrawBatch& batch) override {
        Draw d{batch.texture, batch.blend, {}};
        for (size_t i = 0; i < batch.indexCount; ++i)
            d.vertices.push_back(batch.vertices[batch.indices[i]]);
        draws.push_back(std::move(d));
    }
    Image readPixels(Texture2D*, const RenderView&) override { return {}; }

    std::vector<Draw> draws;
};

// Installs a capturing backend on the director's renderer; the reference lives as long as that renderer.
inline CapturingBackend& useCapturingRenderer() {
    auto backend = std::make_unique<CapturingBackend>();
    CapturingBackend& ref = *backend;
    Director::getInstance().setRenderer(std::make_unique<Renderer>(std::move(backend)));
    return ref;
}

// Draws the node (and its children) as the root of one frame.
inline void drawFrame(Node& node) {
    Renderer& renderer = Director::getInstance().getRenderer();
    renderer.beginFrame();
    node.visit(renderer, AffineTransform::identity(), true);
    renderer.endFrame();
}

// The bounding box of a run of vertices.
inline Rect boundsOf(const std::vector<Vertex>& vertices, size_t first = 0, size_t count = SIZE_MAX) {
    size_t end = std::min(vertices.size(), count == SIZE_MAX ? vertices.size() : first + count);
    if (first >= end) return {};
    float x0 = vertices[first].position.x, x1 = x0, y0 = vertices[first].position.y, y1 = y0;
    for (size_t i = first; i < end; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng::testing

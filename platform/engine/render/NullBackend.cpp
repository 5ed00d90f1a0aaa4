// NullBackend: recording draw calls, clears and targets, and blank read-backs.
#include "platform/engine/render/NullBackend.h"

#include <cmath>

namespace eng {

void NullBackend::beginFrame(const RenderView&) {
    draws_.clear();
    ++frames_;
}

void NullBackend::bindTarget(Texture2D* target, const RenderView&) {
    target_ = target;
    // Binding resets the scissor, so a clip set for the previous target does not carry over.
    scissor_ = {};
}

void NullBackend::clear(const Color4F& colour) {
    clearColours_[target_] = colour;
}

void NullBackend::draw(const DrawBatch& batch) {
    draws_.push_back({batch.texture, batch.program, batch.blend, batch.equation, batch.uniforms,
                      batch.vertexCount, batch.indexCount, scissor_, target_});
}

Image NullBackend::readPixels(Texture2D* target, const RenderView& view) {
    Color4F c{0, 0, 0, 0};
    if (auto it = clearColours_.find(target); it != clearColours_.end()) c = it->second;
    // Clamping first keeps the cast within a byte; 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    std::vector<uint8_t> rgba(size_t(view.width) * size_t(view.height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (int k = 0; k < 4; ++k)
            rgba[i + size_t(k)] = px[k];
    }
    Image image;
    image.initWithRgba(std::move(rgba), view.width, view.height, true);
    return image;
}

}  // namespace eng

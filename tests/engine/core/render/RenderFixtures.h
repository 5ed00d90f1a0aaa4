// Small helpers shared by the render logic tests: textures from pixels, quads at a place, and access to the
// null backend's records of the director's renderer.
#pragma once

#include <vector>

#include "platform/engine/render/NullBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Director.h"

namespace eng::testing {

inline Texture2D* solidTexture(int w, int h, Color4B c, bool premultiplied = true) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    }
    return Texture2D::createWithPixels(w, h, std::move(rgba), premultiplied);
}

inline Quad quadAt(float x, float y, float size = 1) {
    Quad q;
    q.bl.position = {x, y};
    q.br.position = {x + size, y};
    q.tl.position = {x, y + size};
    q.tr.position = {x + size, y + size};
    return q;
}

// The director's renderer with a fresh null backend, whose records the test reads.
inline NullBackend& useNullRenderer() {
    auto backend = std::make_unique<NullBackend>();
    NullBackend& ref = *backend;
    Director::getInstance().setRenderer(std::make_unique<Renderer>(std::move(backend)));
    return ref;
}

}  // namespace eng::testing

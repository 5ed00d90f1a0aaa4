// The renderer's CPU side on the null backend: one frame (visit, sort, batch, execute) of 1,000 sprites from
// one texture, reported per sprite, and the draw calls 1,000 sprites from four textures cost when the
// textures are interleaved in drawing order versus grouped by global z.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Node.h"

namespace {

constexpr int kSprites = 1000;

eng::RefPtr<eng::Texture2D> makeTexture(uint8_t shade) {
    std::vector<uint8_t> rgba(32 * 32 * 4, shade);
    eng::Texture2D* texture = eng::Texture2D::newWithPixels(32, 32, std::move(rgba), true);
    eng::RefPtr<eng::Texture2D> held(texture);
    texture->release();
    return held;
}

// A root with kSprites sprites spread over the design area; sprite i uses texture i % textures.size(), and
// with `sortByZ` its global z is that texture's index, so the renderer's sort groups them.
eng::RefPtr<eng::Node> makeScene(const std::vector<eng::RefPtr<eng::Texture2D>>& textures, bool sortByZ) {
    eng::RefPtr<eng::Node> root(eng::Node::create());
    for (int i = 0; i < kSprites; ++i) {
        size_t t = size_t(i) % textures.size();
        eng::Sprite* sprite = eng::Sprite::createWithTexture(textures[t].get());
        sprite->setPosition(float((i * 37) % 1363), float((i * 53) % 768));
        sprite->setRotation(float(i % 360));
        if (sortByZ) sprite->setGlobalZOrder(float(t));
        root->addChild(sprite);
    }
    eng::AutoreleasePool::getInstance().clear();
    return root;
}

const eng::DrawStats& drawFrame(eng::Renderer& renderer, eng::Node& root) {
    renderer.beginFrame();
    root.visit(renderer, eng::AffineTransform::identity(), false);
    renderer.endFrame();
    return renderer.lastFrameStats();
}

void report(benchmark::State& state, const eng::DrawStats& stats) {
    state.counters["per_sprite"] = benchmark::Counter(
        kSprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batch_breaks"] = stats.batchBreaks;
}

void BM_SpriteFrame(benchmark::State& state, int textureCount, bool sortByZ) {
    std::vector<eng::RefPtr<eng::Texture2D>> textures;
    for (int t = 0; t < textureCount; ++t)
        textures.push_back(makeTexture(uint8_t(10 + t * 10)));
    eng::RefPtr<eng::Node> root = makeScene(textures, sortByZ);
    eng::Renderer renderer;
    eng::DrawStats stats;
    for (auto _ : state)
        stats = drawFrame(renderer, *root);
    report(state, stats);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SpriteFrame, oneTexture, 1, false);
BENCHMARK_CAPTURE(BM_SpriteFrame, fourTexturesInterleaved, 4, false);
BENCHMARK_CAPTURE(BM_SpriteFrame, fourTexturesSortedByZ, 4, true);

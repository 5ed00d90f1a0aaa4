// Replays the particle, bitmap-font and tile-map fuzz corpora through their readers and the nodes built from
// what they accept: each input is refused with a log line naming it, or gives a system that emits and draws,
// a font whose glyphs all sit on named pages, or layers that place their tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Plist.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TMXLayer.h"
#include "platform/engine/render/TMXMapInfo.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

using mivel::test::fuzzCorpus;

class MediaFuzzCorpusTest : public ::testing::Test {
protected:
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }

    mivel::test::Harness harness_;
};

TEST_F(MediaFuzzCorpusTest, ParticleInputsRunASystemOrAreRefusedWithALogLine) {
    useCapturingRenderer();
    for (const auto& [name, bytes] : fuzzCorpus("particle")) {
        SCOPED_TRACE(name);
        clearLogLines();
        auto plist = PlistValue::parse(bytes, name);
        auto config = plist ? ParticleEmitterConfig::fromPlist(*plist, name) : std::nullopt;
        if (!config) {
            EXPECT_TRUE(logContains(name));
            continue;
        }
        EXPECT_TRUE(std::isfinite(config->emissionRate));
        ParticleSystem* system = ParticleSystem::createWithConfig(*config);
        ASSERT_NE(system, nullptr);
        for (float dt : {0.016f, 0.0f, 0.5f, 3.0f}) {
            system->update(dt);
            EXPECT_LE(system->getParticleCount(), size_t(config->totalParticles));
            drawFrame(*system);
        }
    }
}

TEST_F(MediaFuzzCorpusTest, BitmapFontInputsPutEveryGlyphOnANamedPageOrAreRefused) {
    for (const auto& [name, bytes] : fuzzCorpus("bitmap_font")) {
        SCOPED_TRACE(name);
        clearLogLines();
        auto font = BitmapFont::parse(bytes, name);
        if (!font) {
            EXPECT_TRUE(logContains("BitmapFont: '" + name + "' has"));
            continue;
        }
        EXPECT_FALSE(font->glyphs.empty());
        for (const auto& [codePoint, glyph] : font->glyphs) {
            ASSERT_GE(glyph.page, 0) << uint32_t(codePoint);
            ASSERT_LT(size_t(glyph.page), font->pageFiles.size()) << uint32_t(codePoint);
            EXPECT_FALSE(font->pageFiles[size_t(glyph.page)].empty()) << uint32_t(codePoint);
        }
    }
}

// Pictures are looked for next to the media fixtures, so maps naming the fixture tiles place real sprites.
TEST_F(MediaFuzzCorpusTest, TileMapInputsBuildTheirLayersOrAreRefusedWithALogLine) {
    for (const auto& [name, bytes] : fuzzCorpus("tmx")) {
        SCOPED_TRACE(name);
        clearLogLines();
        auto map = TMXMapInfo::parse(bytes, mediaFixture(""), name);
        if (!map) {
            EXPECT_TRUE(logContains("TMXTiledMap: '" + name + "'"));
            continue;
        }
        for (size_t i = 0; i < map->layers.size(); ++i) {
            const TMXLayerInfo& info = map->layers[i];
            ASSERT_EQ(info.gids.size(), size_t(info.width) * size_t(info.height));
            TMXLayer* layer = TMXLayer::create(*map, i);
            ASSERT_NE(layer, nullptr);
            EXPECT_LE(layer->getChildrenCount(), info.gids.size());
            EXPECT_EQ(layer->getTileGIDAt(0, 0), info.gids[0] & TMXMapInfo::kGidMask);
        }
    }
}

}  // namespace
}  // namespace eng::testing

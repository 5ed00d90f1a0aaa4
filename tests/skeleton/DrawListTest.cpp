// Renderer-neutral geometry: triangles per attachment, colours, blend modes, page textures and batching.
#include <gtest/gtest.h>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDrawList.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

using skel::DrawCommand;

// Each test reads a skeleton, poses it with its constructor alone and turns it into draw commands,
// then checks those against the shared vertex and index arrays they point into. Textures come from
// a fake hook, so a command's texture can be compared by address and no graphics device is needed.
// The skeleton is built on the loaded data, so the loaded bundle is declared first and outlives
// it.
constexpr float kEps = 1e-4f;

// Hands out a fixed texture for every page, counting the requests.
struct FakeTextures {
    int texture = 0;
    int loads = 0;
    bool ready = true;
    // The hook captures `this`, so the object has to outlive the atlas that holds the hook; the
    // tests declare it before the loaded bundle for that reason.
    skel::TextureHooks hooks() {
        return {[this](const skel::AtlasPage&) {
                    ++loads;
                    // A refused request still counts in `loads`, and the empty PageTexture leaves
                    // the page without a texture.
                    return ready ? skel::PageTexture{&texture, 64, 64} : skel::PageTexture{};
                },
                nullptr};
    }
};

TEST(DrawList, RegionsBecomeQuadsWithSlotColourAndBlendMode) {
    FakeTextures textures;
    auto loaded = skeltest::loadFixture("box.json", textures.hooks());
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonDrawList list;
    list.build(skeleton, {{1, 1, 1, 0.5f}, true});

    // box (normal) and hat (additive, slot alpha 128/255); the bounding box of "hit" is not drawn.
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& box = list.commands()[0];
    EXPECT_EQ(box.texture, &textures.texture);
    EXPECT_EQ(box.page, loaded.atlas->pages()[0].get());
    EXPECT_EQ(box.blendMode, skel::BlendMode::Normal);
    EXPECT_EQ(box.color, (eng::Color4F{0.5f, 0.5f, 0.5f, 0.5f}));  // tint alpha, premultiplied
    EXPECT_EQ(box.vertexCount, 4u);
    EXPECT_EQ(box.indexCount, 6u);
    const skel::DrawVertex& corner = list.vertices()[box.firstVertex];
    // The quad starts at its bottom-left corner, (-16, -16) from the bone at (10, 20); the 90°
    // turn makes that (+16, -16), hence (26, 4).
    EXPECT_NEAR(corner.x, 26, kEps);
    EXPECT_NEAR(corner.y, 4, kEps);
    EXPECT_FLOAT_EQ(corner.u, 0);
    EXPECT_FLOAT_EQ(corner.v, 0.5f);

    const DrawCommand& hat = list.commands()[1];
    EXPECT_EQ(hat.blendMode, skel::BlendMode::Additive);
    float alpha = 0.5f * 128 / 255.0f;
    EXPECT_NEAR(hat.color.a, alpha, kEps);
    EXPECT_NEAR(hat.color.r, alpha, kEps);
    // Indices count from the command's own first vertex, so hat starts again at 0 although box's
    // four vertices precede it.
    EXPECT_EQ(std::vector<uint16_t>(list.indices().begin() + hat.firstIndex, list.indices().end()),
              (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));

    // Straight alpha keeps the colour; a fully transparent slot is left out.
    skeleton.findSlot("hat")->color.a = 0;
    // Building again replaces the earlier commands instead of adding to them, so one is left, not
    // three.
    list.build(skeleton, {{1, 1, 1, 0.5f}, false});
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].color, (eng::Color4F{1, 1, 1, 0.5f}));
}

TEST(DrawList, NeighboursWithTheSameStateShareOneCommand) {
    // Slots a and b agree in texture, blend mode and colour; the red of c forces a second command.
    auto loaded = skeltest::readSkeleton(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"a","bone":"root","attachment":"box"},{"name":"b","bone":"root","attachment":"box"},
                 {"name":"c","bone":"root","attachment":"box","color":"ff0000ff"}],
        "skins":[{"name":"default","attachments":{"a":{"box":{}},"b":{"box":{"x":40}},"c":{"box":{}}}}]})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonDrawList list;
    list.build(skeleton);
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& shared = list.commands()[0];
    EXPECT_EQ(shared.vertexCount, 8u);
    EXPECT_EQ(shared.indexCount, 12u);
    // The second quad's indices are 0, 1, 2, 2, 3, 0 moved up by the four vertices already in the
    // shared command.
    EXPECT_EQ(std::vector<uint16_t>(list.indices().begin() + 6, list.indices().begin() + 12),
              (std::vector<uint16_t>{4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(list.commands()[1].firstVertex, 8u);
    EXPECT_EQ(list.commands()[1].color, (eng::Color4F{1, 0, 0, 1}));
}

TEST(DrawList, MeshesBecomeTheirTriangles) {
    auto loaded = skeltest::loadFixture("mesh.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonDrawList list;
    list.build(skeleton);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].vertexCount, 3u);
    EXPECT_EQ(list.indices(), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list.vertices()[2].x, 10);
    EXPECT_FLOAT_EQ(list.vertices()[2].y, 10);
    // The region "box" covers the left half of the page, so a mesh u of 1 becomes 0.5.
    EXPECT_FLOAT_EQ(list.vertices()[1].u, 0.5f);
}

TEST(DrawList, PageTextureMissingAtLoadIsFetchedWhenDrawn) {
    FakeTextures textures;
    textures.ready = false;  // as on a loading thread, where no texture may be made
    auto loaded = skeltest::loadFixture("box.json", textures.hooks());
    ASSERT_NE(loaded.data, nullptr);
    EXPECT_FALSE(loaded.atlas->pages()[0]->hasTexture());
    skel::Skeleton skeleton(*loaded.data);
    textures.ready = true;
    skel::SkeletonDrawList list;
    list.build(skeleton);
    ASSERT_FALSE(list.commands().empty());
    EXPECT_EQ(list.commands()[0].texture, &textures.texture);
    // One request was refused at load and one answered during the build; box and hat share the
    // page, so the second command asks for nothing more.
    EXPECT_EQ(textures.loads, 2);
}

}  // namespace

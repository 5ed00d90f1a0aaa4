// Skeleton nodes drawn on the GL backend: atlas regions stored turned on their page come out upright (region
// and mesh attachments alike), the four slot blend modes over straight and premultiplied pages, premultiplied
// page images multiplied by alpha only once, two-colour tint, and clipping by a concave mask.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonDataCache.h"
#include "kit/TQSkeletonTextures.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

std::string fixture(const std::string& name) {
    return std::string(MIVEL_SOURCE_DIR) + "/tests/fixtures/skeleton/" + name;
}

// A page from rows of colours, top row first, registered under the page name the atlas gives; `premultiplied`
// says what the pixels hold.
void registerPage(const std::string& name, const std::vector<std::vector<Color4B>>& rows,
                  bool premultiplied = true) {
    tq::_addSlotAttachmentTexture(name, Texture2D::createWithPixels(int(rows[0].size()), int(rows.size()),
                                                                    rgbaOf(rows), premultiplied));
}

class SkeletonPixels : public PixelTest {
protected:
    void TearDown() override {
        scene()->removeAllChildren();
        atlas_.reset();
        TQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        tq::_clearSlotAttachmentTexture();
        PixelTest::TearDown();
    }
    // A node on the fixture atlas `atlas` (pages from the registry) showing `json`.
    TQSkeletonAnimation* show(const std::string& json, const std::string& atlas = "pixels.atlas") {
        std::string error;
        atlas_ = skel::Atlas::loadFile(fixture(atlas), tq::skeletonTextureHooks(), &error);
        EXPECT_NE(atlas_, nullptr) << error;
        if (!atlas_) return nullptr;
        TQSkeletonAnimation* node = TQSkeletonAnimation::createWithFile(fixture(json), atlas_.get(), 1);
        EXPECT_NE(node, nullptr);
        if (node) scene()->addChild(node);
        return node;
    }

    std::unique_ptr<skel::Atlas> atlas_;
};

TEST_F(SkeletonPixels, RotatedRegionsShowTheirPictureUpright) {
    // The picture "flag" is 2×1, red then blue; stored turned counter-clockwise in the page's first column,
    // its right (blue) pixel is on top. Everything else on the page is green, so a wrong corner shows.
    registerPage("flag.png", {{kBlue, kGreen, kGreen, kGreen},
                              {kRed, kGreen, kGreen, kGreen},
                              {kGreen, kGreen, kGreen, kGreen},
                              {kGreen, kGreen, kGreen, kGreen}});
    ASSERT_NE(show("flag.json", "flag.atlas"), nullptr);
    // Region on the upper bone (32, 36) and mesh on the lower one (32, 12), each 40×20: red left, blue right.
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(12, 26, 20, 20, kRed).fill(32, 26, 20, 20, kBlue);
    expected.fill(12, 2, 20, 20, kRed).fill(32, 2, 20, 20, kBlue);
    expectImage(frame(), expected.image(), 0);
}

struct BlendCase {
    const char* name;
    Color4B texel;
    bool premultiplied;
    uint8_t normalAlpha;  // the frame's alpha under the normal square
};

TEST_F(SkeletonPixels, BlendModesAreRightForStraightAndPremultipliedPages) {
    // Red at half alpha over grey 128, one 12×12 square per mode (normal, additive, multiply, screen); the
    // same picture whichever way the page stores it. Worked out with source (0.5, 0, 0, 0.5) premultiplied
    // and destination 0.5: normal 0.5·1 + 0.5·0.5; additive source + destination; multiply source·destination
    // + destination·(1 − 0.5); screen source + destination·(1 − source colour).
    const BlendCase cases[] = {
        // Straight normal blending scales the frame's alpha too (0.5·0.5 + 0.5), as straight sprites do.
        {"straight page", {255, 0, 0, 128}, false, 191},
        {"premultiplied page", {128, 0, 0, 128}, true, 255},
    };
    constexpr Color4B kGrey{128, 128, 128, 255};
    const Color4B expectedColours[4] = {
        {191, 64, 64, 255}, {255, 128, 128, 255}, {128, 64, 64, 255}, {191, 128, 128, 255}};
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        registerPage("pixels.png", {{c.texel, kBlack}}, c.premultiplied);
        scene()->addChild(LayerColor::create(kGrey, kWidth, kHeight));
        ASSERT_NE(show("blend.json"), nullptr);
        ExpectedImage expected(kWidth, kHeight, kGrey);
        for (int mode = 0; mode < 4; ++mode)
            expected.fill(2 + 16 * mode, 18, 12, 12,
                          mode == 0 ? Color4B{191, 64, 64, c.normalAlpha} : expectedColours[mode]);
        expectImage(frame(), expected.image(), 3);
        scene()->removeAllChildren();
        atlas_.reset();
        tq::_clearSlotAttachmentTexture();
    }
}

TEST_F(SkeletonPixels, PremultipliedPageImagesAreMultipliedOnce) {
    // A page image whose pixels are already premultiplied: red at half alpha is stored as (128, 0, 0, 128).
    // Read as straight (the cache premultiplies it again) it would come out at half strength.
    std::string folder = outputFolder() + "premultiplied/";
    std::filesystem::create_directories(folder);
    Image page;
    ASSERT_TRUE(page.initWithRgba(rgbaOf({{{128, 0, 0, 128}, kBlack}}), 2, 1, true));
    ASSERT_TRUE(page.saveToFile(folder + "pixels.png"));
    std::filesystem::copy_file(fixture("pixels.atlas"), folder + "pixels.atlas",
                               std::filesystem::copy_options::overwrite_existing);
    {
        // The pair region is the red texel and a black one; the slot's red light and blue dark keep red red
        // and turn the black half blue, so only the red half tells how often alpha was applied.
        std::ofstream json(folder + "plain.json");
        json << R"({"bones":[{"name":"root"},{"name":"body","parent":"root","x":32,"y":24}],
            "slots":[{"name":"body","bone":"body","attachment":"dot"}],
            "skins":[{"name":"default","attachments":{"body":{"dot":{"width":40,"height":20}}}}]})";
    }
    TQSkeletonAnimation::setPremultipliedAtlas(folder + "pixels.atlas", true);
    TQSkeletonAnimation* node =
        TQSkeletonAnimation::createWithFile(folder + "plain.json", folder + "pixels.atlas");
    TQSkeletonAnimation::setPremultipliedAtlas(folder + "pixels.atlas", false);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isPremultipliedAlpha());
    scene()->addChild(node);
    expectImage(frame(),
                ExpectedImage(kWidth, kHeight, kBlack).fill(12, 14, 40, 20, {128, 0, 0, 255}).image(), 2);
}

TEST_F(SkeletonPixels, TwoColourTintColoursTheDarkPartsWithTheDarkColour) {
    // White and black texels under light red and dark blue: the white half shows red, the black half blue.
    registerPage("pixels.png", {{{255, 255, 255, 255}, kBlack}});
    TQSkeletonAnimation* node = show("tint.json");
    ASSERT_NE(node, nullptr);
    expectImage(
        frame(),
        ExpectedImage(kWidth, kHeight, kBlack).fill(12, 14, 20, 20, kRed).fill(32, 14, 20, 20, kBlue).image(),
        1);
    // Half way through the keys: light (0.5, 0.5, 0) and dark (0, 0, 0.5).
    node->playAnimation("fade", false);
    node->update(0.5f);
    node->pauseAllAnimation();  // the frame's own update then keeps the pose
    expectImage(frame(),
                ExpectedImage(kWidth, kHeight, kBlack)
                    .fill(12, 14, 20, 20, {128, 128, 0, 255})
                    .fill(32, 14, 20, 20, {0, 0, 128, 255})
                    .image(),
                2);
}

TEST_F(SkeletonPixels, ConcaveMasksClipUpToTheirEndSlot) {
    // An L-shaped mask over a 40×30 white picture: the bar along the bottom and the post on the left show,
    // the notch at the top right does not; the slot after the end slot is not clipped.
    registerPage("pixels.png", {{{255, 255, 255, 255}, kBlack}});
    ASSERT_NE(show("clip.json"), nullptr);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(16, 14, 32, 10, kWhite).fill(16, 24, 16, 10, kWhite).fill(54, 42, 8, 4, kWhite);
    expectImage(frame(), expected.image(), 0);
}

}  // namespace
}  // namespace eng::testing

// Skeleton nodes drawn on the GL backend: atlas regions stored turned on their page come out upright, for
// region and mesh attachments alike.
#include <gtest/gtest.h>

#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonTextures.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

std::string fixture(const std::string& name) {
    return std::string(MIVEL_SOURCE_DIR) + "/tests/fixtures/skeleton/" + name;
}

// A page from rows of colours, top row first, registered under the page name the atlas gives.
void registerPage(const std::string& name, const std::vector<std::vector<Color4B>>& rows) {
    std::vector<uint8_t> rgba;
    for (const auto& row : rows) {
        for (Color4B c : row)
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
    tq::_addSlotAttachmentTexture(
        name, Texture2D::createWithPixels(int(rows[0].size()), int(rows.size()), std::move(rgba), true));
}

class SkeletonPixels : public PixelTest {
protected:
    void TearDown() override {
        tq::_clearSlotAttachmentTexture();
        PixelTest::TearDown();
    }
};

TEST_F(SkeletonPixels, RotatedRegionsShowTheirPictureUpright) {
    // The picture "flag" is 2×1, red then blue; stored turned counter-clockwise in the page's first column,
    // its right (blue) pixel is on top. Everything else on the page is green, so a wrong corner shows.
    registerPage("flag.png", {{kBlue, kGreen, kGreen, kGreen},
                              {kRed, kGreen, kGreen, kGreen},
                              {kGreen, kGreen, kGreen, kGreen},
                              {kGreen, kGreen, kGreen, kGreen}});
    std::string error;
    auto atlas = skel::Atlas::loadFile(fixture("flag.atlas"), tq::skeletonTextureHooks(), &error);
    ASSERT_NE(atlas, nullptr) << error;
    TQSkeletonAnimation* node = TQSkeletonAnimation::createWithFile(fixture("flag.json"), atlas.get(), 1);
    ASSERT_NE(node, nullptr);
    scene()->addChild(node);
    // Region on the upper bone (32, 36) and mesh on the lower one (32, 12), each 40×20: red left, blue right.
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(12, 26, 20, 20, kRed).fill(32, 26, 20, 20, kBlue);
    expected.fill(12, 2, 20, 20, kRed).fill(32, 2, 20, 20, kBlue);
    expectImage(frame(), expected.image(), 0);
    node->removeFromParent();
}

}  // namespace
}  // namespace eng::testing

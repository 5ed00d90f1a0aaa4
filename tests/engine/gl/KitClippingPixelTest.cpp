// Kit layers clip what they draw to their clip areas; a layer inside another shows only the overlap.
#include <gtest/gtest.h>

#include "kit/TQLayer.h"
#include "platform/engine/render/LayerColor.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

using KitClippingPixels = PixelTest;

TEST_F(KitClippingPixels, NestedClipLayersShowTheOverlapOnly) {
    TQLayer* outer = TQLayer::create();
    outer->setClipArea({10, 10, 20, 15});
    TQLayer* inner = TQLayer::create();
    inner->setPosition(15, 0);
    inner->setClipArea({10, 5, 20, 10});  // world (25, 5) to (45, 15)
    inner->addChild(LayerColor::create(kWhite, 64, 48));
    outer->addChild(inner);
    scene()->addChild(outer);
    // Drawn after the clipping layer, so it must not be clipped.
    auto* later = LayerColor::create(kRed, 64, 4);
    later->setPosition(0, 40);
    scene()->addChild(later);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(25, 10, 5, 5, kWhite).fill(0, 40, 64, 4, kRed);
    expectImage(frame(), expected.image(), 0);
}

}  // namespace
}  // namespace eng::testing

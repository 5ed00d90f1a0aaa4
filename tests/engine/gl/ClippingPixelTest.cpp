// Clipping nodes cut their children to the scissor box, nested boxes intersect, and the box follows the node.
#include <gtest/gtest.h>

#include "platform/engine/render/ClippingRectangleNode.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/scene/Director.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

using ClippingPixels = PixelTest;

// Draws a white layer as large as the whole frame under clipping nodes, so every visible edge
// comes from a clip box and not from the layer. Each test builds a small scene, renders one frame
// and compares it at tolerance 0 with rectangles given in world coordinates. Red bands placed
// outside a box show whether the scissor state is restored once a clip ends.
LayerColor* fullWhite() {
    return LayerColor::create(kWhite, 64, 48);
}

TEST_F(ClippingPixels, ChildrenShowOnlyInsideTheRegion) {
    auto* clip = ClippingRectangleNode::create(Rect(10, 10, 20, 15));
    clip->addChild(fullWhite());
    scene()->addChild(clip);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(10, 10, 20, 15, kWhite).image(), 0);
}

TEST_F(ClippingPixels, RegionIsInTheNodesSpace) {
    auto* holder = Node::create();
    holder->setPosition(5, 8);
    holder->setScale(2);
    auto* clip = ClippingRectangleNode::create(Rect(1, 1, 4, 3));  // world (7, 10) to (15, 16)
    clip->addChild(fullWhite());
    holder->addChild(clip);
    scene()->addChild(holder);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(7, 10, 8, 6, kWhite).image(), 0);
}

TEST_F(ClippingPixels, NestedRegionsIntersect) {
    auto* outer = ClippingRectangleNode::create(Rect(10, 10, 20, 15));
    auto* inner = ClippingRectangleNode::create(Rect(25, 5, 20, 10));
    inner->addChild(fullWhite());
    outer->addChild(inner);
    // A sibling after the inner clip is cut by the outer box only.
    auto* after = LayerColor::create(kRed, 64, 4);
    // The band covers y 20 to 24, above the inner box, which ends at 15. It would vanish if that
    // box were still active.
    after->setPosition(0, 20);
    outer->addChild(after);
    scene()->addChild(outer);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    // The boxes overlap in x from 25 to 30 and y from 10 to 15, a 5 by 5 square. The 64 wide band
    // is cut to the outer box, x from 10 to 30.
    expected.fill(25, 10, 5, 5, kWhite).fill(10, 20, 20, 4, kRed);
    expectImage(frame(), expected.image(), 0);
}

TEST_F(ClippingPixels, DisjointNestedRegionsShowNothing) {
    auto* outer = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    // No point lies in both boxes, and subtracting their edges would give 10 - 30 = -20. The
    // overlap must count as empty, not as a negative size or as no clipping.
    auto* inner = ClippingRectangleNode::create(Rect(30, 30, 10, 10));
    inner->addChild(fullWhite());
    outer->addChild(inner);
    scene()->addChild(outer);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).image(), 0);
}

TEST_F(ClippingPixels, ScissorStopsWhereTheClipEnds) {
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 8, 8));
    clip->addChild(fullWhite());
    scene()->addChild(clip);
    auto* later = LayerColor::create(kRed, 64, 4);
    // Lies wholly outside the 8 by 8 box, so a scissor left on would hide it.
    later->setPosition(0, 40);
    scene()->addChild(later);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(0, 0, 8, 8, kWhite).fill(0, 40, 64, 4, kRed);
    expectImage(frame(), expected.image(), 0);
}

TEST_F(ClippingPixels, FollowsTheDesignScaleOnALargerFrame) {
    // A frame twice the design size: the design box (4, 4, 8, 8) covers frame pixels (8, 8) to (24, 24).
    Director::getInstance().setFrameSize({128, 96});
    auto* clip = ClippingRectangleNode::create(Rect(4, 4, 8, 8));
    clip->addChild(fullWhite());
    scene()->addChild(clip);
    // The expected picture is in frame pixels, hence twice the box: origin 4 * 2 = 8, size 8 * 2 =
    // 16.
    expectImage(frame(), ExpectedImage(128, 96, kBlack).fill(8, 8, 16, 16, kWhite).image(), 0);
}

}  // namespace
}  // namespace eng::testing

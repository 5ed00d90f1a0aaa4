// The no-border design resolution over a table of frame shapes, and node transforms with anchor, rotation,
// scale and an ignored anchor.
#include <gtest/gtest.h>

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

struct NoBorderCase {
    float frameW, frameH;
    float visibleW, visibleH;
    float originX, originY;
};

class NoBorder : public ::testing::TestWithParam<NoBorderCase> {};

TEST_P(NoBorder, CoversTheFrameAndCutsEvenly) {
    const NoBorderCase& c = GetParam();
    // Sets the frame size that the director's answers depend on, so it comes before they are read.
    mivel::test::Harness h({.frameSize = {c.frameW, c.frameH}});
    eng::Director& d = eng::Director::getInstance();
    // The scale is the larger of the two ratios, so the frame is filled and the excess is cut
    // equally on both sides. For 2048 by 1536 it is max(2048 / 1363, 1536 / 768) = 2, which shows
    // 1024 by 768 and puts the origin at (1363 - 1024) / 2 = 169.5.
    EXPECT_NEAR(d.getVisibleSize().width, c.visibleW, 0.01);
    EXPECT_NEAR(d.getVisibleSize().height, c.visibleH, 0.01);
    EXPECT_NEAR(d.getVisibleOrigin().x, c.originX, 0.01);
    EXPECT_NEAR(d.getVisibleOrigin().y, c.originY, 0.01);
    EXPECT_EQ(d.getWinSize(), eng::Size(1363, 768));
    // The frame's corners map to the visible rectangle's corners.
    eng::Vec2 topLeft = d.convertFrameToDesign({0, 0});
    eng::Vec2 bottomRight = d.convertFrameToDesign({c.frameW, c.frameH});
    EXPECT_NEAR(topLeft.x, c.originX, 0.01);
    // Frame y runs down and design y runs up, so the frame's top edge is the visible rectangle's
    // highest y.
    EXPECT_NEAR(topLeft.y, c.originY + c.visibleH, 0.01);
    EXPECT_NEAR(bottomRight.x, c.originX + c.visibleW, 0.01);
    EXPECT_NEAR(bottomRight.y, c.originY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Frames, NoBorder,
                         ::testing::Values(NoBorderCase{1920, 1080, 1363, 766.6875f, 0, 0.65625f},
                                           NoBorderCase{2048, 1536, 1024, 768, 169.5f, 0},
                                           NoBorderCase{2160, 1080, 1363, 681.5f, 0, 43.25f},
                                           NoBorderCase{1363, 768, 1363, 768, 0, 0}));

TEST(Transform, AnchorRotationScaleAndIgnoredAnchor) {
    mivel::test::Harness h;
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    eng::Node* child = eng::Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise
    parent->addChild(child);
    h.scene()->addChild(parent);

    // The child's anchor sits on its position; its local +x turns to the parent's -y.
    eng::Vec2 anchorWorld = child->convertToWorldSpace({20, 10});
    // The anchor point (20, 10) lies at the child's position (10, 0); the parent makes it (100 + 2
    // * 10, 50) = (120, 50).
    EXPECT_NEAR(anchorWorld.x, 120, 1e-4);
    EXPECT_NEAR(anchorWorld.y, 50, 1e-4);
    eng::Vec2 right = child->convertToWorldSpace({30, 10});
    // This point is 10 to the right of the anchor. The clockwise turn makes that (0, -10), and the
    // parent's scale doubles it: 50 - 20 = 30.
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 30, 1e-4);
    eng::Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 30, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    // Rotated by 90 degrees the box is 20 wide and 40 high around the anchor.
    eng::Rect box = child->getBoundingBox();
    // The box is in the parent's space, so the parent's scale of 2 does not show in it.
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);

    child->setRotation(0);
    // With the anchor in use, the origin would lie at (10 - 20, 0 - 10) in the parent, which is
    // (80, 30) in the world.
    child->setIgnoreAnchorPointForPosition(true);
    eng::Vec2 origin = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, 120, 1e-4) << "with the anchor ignored, the origin sits on the position";
    EXPECT_NEAR(origin.y, 50, 1e-4);
}

}  // namespace

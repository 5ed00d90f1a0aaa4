// Node geometry of the toolkit through a parent that is moved, scaled and turned: conversions between spaces,
// the sides of a box, grid points of a parent, bringing a side onto a screen whose visible area does not
// start at the origin, and moving a node to another parent without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "minigames/common/_DL.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using eng::Vec2;

// The small tolerance absorbs the float rounding that scaling and rotating a point brings in. The
// text names the failed comparison, as several share a test.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// The parent is moved, scaled and turned at once, so a conversion that leaves out any one of the
// three gives a visibly wrong point. The harness is declared first because the constructor's body
// already adds nodes to its scene.
class DLGeometry : public ::testing::Test {
protected:
    // A wider frame than the design: the visible area is the design's full width and a band of its height,
    // starting above y 0.
    explicit DLGeometry(eng::Size frame = {1363, 768}) : harness(eng::HeadlessOptions{.frameSize = frame}) {
        parent = eng::Node::create();
        parent->setPosition(100, 50);
        parent->setScale(2);
        parent->setRotation(30);
        parent->setContentSize({400, 300});
        harness.scene()->addChild(parent);
        child = eng::Node::create();
        // Size, anchor and position fix the box in the parent's space: x runs from 100 - 0.25 * 40
        // = 90 to 130 and y from 100 - 0.5 * 30 = 85 to 115. The tests of sides and screen edges
        // rest on these numbers.
        child->setContentSize({40, 30});
        child->setAnchorPoint({0.25f, 0.5f});
        child->setPosition(100, 100);
        // The order of 7 differs from the default of 0, so the tests can tell whether re-parenting
        // and cloning carry it over.
        parent->addChild(child, 7);
    }

    mivel::test::Harness harness;
    eng::Node* parent = nullptr;
    eng::Node* child = nullptr;
};

TEST_F(DLGeometry, PointsGoBetweenSpacesThroughTheWorld) {
    Vec2 world = parent->convertToWorldSpace({100, 100});
    expectNear(_DL::node_world_vec(child), world, "node_world_vec");
    // The flag chooses the target space: false gives coordinates in the parent of the node, true
    // in the node itself.
    expectNear(_DL::world_to_node(child, world, false), {100, 100}, "into the parent's space");
    expectNear(_DL::world_to_node(child, child->convertToWorldSpace({5, 6}), true), {5, 6}, "into its own");

    eng::Node* other = eng::Node::create();
    other->setPosition(-30, 400);
    other->setScale(0.5f, 3);
    harness.scene()->addChild(other);
    // The two flags say, for the source and then the target, whether the point is in the node's
    // own space (true) or its parent's (false). Here it goes from the child's parent to the inside
    // of the other node.
    Vec2 inOther = _DL::node_to_node(child, other, {100, 100}, false, true);
    expectNear(other->convertToWorldSpace(inOther), world, "a's parent to b's own");
    Vec2 inOthersParent = _DL::node_to_node(child, other, {5, 6}, true, false);
    // The other node's parent is the scene, whose coordinates match the world's, so the result can
    // be compared with a world point directly.
    expectNear(inOthersParent, child->convertToWorldSpace({5, 6}), "a's own to b's parent (the scene)");
    expectNear(_DL::node_half_size_vec(child), {20, 15}, "half size");
}

TEST_F(DLGeometry, SidesIgnoreScaleAndRotation) {
    // Scale and rotation are set just to show that they have no effect: the expected sides are
    // those of the plain 40 by 30 box around its anchor.
    child->setScale(3);
    child->setRotation(45);
    struct Case {
        _nodeSide::eSide side;
        float expected;
    };
    for (Case c : {Case{_nodeSide::left, 90}, Case{_nodeSide::right, 130}, Case{_nodeSide::top, 115},
                   Case{_nodeSide::bottom, 85}, Case{_nodeSide::horizontalCentre, 110},
                   Case{_nodeSide::verticalCentre, 100}}) {
        SCOPED_TRACE(int(c.side));
        EXPECT_FLOAT_EQ(_DL::node_side(child, c.side), c.expected);
    }
    // The expected length reaches from the parent's origin to the box's top right corner (130,
    // 115), about 173.6.
    EXPECT_FLOAT_EQ(_DL::node_side_most_length(child), std::hypot(130.0f, 115.0f));
}

TEST_F(DLGeometry, GridPointsOfTheParent) {
    child->setScale(2, 4);  // a box of 80 x 120 with the anchor at (20, 60)
    struct Case {
        int pos;
        bool inside;
        Vec2 expected;
    };
    // Positions run down the columns from the top left, so in the 400 by 300 parent 0 is (0, 300),
    // 5 is the bottom of the middle column and 8 is (400, 0). With inside set the scaled box is
    // kept within the parent: position 8 gives x = 400 - 80 + 20 = 340 and y = 60. Numbers outside
    // 0 to 8 answer the inner top left point, even without the flag.
    const Case cases[] = {
        {0, false, {0, 300}},  {4, false, {200, 150}}, {8, false, {400, 0}},   {5, false, {200, 0}},
        {0, true, {20, 240}},  {1, true, {20, 150}},   {2, true, {20, 60}},    {3, true, {220, 240}},
        {7, true, {340, 150}}, {8, true, {340, 60}},   {-1, false, {20, 240}}, {9, false, {20, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + (c.inside ? " inside" : ""));
        expectNear(_DL::in_parent_side(child, c.pos, c.inside), c.expected, "grid point");
    }
    // Centred on both middle lines whatever the size and scale, for a centred anchor.
    child->setAnchorPoint({0.5f, 0.5f});
    for (float scale : {0.5f, 1.0f, 3.0f}) {
        child->setScale(scale);
        expectNear(_DL::in_parent_side(child, 4, true), {200, 150}, "centre, inside");
    }
}

TEST_F(DLGeometry, MovingToAnotherParentKeepsTheWorldPositionAndTheActions) {
    eng::Node* target = eng::Node::create();
    target->setPosition(700, 300);
    target->setScale(0.5f);
    target->setRotation(-60);
    harness.scene()->addChild(target);
    // Ten seconds is long enough for the action to be still running after the move and the single
    // step below.
    child->runAction(eng::MoveBy::create(10, {100, 0}));
    Vec2 before = _DL::node_world_vec(child);

    _DL::change_parent_without_move(child, target);
    EXPECT_EQ(child->getParent(), target);
    EXPECT_EQ(child->getLocalZOrder(), 7);
    // Compared before the harness steps, because the running action would shift the child from
    // then on.
    expectNear(_DL::node_world_vec(child), before, "world position");
    // The child therefore changes size on screen: its width of 40 was drawn as 80 under the
    // parent's scale of 2 and becomes 20 under the target's 0.5.
    EXPECT_FLOAT_EQ(child->getScaleX(), 1) << "scale is not compensated";
    harness.step();
    // A count of one shows that the action was neither dropped by the change of parent nor added
    // twice.
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u) << "its actions carry on";
}

TEST_F(DLGeometry, ClonedPropertiesAndTheOriginalStatus) {
    eng::Node* copy = eng::Node::create();
    // The copy starts with another scale and another parent, so a property that is not cloned
    // shows up. The source is the first argument, the copy the second.
    copy->setScale(9);
    harness.scene()->addChild(copy);
    child->setScale(2, 3);
    child->setRotation(15);
    _DL::clone_properties(child, copy);
    EXPECT_EQ(copy->getParent(), parent);
    expectNear(copy->getPosition(), child->getPosition(), "position");
    expectNear(copy->getAnchorPoint(), child->getAnchorPoint(), "anchor");
    EXPECT_EQ(copy->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
    EXPECT_FLOAT_EQ(copy->getRotation(), 15);

    _DL::set_to_original_status(copy);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 1);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 1);
    EXPECT_FLOAT_EQ(copy->getRotation(), 0);
}

class DLOnAWideScreen : public DLGeometry {
protected:
    // The frame is wider in proportion than the 1363 by 768 design. Filling its width leaves 768 *
    // 1363 / 1920, about 545, of the design's height visible, so a centred band starts near y 111.
    DLOnAWideScreen() : DLGeometry({1920, 768}) {}
};

TEST_F(DLOnAWideScreen, ASideIsBroughtOntoTheSameSideOfTheVisibleArea) {
    eng::Director& director = eng::Director::getInstance();
    Vec2 origin = director.getVisibleOrigin();
    eng::Size visible = director.getVisibleSize();
    ASSERT_GT(origin.y, 50) << "the frame must cut the design's top and bottom";
    // The visible size is taken as it is, so the parent must not scale; it may still be moved.
    parent->setScale(1);
    parent->setRotation(0);
    struct Case {
        _nodeSide::eSide side;
        float worldEdge;  // where that side must land
        bool horizontal;
    };
    // The parent stays at (100, 50), so the result is in its space and not the world's. With a
    // visible area from x 0 to 1363, the right side needs x = 1363 - 100 - 30 = 1233.
    const Case cases[] = {
        {_nodeSide::left, origin.x, true},
        {_nodeSide::right, origin.x + visible.width, true},
        {_nodeSide::top, origin.y + visible.height, false},
        {_nodeSide::bottom, origin.y, false},
        {_nodeSide::verticalCentre, origin.x, true},  // behaves as left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        // Each case starts from the same place, since the one before it has moved the child.
        child->setPosition(100, 100);
        float result = _DL::in_screen(child, c.side, false);
        EXPECT_FLOAT_EQ(child->getPositionX(), 100) << "not moved without apply";
        EXPECT_FLOAT_EQ(_DL::in_screen(child, c.side, true), result);
        EXPECT_FLOAT_EQ(c.horizontal ? child->getPositionX() : child->getPositionY(), result);
        EXPECT_FLOAT_EQ(c.horizontal ? child->getPositionY() : child->getPositionX(), 100)
            << "the other is kept";
        _nodeSide::eSide measured = c.side == _nodeSide::verticalCentre ? _nodeSide::left : c.side;
        // Half of the point is left at 0. That is harmless because the parent is not turned here,
        // so one axis does not affect the other.
        Vec2 edge = c.horizontal ? Vec2(_DL::node_side(child, measured), 0)
                                 : Vec2(0, _DL::node_side(child, measured));
        Vec2 world = parent->convertToWorldSpace(edge);
        EXPECT_NEAR(c.horizontal ? world.x : world.y, c.worldEdge, 1e-3);
    }
}

}  // namespace

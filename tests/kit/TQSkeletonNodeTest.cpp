// Skeleton nodes as nodes: the hit area under negative scales, touches through the dispatcher, drawing and
// clones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/TQSkeletonFixture.h"

namespace {

using eng::Rect;
using eng::Vec2;

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

class SkeletonNode : public mivel::test::SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        node = createBox();
        ASSERT_NE(node, nullptr);
        auto bounds = node->getSkeleton().bounds();
        ASSERT_TRUE(bounds.has_value());
        extents = *bounds;
    }

    TQSkeletonAnimation* node = nullptr;
    Rect extents;  // the drawn vertices in node space
};

TEST_F(SkeletonNode, HitRectangleIsTheDrawnAreaWhateverTheScale) {
    struct Case {
        float sx, sy;
    } cases[] = {{1, 1}, {-2, 1}, {1, -3}, {-2, -0.5f}, {0.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + " x " + std::to_string(c.sy));
        node->setPosition(100, 50);
        node->setScale(c.sx, c.sy);
        // The parent-space box: the extents scaled and moved, of positive size, rotation ignored.
        float x0 = 100 + std::min(c.sx * extents.getMinX(), c.sx * extents.getMaxX());
        float y0 = 50 + std::min(c.sy * extents.getMinY(), c.sy * extents.getMaxY());
        expectNear(node->getBoundingBox(),
                   {x0, y0, std::fabs(c.sx) * extents.size.width, std::fabs(c.sy) * extents.size.height});
        expectNear(node->getContentRectInNode(), extents);
        EXPECT_NEAR(node->getContentScaleSize().width, std::fabs(c.sx) * extents.size.width, 1e-3);
    }
}

TEST_F(SkeletonNode, HitRectangleOfAMirroredNodeFromKnownExtents) {
    // One 30 x 30 picture centred at (5, 15): vertex extents [-10, 20] x [0, 30].
    std::string file = harness->writablePath() + "square.json";
    std::ofstream(file) << R"({ "skeleton": { "spine": "3.8.99" }, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "box" } ],
        "skins": [ { "name": "default", "attachments": { "s": {
            "box": { "x": 5, "y": 15, "width": 30, "height": 30 } } } } ] })";
    TQSkeletonAnimation* square =
        TQSkeletonAnimation::createWithFile(file, mivel::test::skeletonFixture("box.atlas"));
    ASSERT_NE(square, nullptr);
    square->setPosition(100, 50);
    square->setScale(-2, 1);
    expectNear(square->getBoundingBox(), {60, 50, 60, 30});
    expectNear(square->getContentRectInNode(), {-10, 0, 30, 30});
    expectNear(square->getContentRectInWorld(),
               {60, 50, 60, 30});  // not in a tree: the parent space is the world
}

TEST_F(SkeletonNode, ASquashedNodeHasNoHitArea) {
    node->setScale(0, 1);
    EXPECT_EQ(node->getContentRectInNode(), Rect());
}

TEST_F(SkeletonNode, TouchesHitTheMirroredDrawing) {
    harness->scene()->addChild(node);
    node->setPosition(600, 400);
    node->setScale(-2, 1);
    int clicks = 0;
    node->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
    harness->step();

    Vec2 inside = node->convertToWorldSpace({extents.getMidX(), extents.getMidY()});
    harness->tap(inside);
    EXPECT_EQ(clicks, 1);
    // Where the drawing would be without the mirror (the box skeleton reaches further right than left).
    ASSERT_GT(extents.getMaxX(), -extents.getMinX() + 1);
    harness->tap({600 + 2 * extents.getMaxX() - 1, inside.y});
    EXPECT_EQ(clicks, 1);

    // A touch size replaces the drawn area, around the anchor.
    node->setScale(1);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setTouchAbleSize({400, 100});
    harness->tap({600 + 190, 400 - 45});
    EXPECT_EQ(clicks, 2);
    harness->tap({600, 400 + 60});
    EXPECT_EQ(clicks, 2);
}

TEST_F(SkeletonNode, DrawsItsRegionsAsTexturedTriangles) {
    harness->scene()->addChild(node);
    harness->step();
    // "box" and "hat" are regions (the hat additive, so in a draw call of its own); "hit" is not drawn.
    const eng::DrawStats& stats = eng::Director::getInstance().getRenderer().lastFrameStats();
    EXPECT_EQ(stats.triangles, 4u);
    EXPECT_EQ(stats.drawCalls, 2u);

    node->setSlotOpacity("box", 0);
    node->setSlotOpacity("hat", 0);
    harness->step();
    EXPECT_EQ(eng::Director::getInstance().getRenderer().lastFrameStats().triangles, 0u);
}

TEST_F(SkeletonNode, ClonesShareTheDataAndCopyTheLook) {
    node->setPosition(12, 34);
    node->setOpacity(100);
    node->setColor({1, 2, 3});
    node->addChild(createBox());

    auto* copy = dynamic_cast<TQSkeletonAnimation*>(node->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTQSkeletonData(), node->getTQSkeletonData());
    EXPECT_EQ(copy->getSkeletonDataFile(), node->getSkeletonDataFile());
    EXPECT_EQ(copy->getAtlasFile(), node->getAtlasFile());
    EXPECT_EQ(copy->getPosition(), Vec2(12, 34));
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getColor(), (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(copy->getChildrenCount(), 1u);  // kit children are cloned too
    EXPECT_EQ(copy->getTQInstanceType(), 3);

    TQSkeletonAnimation* bare = node->cloneWithSkeletonData(false, false);
    EXPECT_EQ(&bare->getSkeletonData(), &node->getSkeletonData());
    EXPECT_EQ(bare->getOpacity(), 255);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    EXPECT_EQ(node->cloneWithSkeletonData(true, false)->getOpacity(), 100);
}

// Data read against an atlas the caller keeps has no atlas file to be read from again.
TEST_F(SkeletonNode, ClonesOfDataReadAgainstAnAtlasShareIt) {
    std::unique_ptr<skel::Atlas> atlas =
        skel::Atlas::loadFile(mivel::test::skeletonFixture("box.atlas"), tq::skeletonTextureHooks());
    ASSERT_NE(atlas, nullptr);
    // A file of its own, so that no cached entry answers for it.
    std::string file = harness->writablePath() + "own.json";
    std::filesystem::copy_file(mivel::test::skeletonFixture("box.json"), file);
    eng::RefPtr<TQSkeletonAnimation> owner(TQSkeletonAnimation::createWithFile(file, atlas.get(), 1));
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(owner->isOwnsSkeletonData());
    owner->setOpacity(100);
    eng::RefPtr<TQSkeletonAnimation> copy(dynamic_cast<TQSkeletonAnimation*>(owner->clone(false, false)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->getSkeletonData(), &owner->getSkeletonData());
    EXPECT_EQ(copy->getOpacity(), 100);
    owner.reset();
    copy.reset();
    harness->step();  // both nodes go before the atlas they read from
}

}  // namespace

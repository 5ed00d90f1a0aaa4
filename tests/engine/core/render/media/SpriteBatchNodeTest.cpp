// Sprite batch nodes: sprites of the batch's texture join it and draw in one call; anything else is refused.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteBatchNode.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

class SpriteBatchNodeTest : public ::testing::Test {
protected:
    // Built afresh before each test body and torn down after it, as gtest makes a new fixture
    // object for each test.
    mivel::test::Harness harness_;
};

TEST_F(SpriteBatchNodeTest, DrawsItsSpritesInOneCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create(mediaFixture("tiles.png"));
    ASSERT_NE(batch, nullptr);
    // No capacity was passed to create, so 29 is the default.
    EXPECT_EQ(batch->getCapacity(), 29u);
    for (int i = 0; i < 5; ++i) {
        // The rectangle alternates between x = 0 and x = 8, so neighbouring sprites show different
        // parts of the one texture.
        Sprite* tile = Sprite::createWithTexture(batch->getTexture(), {float(i % 2) * 8, 0, 8, 8});
        tile->setPosition(float(i) * 8, 0);
        batch->addChild(tile, i % 2);  // the z order interleaves, the texture stays the same
    }
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    auto& backend = useNullRenderer();
    drawFrame(*batch);
    EXPECT_EQ(backend.draws().size(), 1u);
    // One draw call alone would also pass if sprites were lost; five quads show that the call
    // carries them all.
    EXPECT_EQ(Director::getInstance().getRenderer().lastFrameStats().quads, 5u);
}

TEST_F(SpriteBatchNodeTest, RefusesChildrenThatWouldBreakTheBatch) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(solidTexture(4, 4, {255, 255, 255, 255}), 3);
    ASSERT_NE(batch, nullptr);
    clearLogLines();
    // The size matches the batch's, but the texture is a different one, and that is enough for a
    // refusal.
    batch->addChild(Sprite::createWithTexture(solidTexture(4, 4, {0, 0, 0, 255})));
    batch->addChild(Node::create(), 0, "plain");
    // The only child that passes both checks, so the count below is 1.
    batch->addChild(Sprite::createWithTexture(batch->getTexture()), 0, 7);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_TRUE(logContains("batch's texture"));
    EXPECT_TRUE(logContains("must be sprites"));
}

TEST_F(SpriteBatchNodeTest, PassesANewTextureToItsChildren) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(solidTexture(4, 4, {255, 255, 255, 255}));
    ASSERT_NE(batch, nullptr);
    Sprite* child = Sprite::createWithTexture(batch->getTexture());
    batch->addChild(child);
    Texture2D* other = solidTexture(4, 4, {9, 9, 9, 255});
    // The child joined under the old texture. It has to follow the batch, or it would break the
    // rule that addChild enforces.
    batch->setTexture(other);
    EXPECT_EQ(child->getTexture(), other);
    // One draw call has one blend mode, so the children take over the batch's.
    batch->setBlendFunc(BlendFunc::additive());
    EXPECT_EQ(child->getBlendFunc(), BlendFunc::additive());
}

TEST_F(SpriteBatchNodeTest, AMissingFileGivesNoBatch) {
    clearLogLines();
    EXPECT_EQ(SpriteBatchNode::create("no/tiles.png"), nullptr);
    EXPECT_TRUE(logContains("no/tiles.png"));
}

}  // namespace
}  // namespace eng::testing

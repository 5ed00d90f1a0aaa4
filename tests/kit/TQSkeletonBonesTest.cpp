// Bone and slot positions of skeleton nodes, and nodes bound to bones and slot attachments.
//
// The box skeleton's setup pose: "bone" at (10, 20) turned 90 degrees on the root; "man" 5 along it, scaled 2
// on x; slot "hat" shows a 16 x 24 region 2 along "man", turned 90 degrees more.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/scene/Scene.h"
#include "platform/skeleton/RegionAttachment.h"
#include "tests/kit/TQSkeletonFixture.h"

namespace {

using eng::Vec2;

constexpr float kEps = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
}

class SkeletonBones : public mivel::test::SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        node = createBox();
        ASSERT_NE(node, nullptr);
        node->setPosition(400, 300);
        harness->scene()->addChild(node);
    }
    // A plain node inside a holder turned and placed in the scene, so bindings have a parent space to convert
    // to.
    eng::Node* addFollower(float holderRotation, float holderScale = 1) {
        eng::Node* holder = eng::Node::create();
        holder->setPosition(200, 100);
        holder->setRotation(holderRotation);
        holder->setScale(holderScale);
        harness->scene()->addChild(holder);
        eng::Node* follower = eng::Node::create();
        holder->addChild(follower);
        return follower;
    }
    static Vec2 worldOf(const eng::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }

    TQSkeletonAnimation* node = nullptr;
};

TEST_F(SkeletonBones, PositionsAddTheRootToTheBone) {
    node->getSkeleton().x = 7;  // moves the root bone, which the position counts twice
    node->update(0);
    expectNear(node->getBonePosition("root"), {14, 0});
    expectNear(node->getBonePosition("bone"), {7 + 17, 20});
    expectNear(node->getBoneWorldPosition("bone"), {400 + 24, 300 + 20});
    expectNear(node->getSlotPosition("box"), node->getBonePosition("bone"));
    expectNear(node->getSlotWorldPosition("box"), {424, 320});
    expectNear(node->getBonePosition("missing"), {});
    expectNear(node->getSlotWorldPosition("missing"), {});
}

TEST_F(SkeletonBones, SlotAnchorsAndInfo) {
    // "box" sits centred on its bone; "hat" sits 2 along its bone and turned a quarter: the anchor is
    // (-x·cos r - y·sin r)/(w·sx) + 0.5 = 0.5 and (-y·cos r + x·sin r)/(h·sy) + 0.5 = 2/24 + 0.5.
    expectNear(node->getSlotAnchorPoint("box"), {0.5f, 0.5f});
    expectNear(node->getSlotAnchorPoint("hat"), {0.5f, 0.5f + 2.0f / 24});

    Vec2 anchor, position;
    eng::Size size;
    float rotation = -1;
    ASSERT_TRUE(node->getSlotInfo("hat", anchor, position, size, rotation));
    expectNear(anchor, {0.5f, 0.5f + 2.0f / 24});
    expectNear(position, Vec2(400, 300) + node->getBonePosition("man"));
    EXPECT_EQ(size, eng::Size(16, 24));
    EXPECT_FLOAT_EQ(rotation, 0);  // the man bone's own rotation
}

TEST_F(SkeletonBones, SlotsWithoutAnAreaAnswerTheCentre) {
    Vec2 anchor, position{1, 1};
    eng::Size size{1, 1};
    float rotation = 1;
    struct Case {
        const char* slot;
        const char* why;
    } cases[] = {{"hit", "a bounding box"}, {"missing", "no slot"}, {"box", "zero width"}};
    auto* box = static_cast<skel::RegionAttachment*>(node->findSlot("box")->attachment());
    float width = box->width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (std::string(c.why) == "zero width") box->width = 0;
        expectNear(node->getSlotAnchorPoint(c.slot), {0.5f, 0.5f});
        EXPECT_FALSE(node->getSlotInfo(c.slot, anchor, position, size, rotation));
        expectNear(anchor, {0.5f, 0.5f});
        EXPECT_EQ(size, eng::Size());
        EXPECT_FLOAT_EQ(rotation, 0);
    }
    box->width = width;  // the attachment belongs to the cached data
}

TEST_F(SkeletonBones, FollowRotationCompensatesARotatedParent) {
    node->setRotation(10);
    eng::Node* follower = addFollower(30);
    ASSERT_TRUE(node->bindNodeToBone(follower, "bone", {5, 0}, true, 4));
    node->update(0);
    // Bone and root turned 90 + 0 counter-clockwise; the node's ancestors add 10, the follower's take 30.
    EXPECT_NEAR(follower->getRotation(), -90 - 0 + 4 + 10 - 30, kEps);
    expectNear(worldOf(follower), node->convertToWorldSpace({10 + 5, 20}));

    // Removed bindings no longer move the node.
    node->removeBindNode(follower);
    follower->setRotation(0);
    node->update(0.1f);
    EXPECT_FLOAT_EQ(follower->getRotation(), 0);
}

TEST_F(SkeletonBones, SlotBindingFollowsTheAttachmentPlacement) {
    eng::Node* follower = addFollower(30);
    ASSERT_TRUE(node->bindNodeToSlotAttachment(follower, "hat", "", true));
    node->update(0);
    // The follower lands on the centre of the drawn hat.
    const skel::Slot* hat = node->findSlot("hat");
    float corners[8];
    static_cast<const skel::RegionAttachment*>(hat->attachment())->computeWorldVertices(hat->bone(), corners);
    Vec2 centre((corners[0] + corners[4]) / 2, (corners[1] + corners[5]) / 2);
    const skel::Bone& root = *node->getSkeleton().rootBone();
    expectNear(worldOf(follower), node->convertToWorldSpace(centre + Vec2(root.worldX, root.worldY)));
    // Turned like the bone (90), less the attachment's own quarter turn, in the follower's parent space.
    EXPECT_NEAR(follower->getRotation(), -90 - 90 - 30, kEps);

    EXPECT_FALSE(node->bindNodeToSlotAttachment(follower, "hit"));            // a bounding box
    EXPECT_FALSE(node->bindNodeToSlotAttachment(follower, "hat", "absent"));  // no such attachment
    EXPECT_FALSE(node->bindNodeToSlotAttachment(follower, "missing"));
    EXPECT_FALSE(node->bindNodeToBone(follower, "missing"));
}

TEST_F(SkeletonBones, FollowScaleSkipsAParentScaledToNothing) {
    node->setScale(3);
    eng::Node* follower = addFollower(0, 0);
    follower->setScale(0.25f);
    ASSERT_TRUE(node->bindNodeToBone(follower, "man", {}, false, 0, true, 2));
    node->update(0);
    EXPECT_FLOAT_EQ(follower->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(follower->getScaleY(), 0.25f);

    follower->getParent()->setScale(4, 0.5f);
    node->update(0);
    // man: 2 on x, 1 on y, over a root of 1; times the node's 3, over the parent's, times the factor 2.
    EXPECT_NEAR(follower->getScaleX(), 2 * 3 / 4.0f * 2, kEps);
    EXPECT_NEAR(follower->getScaleY(), 1 * 3 / 0.5f * 2, kEps);
}

TEST_F(SkeletonBones, BoundNodesAreKeptUntilUnbound) {
    eng::Node* follower = addFollower(0);
    unsigned before = follower->getReferenceCount();
    ASSERT_TRUE(node->bindNodeToBone(follower, "bone"));
    EXPECT_EQ(follower->getReferenceCount(), before + 1);
    EXPECT_FALSE(node->bindNodeToBone(node, "bone"));  // itself: it would never be freed

    // Taken out of the tree and out of the pool, the follower lives on in the binding and is left alone.
    follower->removeFromParent();
    harness->step(3);
    EXPECT_EQ(follower->getReferenceCount(), 1u);
    EXPECT_EQ(follower->getParent(), nullptr);

    eng::RefPtr<eng::Node> keep(follower);
    node->removeBindNode(follower);
    EXPECT_EQ(follower->getReferenceCount(), 1u);
}

}  // namespace

// The kit's small actions: the random delay's range and fresh draw per start, and which node the instant
// actions change.
#include "kit/TQActions.h"

#include <gtest/gtest.h>

#include <set>

#include "kit/TQUtils.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/TouchNode.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;
using mivel::test::TouchNode;

// Equal bounds give a fixed delay, while unequal ones give a half-open range: the lower bound can
// be drawn, the upper one cannot.
TEST(TQActions, RandomDelayStaysInItsRangeAndIsDrawnAgainAtEveryStart) {
    Harness h;
    EXPECT_FLOAT_EQ(TQActionDelayTimeRandom::create(0.5f, 0.5f)->getDuration(), 0.5f);
    TQUtils::randomize();
    // The RefPtr keeps the one action alive through the loop, since stopAllActions makes the node
    // let go of it and the next round runs the same object again.
    eng::RefPtr<TQActionDelayTimeRandom> wait(TQActionDelayTimeRandom::create(1, 2));
    eng::Node* node = eng::Node::create();
    h.scene()->addChild(node);
    std::set<float> seen;
    for (int i = 0; i < 50; ++i) {
        node->runAction(wait.get());
        // The duration is read right after runAction with no frame in between, so the draw has to
        // happen as the action starts.
        float d = wait->getDuration();
        EXPECT_GE(d, 1.0f);
        EXPECT_LT(d, 2.0f);
        seen.insert(d);
        node->stopAllActions();
    }
    // A value drawn once at creation would leave a single entry in the set. Asking for more than
    // one in 50 starts avoids relying on a particular random sequence.
    EXPECT_GT(seen.size(), 1u);
    float swapped = TQActionDelayTimeRandom::create(2, 1)->getDuration();
    EXPECT_TRUE(swapped >= 1 && swapped < 2) << "bounds the wrong way round are swapped";
}

TEST(TQActions, InstantActionsActOnTheRightNode) {
    Harness h;
    TouchNode* a = TouchNode::create("a", {0, 0, 10, 10});
    TouchNode* b = TouchNode::create("b", {0, 0, 10, 10});
    TouchNode* child = TouchNode::create("child", {0, 0, 10, 10});
    TouchNode* grandchild = TouchNode::create("grandchild", {0, 0, 10, 10});
    child->addChild(grandchild);
    a->addChild(child);
    h.scene()->addChild(a);
    h.scene()->addChild(b);
    // Only b starts hidden, so its becoming visible shows that the action changed its argument and
    // not a, the node that runs it.
    b->setVisible(false);
    a->runAction(TQActionShow::create(b));
    a->runAction(TQActionSetZOrder::create(7));
    a->runAction(TQActionSetUserTag::create(3.5f));
    a->runAction(TQActionSetEnabled::create(false, true));
    eng::Node* plain = eng::Node::create();
    h.scene()->addChild(plain);
    plain->runAction(TQActionSetEnabled::create(false, true));  // not a kit node: left alone
    h.step();
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(a->getUserTag(), 3.5f);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(grandchild->isEnabled()) << "recursive reaches every kit node below";
    a->runAction(TQActionHide::create(b));
    h.step();
    EXPECT_FALSE(b->isVisible());
}

}  // namespace

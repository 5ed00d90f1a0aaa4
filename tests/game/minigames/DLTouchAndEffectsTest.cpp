// The toolkit's touch blockers, re-parenting of kit nodes and one-shot particles, through real touches and
// frames on the sample pack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQSprite.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/_DL.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/KitFixture.h"
#include "tests/kit/TouchNode.h"

namespace {

using eng::Vec2;
using mivel::test::TouchNode;

// The centre of the target's box, which runs from 200 to 400 on both axes.
constexpr Vec2 kInside{300, 300};

// Clicks are recorded by name, so comparing the whole list shows which node answered, in what
// order and how often.
class DLTouch : public mivel::test::KitFixture {
protected:
    // A clickable node over (200, 200)-(400, 400) that records its clicks under `name`.
    TouchNode* addTarget(const std::string& name, int priority = 0) {
        TouchNode* node = TouchNode::create(name, {{200, 200}, {200, 200}});
        if (priority != 0) node->setTouchPriority(priority);
        // The name is captured by value because the handler runs long after this call has
        // returned.
        node->setOnClick([this, name](eng::Node*, TQTouchEvent*) { clicks.push_back(name); });
        harness->scene()->addChild(node, 1);
        return node;
    }
    std::vector<std::string> clicks;
};

TEST_F(DLTouch, ACoverBlocksTouchesOnlyWhileVisible) {
    TouchNode* below = addTarget("below");
    // The last argument says whether the cover blocks touches while it is invisible; with false it
    // has to be shown first.
    TQSprite* cover = _DL::create_corver_sprite(below, -999, false);
    cover->setOnClick([this](eng::Node*, TQTouchEvent*) { clicks.push_back("cover"); });
    EXPECT_EQ(cover->getParent(), below->getParent());
    EXPECT_FALSE(cover->isVisible());

    harness->tap(kInside);
    EXPECT_EQ(clicks, std::vector<std::string>{"below"}) << "an invisible cover takes nothing";

    cover->setVisible(true);
    clicks.clear();
    harness->tap(kInside);
    harness->drag(kInside, {500, 500}, 0.2);
    // The tap accounts for the one entry. The drag adds none, neither for the cover nor for the
    // node below it.
    EXPECT_EQ(clicks, std::vector<std::string>{"cover"}) << "a visible one swallows taps and drags";
    EXPECT_FLOAT_EQ(cover->getPositionX(), 200) << "and is not moved by a drag";

    cover->setVisible(false);
    clicks.clear();
    harness->tap(kInside);
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});
}

TEST_F(DLTouch, ACoverMadeInARunningSceneTakesItsPriority) {
    // A fixed-priority node above the cover's in draw order: only a cover registered with its own, lower
    // priority is asked first.
    TouchNode* below = addTarget("fixed", -500);
    TQSprite* cover = _DL::create_corver_sprite(below, -999, false);
    cover->setOnClick([this](eng::Node*, TQTouchEvent*) { clicks.push_back("cover"); });
    cover->setVisible(true);
    // Lower numbers are asked first, so -999 comes before the fixed node's -500 whatever the draw
    // order is.
    EXPECT_EQ(cover->getTouchPriority(), -999);
    harness->tap(kInside);
    EXPECT_EQ(clicks, std::vector<std::string>{"cover"});
}

TEST_F(DLTouch, AnInvisibleTouchableCoverBlocksAtOnce) {
    TouchNode* below = addTarget("below");
    TQSprite* cover = _DL::create_corver_sprite(below, -999, true);
    harness->tap(kInside);
    // The cover has no click handler here, so an empty list means the touch was swallowed before
    // it reached the node below.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(cover->isVisible());
}

// The click count reveals the listeners: one left behind by the old parent would record the click
// twice, and a lost one not at all.
TEST_F(DLTouch, AKitNodeMovedToAnotherParentKeepsOneListener) {
    TouchNode* node = addTarget("moved");
    eng::Node* other = eng::Node::create();
    harness->scene()->addChild(other);
    GXUtil::addWJChildToAnotherParent(node, other);
    EXPECT_EQ(node->getParent(), other);
    // The new parent lies at the origin without scaling, so the unconverted position is still the
    // same place on screen and the next tap hits the node.
    EXPECT_FLOAT_EQ(node->getPositionX(), 200) << "the position is not converted";
    harness->tap(kInside);
    EXPECT_EQ(clicks, std::vector<std::string>{"moved"});
}

class DLEffects : public mivel::test::KitFixture {};

TEST_F(DLEffects, AnEmitterPlacedAtAWorldPointGoesWhenDone) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2);
    harness->scene()->addChild(parent);
    eng::ParticleSystem* emitter =
        _DL::create_emmiter_at_world_vec({600, 300}, parent, 100, MiniGameFiles::kDivergencyParticle.path());
    ASSERT_NE(emitter, nullptr);
    // Holding a reference keeps the emitter alive after it is removed from its parent, so it can
    // still be asked for its parent at the end.
    eng::RefPtr<eng::ParticleSystem> held(emitter);
    EXPECT_EQ(emitter->getParent(), parent);
    EXPECT_EQ(emitter->getLocalZOrder(), 100);
    // The world point is converted into the parent's space: (600 - 200) / 2 = 200 and (300 - 100)
    // / 2 = 100.
    EXPECT_FLOAT_EQ(emitter->getPositionX(), 200);
    EXPECT_FLOAT_EQ(emitter->getPositionY(), 100);
    harness->advance(0.1);
    EXPECT_GT(emitter->getParticleCount(), 0);
    harness->advance(3);
    EXPECT_EQ(emitter->getParent(), nullptr) << "removed once its particles are gone";
}

TEST_F(DLEffects, AFinishParticleLastsOneSecondAndAMissingFileOnlyLogs) {
    // Both files go through the same checks: even when the file is missing, a particle node is
    // added, placed and removed on time. The log is cleared on each pass, so the missing file must
    // stay last for the check after the loop.
    for (const char* file : {MiniGameFiles::kMagicParticle.path(), "particles/none.plist"}) {
        SCOPED_TRACE(file);
        eng::clearLogLines();
        GXUtil::playTinyFinishParticle(harness->scene(), file, {300, 200});
        eng::Node* particle = harness->scene()->getChildren().back();
        ASSERT_NE(dynamic_cast<eng::ParticleSystem*>(particle), nullptr);
        eng::RefPtr<eng::Node> held(particle);
        EXPECT_EQ(particle->getLocalZOrder(), 1000);
        EXPECT_FLOAT_EQ(particle->getPositionX(), 300);
        // Looking at 0.9 s and again at 1.1 s brackets the removal at one second without depending
        // on the exact frame.
        harness->advance(0.9);
        EXPECT_EQ(particle->getParent(), harness->scene());
        harness->advance(0.2);
        EXPECT_EQ(particle->getParent(), nullptr);
    }
    EXPECT_TRUE(eng::logContains("particles/none.plist"));
}

}  // namespace

// The decoration scene on its own: a decoration dropped beside the ship flies back, a full ship takes no
// more, the horn pulled or tapped asks for the ocean once its blow ends, and the heart counter's ceiling.
#include "scenes/DecorateShip.h"

#include <gtest/gtest.h>

#include "kit/TQButton.h"
#include "kit/TQScrollItem.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/render/Label.h"
#include "ship/Orn.h"
#include "tests/game/scenes/WayToSeaFixture.h"

namespace {

using mivel::test::Harness;

// The helpers rest on one another: open() brings up the scene, item() and ornaments() read it, and
// dragOut() moves a decoration with a real touch. The last three use their pointer unchecked, so a
// test has to assert that open() gave a scene first.
class DecorateShipTest : public WayToSeaFixture {
protected:
    DecorateShip* open() {
        DecorateShip* scene = launchInto<DecorateShip>(GameNumber::DecorateShip);
        stepSeconds(0.6);
        return scene;
    }
    // The list wraps each decoration, so the sprite is the content node of the list item. The cast
    // gives null when the content is no TQSprite.
    TQSprite* item(DecorateShip* scene, int index) {
        return dynamic_cast<TQSprite*>(scene->getList()->getItem(index)->getContentNode());
    }
    // The path climbs 60 units straight up before it turns to the target, so every drag begins
    // with the same vertical move wherever the target lies.
    void dragOut(eng::Node* node, eng::Vec2 to) {
        eng::Vec2 start = Harness::worldCentre(*node);
        harness->drag({start, start + eng::Vec2{0, 60}, to}, 0.6);
    }
    // Any child counts, not just real decorations, which lets a test fill the ship with empty
    // nodes.
    size_t ornaments(DecorateShip* scene) { return scene->getShip()->m_ornamentSkeleton->getChildrenCount(); }
};

TEST_F(DecorateShipTest, ADecorationDroppedBesideTheShipFliesBackToItsSlot) {
    DecorateShip* scene = open();
    ASSERT_NE(scene, nullptr);
    TQSprite* first = item(scene, 0);
    // Read before the drag, because afterwards the sprite's position is the thing being tested.
    eng::Vec2 home = first->getPosition();
    // Inside the ship's frame but above its ornament area.
    eng::Vec2 beside = Harness::worldCentre(*scene->getShip()) + eng::Vec2{0, 150};
    dragOut(first, beside);
    stepSeconds(0.5);
    EXPECT_EQ(ornaments(scene), 0u);
    EXPECT_EQ(first->getPosition(), home);
    EXPECT_EQ(first->getSpriteFileName(), "game/DecorateShip/item01s.png");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getUserObject(), nullptr) << "the follower is gone";
    EXPECT_EQ(first->getUserRef(), nullptr) << "the ghost is gone";
    EXPECT_FALSE(scene->getList()->isScrollPaused());
    // The default of -100 comes back when the key is absent, so getting it shows that no entry was
    // written.
    EXPECT_EQ(eng::UserDefaults::getInstance().getIntegerForKey("ship_1", -100), -100) << "nothing saved";
}

TEST_F(DecorateShipTest, AShipWithMoreThanEightyOrnamentsTakesNoMore) {
    DecorateShip* scene = open();
    ASSERT_NE(scene, nullptr);
    TQSkeletonAnimation* layer = scene->getShip()->m_ornamentSkeleton;
    // The bound is inclusive, so this adds kMostOrnaments + 1 nodes, one over the limit. The exact
    // count expected below also relies on the ship starting empty.
    for (int i = 0; i <= DecorateShip::kMostOrnaments; ++i)
        layer->addChild(eng::Node::create());
    dragOut(item(scene, 1), Harness::worldCentre(*scene->getShip()));
    stepSeconds(0.5);
    EXPECT_EQ(ornaments(scene), size_t(DecorateShip::kMostOrnaments + 1));
    EXPECT_EQ(item(scene, 1)->getSpriteFileName(), "game/DecorateShip/item02s.png");
}

// The horn, tapped or pulled down inside its band, asks for the ocean when its blow ends, and the back button
// is off from the moment it is let go.
TEST_F(DecorateShipTest, TheHornTappedOrPulledSendsTheShipToSea) {
    for (bool pulled : {false, true}) {
        SCOPED_TRACE(pulled ? "pulled" : "tapped");
        DecorateShip* scene = open();
        ASSERT_NE(scene, nullptr);
        TQSkeletonAnimation* horn = scene->getHorn();
        // Taken once before any touch, since the horn moves during the pull and later offsets must
        // refer to its resting place.
        eng::Vec2 at = Harness::worldCentre(*horn);
        if (pulled) {
            harness->host().touchBegan(0, at);
            harness->step();
            harness->host().touchMoved(0, at - eng::Vec2{0, 60});
            harness->step();
            EXPECT_FLOAT_EQ(horn->getPositionY(), horn->getSavedPosition().y - 60)
                << "the horn follows the pull";
            // Both offsets count from the first touch. At 60 down the horn is 60 below its saved
            // position, and at 400 down it is still there, so 60 is the lower end of the band.
            harness->host().touchMoved(0, at - eng::Vec2{0, 400});
            harness->step();
            EXPECT_FLOAT_EQ(horn->getPositionY(), horn->getSavedPosition().y - 60)
                << "but not out of its band";
            harness->host().touchEnded(0, at - eng::Vec2{0, 400});
            harness->step();
        } else {
            harness->tap(at);
        }
        EXPECT_TRUE(scene->isSailing());
        EXPECT_FALSE(scene->getBackButton()->isEnabled());
        EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None) << "not before the blow has ended";
        EXPECT_TRUE(waitFor([] { return mivel::test::requestedScene() == GameNumber::OceanScene; }, 2));
        mivel::test::settle(*harness);
        harness.reset();
    }
}

TEST_F(DecorateShipTest, TheHeartCounterShowsAtMost65535AndIgnoresNegativeCounts) {
    DecorateShip* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getHeartLabel()->getString(), "0") << "the saved count of a fresh store";
    // The order matters: -1 follows 70000, so the label must still read 65535, which tells an
    // ignored count from one cut to zero. The final 0 shows that zero itself is accepted.
    for (auto [hearts, shown] : {std::pair{12, "12"}, {70000, "65535"}, {-1, "65535"}, {0, "0"}}) {
        scene->changeHeart(hearts);
        EXPECT_EQ(scene->getHeartLabel()->getString(), shown) << hearts;
    }
}

}  // namespace

// The ship over time: items and ornaments following the rocking hull while a held item stays under the
// finger, the pet's turns, and the singleton going through scene changes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/PBase.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"
#include "ship/Orn.h"
#include "tests/game/ship/ShipFixture.h"

namespace {

using mivel::test::Harness;

// Boards items on ship singletons, lets frames run and judges movement as the difference between
// positions read before and after. Bone positions come from the layer that carries the thing
// measured, since the main and the ornament skeletons each have a bone of their own. The first two
// tests need a ship in the running scene, the pet test keeps its ship out of it, and the last one
// carries one ship through a series of scenes. What is compared must be read before the animation
// or scene change that alters it.
eng::Vec2 boneWorld(TQSkeletonAnimation* layer, const char* name) {
    const skel::Bone* bone = layer->findBone(name);
    // A missing bone reads as (0, 0), the same as a bone at the origin, so callers must name one
    // that exists.
    return bone ? eng::Vec2(bone->worldX, bone->worldY) : eng::Vec2();
}

void expectNear(eng::Vec2 actual, eng::Vec2 expected) {
    // The positions are sums and differences of floats, so they may be off by rounding; a
    // thousandth is allowed on each axis.
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

using ShipHull = ShipFixture;

TEST_F(ShipHull, RestingItemsAndOrnamentsFollowTheBoneWhileAHeldItemStaysUnderTheFinger) {
    ShipBase* ship = placeShip(6);
    TQSprite* resting = board(ship, false, 2);
    TQSprite* held = board(ship, false, 3);
    Orn* orn = Orn::create("game/DecorateShip/item02.png");
    orn->setPosition({10, 120});
    ASSERT_TRUE(ship->addOrnChild(orn));
    ship->enableAllBoneSpriteEvent(true);
    harness.step();

    // The tag is asserted next because an item that was never picked up would follow the hull like
    // the resting one, and the later check on it would mean nothing.
    eng::Vec2 finger = holdAndMove(held, {0, 60});
    ASSERT_EQ(held->getTag(), ShipMarks::kDragged);

    // All positions are read before the new animation starts. With the bone at (2, 1) beforehand,
    // say, its move to (5, 3) has to shift the resting item by exactly (3, 2).
    eng::Vec2 bone = boneWorld(ship->m_mainSkeleton, "bone");
    eng::Vec2 ornBone = boneWorld(ship->m_ornamentSkeleton, "bone");
    eng::Vec2 restingAt = resting->getPosition(), heldAt = held->getPosition(), ornAt = orn->getPosition();
    ship->playAniTong("aniMobile", true, 0);  // holds "bone" at (5, 3) for half a second
    harness.step();
    ASSERT_EQ(boneWorld(ship->m_mainSkeleton, "bone"), eng::Vec2(5, 3));
    expectNear(resting->getPosition(), restingAt + (eng::Vec2(5, 3) - bone));
    expectNear(orn->getPosition(), ornAt + (eng::Vec2(5, 3) - ornBone));
    EXPECT_EQ(held->getPosition(), heldAt) << "the finger, not the hull, places a held item";

    harness.host().touchEnded(0, finger);  // no house is near: it goes back
    harness.advance(1.0);
    // A saved position is an offset from the bone, not a place in the layer: saved at (40, 200)
    // with the bone at (5, 3), the item belongs at (45, 203).
    expectNear(held->getPosition(), held->getSavedPosition() + boneWorld(ship->m_mainSkeleton, "bone"));
}

TEST_F(ShipHull, OnlyTheShipsOwnItemsAreMovedByTheHull) {
    ShipBase* ship = placeShip(3);
    TQSprite* clinging = TQSprite::create(kItemPicture);  // placed by a mini-game every frame, not aboard
    clinging->setPosition({40, 200});
    clinging->saveCurrentPosition();
    clinging->setPosition({-70, 260});
    // Added straight to the hull layer without boardItem, so the ship has no record of it. Its
    // saved position differs from its current one on purpose: a hull pass that took it for cargo
    // would pull it from (-70, 260) to somewhere near (40, 200).
    ship->m_mainSkeleton->addChild(clinging, 1);
    harness.advance(0.5);
    EXPECT_EQ(clinging->getPosition(), eng::Vec2(-70, 260));
}

TEST_F(ShipHull, ThePetsHappyLineWaitsThreeTurnsAndComesOnlyWithAWaveOrACheer) {
    ShipBase* ship = ShipManager::instanceShip(4);  // not in a running scene: only the turns called here run
    ASSERT_NE(ship->getPetAni(), nullptr);
    // A fixed seed makes the drawn animations the same on every run.
    srand48(7);
    int turns = 0, lines = 0;
    for (int turn = 0; turn < 60; ++turn) {
        SCOPED_TRACE(turn);
        // The sounds are not cleared between turns, so a new line shows as a longer list and its
        // file is the last entry.
        size_t before = playedFiles().size();
        ship->playPetAni(3);
        ++turns;
        std::string drawn = ship->getPetAni()->getAnimationName(0);
        bool cheer = drawn == "aniWave" || drawn == "aniHappy";
        bool said = playedFiles().size() > before;
        // The turn is counted before the check, so the first two turns after a line are silent
        // even with a wave, and the third is the earliest that may speak.
        EXPECT_EQ(said, cheer && turns > 2);
        if (said) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(playedFiles().back().rfind("voice00_girl_haha", 0), 0u)
                << "the dog speaks with the girl's voice";
            ++lines;
            turns = 0;
        }
        EXPECT_EQ(ShipBase::petTurnsSinceHappyLine(), turns);
        harness.advance(3);  // the line's own limit and blockers are over
    }
    // Guards against a run in which the pet hardly ever speaks and the loop proves little; with
    // three turns to a line, 60 turns allow 20 at the most.
    EXPECT_GT(lines, 2);
}

// A node that counts how many of its kind are alive, to see a scene's tree go.
class Marker : public eng::Node {
public:
    Marker() { ++alive; }
    ~Marker() override { --alive; }
    static inline int alive = 0;
};

TEST_F(ShipHull, TheShipGoesThroughThreeScenesWithoutLeaksOrTheirSchedules) {
    eng::Director& director = eng::Director::getInstance();
    eng::Scheduler& scheduler = director.getScheduler();
    ShipBase* ship = nullptr;
    size_t shipChildren = 0;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        eng::Scene* scene = eng::Scene::create();
        auto* marker = new Marker();
        scene->addChild(marker);
        // The scene took its own reference in addChild, so giving up the one from new leaves the
        // scene as sole owner and the marker dies with it.
        marker->release();
        director.replaceScene(scene);
        harness.step(2);
        ASSERT_EQ(director.getRunningScene(), scene);

        ship = ShipManager::instanceShip(7);
        scene->addChild(ship);
        // The friend boards on the first visit only, so later visits must find the same child
        // count. It hangs under the hull layer and is not counted among the ship's direct
        // children.
        if (visit == 0) {
            ASSERT_NE(board(ship, true, 5), nullptr);
            shipChildren = ship->getChildrenCount();
        }
        // The trigger belongs to this scene and the ship outlives it, so both the trigger and the
        // callback have to be dropped when the ship leaves.
        ship->setTrigger(marker);
        ship->setCallBack([] {});
        harness.step();
        EXPECT_EQ(ship->getReferenceCount(), 2) << "the manager's reference and the scene's";
        EXPECT_EQ(ship->getChildrenCount(), shipChildren) << "one pet, three layers, nothing piled up";
        EXPECT_TRUE(scheduler.isUpdateScheduled(ship->m_mainSkeleton));
        EXPECT_TRUE(scheduler.isUpdateScheduled(ship->getPetAni()));
        EXPECT_TRUE(ship->isUpdateSlotBoxEnabled());
        EXPECT_TRUE(ship->isScheduled("playPetAni"));

        eng::Vec2 man = ship->getPetAni()->getPosition();
        eng::Vec2 rocking = boneWorld(ship->m_mainSkeleton, "bone");
        harness.advance(0.5);
        EXPECT_NE(boneWorld(ship->m_mainSkeleton, "bone"), rocking) << "the hull plays";
        EXPECT_NE(ship->getPetAni()->getPosition(), man) << "the pet rides its bone";

        // An empty scene takes over, so the ship is seen with no parent before the next visit adds
        // it again.
        director.replaceScene(eng::Scene::create());
        harness.step(2);
        EXPECT_EQ(Marker::alive, 0) << "the old scene is gone";
        EXPECT_EQ(ship->getParent(), nullptr);
        EXPECT_EQ(ship->getReferenceCount(), 1) << "only the manager holds the ship";
        EXPECT_EQ(ship->getTrigger(), nullptr);
        EXPECT_FALSE(ship->m_callBack);
        EXPECT_FALSE(ship->isUpdateSlotBoxEnabled());
        EXPECT_FALSE(ship->isScheduled("playPetAni"));
        EXPECT_FALSE(scheduler.isUpdateScheduled(ship->m_mainSkeleton));
        EXPECT_EQ(ship->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(ship->m_boneSprites.size(), 1u) << "the friend stayed aboard through every scene";
    EXPECT_TRUE(ship->isHaveMan());
}

}  // namespace

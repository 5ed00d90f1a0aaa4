// What the tests of the two boarding games share: dragging the game's item, the ship it is dragged onto, the
// horn, and the sounds both games make.
#pragma once

#include "app/GameManager.h"
#include "kit/TQButton.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/BoardingGame.h"
#include "minigames/common/_horn.h"
#include "ship/ShipBase.h"
#include "ship/ShipHorn.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace mivel::test {

class BoardingFixture : public MiniGameFixture {
protected:
    static constexpr double kHornAnimation = 1.0;  // "aniClick" of the sample horn
    inline static const TQSoundKey kHornSound{"P001:sfx_03"};
    inline static const TQSoundKey kShipFullVoice{"Common:voice12_girl"};

    // Drags the game's item by the finger from its centre to `to` over a quarter second.
    void dragItemTo(BoardingGame* scene, eng::Vec2 to) {
        harness->drag(Harness::worldCentre(*scene->getItem()), to, 0.25);
    }
    static eng::Vec2 shipCentre(BoardingGame* scene) { return Harness::worldCentre(*scene->getShip()); }
    static bool rides(BoardingGame* scene, eng::Node* item) {
        return item->getParent() == scene->getShip()->m_mainSkeleton;
    }
    void tapHorn(BoardingGame* scene) { harness->tap(scene->getHorn()->getPosition()); }
    // After boarding: the hint hand points at the horn; tapped, the horn blows, holds the back button off,
    // and leads to the ocean half a second after its animation, with no heart.
    void expectTheHornLeadsToTheOcean(BoardingGame* scene, TQSprite* hand) {
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->isVisible()) << "the hand now points at the horn";
        EXPECT_EQ(hand->getPosition(), scene->getHorn()->getPosition() + eng::Vec2(20, -100));
        tapHorn(scene);
        EXPECT_FALSE(scene->getHorn()->isEnabled());
        EXPECT_FALSE(scene->getBackButton()->isEnabled());
        EXPECT_EQ(scene->getHorn()->getAnimationName(1), ShipHorn::kClick.name());
        EXPECT_EQ(timesPlayed(kHornSound), 1);
        stepSeconds(kHornAnimation + _horn::kOceanDelay - 0.1);
        EXPECT_EQ(requestedScene(), GameNumber::None) << "the ocean waits for the horn and half a second";
        stepSeconds(0.2);
        EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
        EXPECT_FALSE(GameManager::getInstance()->m_heartPending) << "boarding earns no heart";
    }
    // Taps the horn and waits for its animation and the half second after it.
    void blowHornAndWait(BoardingGame* scene) {
        tapHorn(scene);
        stepSeconds(kHornAnimation + _horn::kOceanDelay + 0.1);
    }
};

}  // namespace mivel::test

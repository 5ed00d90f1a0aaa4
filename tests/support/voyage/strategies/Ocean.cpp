// The sea: hold the ship to sail, look at the encounter coming, and either tap it (when its game is still to
// be won or lost, or has not been tried), hand the cargo it wants to a house, or sail past it. Once a friend
// has been delivered, the heart counter is tapped once (it leads to the decoration and back).
#include <cmath>
#include <string>

#include "app/PBase.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSprite.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/scene/Director.h"
#include "scenes/OceanCycle.h"
#include "scenes/OceanScene.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

constexpr double kLongestVisit = 600;
constexpr double kHoldThrottle = 0.51;  // the sea takes a new hold half a second after the last one
constexpr double kMapEffect = 8.5;
constexpr double kShipToGame = 3;  // the ship sails to a tapped encounter before its game opens

// The encounter on the sea: the visible trigger nearest the ship, if any is on screen.
TQSprite* encounterInSight() {
    float width = eng::Director::getInstance().getWinSize().width;
    for (const TQLayoutNode<TQSprite>& handle : OceanScene::kTriggers) {
        TQSprite* trigger = find(handle);
        if (!trigger || !trigger->isVisible() || !trigger->getParent()) continue;
        eng::Vec2 at = Harness::worldCentre(*trigger);
        if (at.x > -100 && at.x < width + 100) return trigger;
    }
    return nullptr;
}

bool onScreenToTap(const TQSprite& trigger) {
    float width = eng::Director::getInstance().getWinSize().width;
    eng::Vec2 at = Harness::worldCentre(trigger);
    return trigger.isEnabled() && at.x > 200 && at.x < width - 200 && at.y > 100;
}

// The first item aboard with the user tag (a friend or goods), or null.
eng::Node* cargo(const ShipBase& ship, int kind) {
    for (const eng::RefPtr<eng::Node>& item : ship.m_boneSprites) {
        auto* sprite = dynamic_cast<TQSprite*>(item.get());
        if (sprite && int(sprite->getUserTag()) == kind) return sprite;
    }
    return nullptr;
}

class Sailor {
public:
    Sailor(VoyagePlayer& player, OceanScene& ocean) : player_(player), ocean_(ocean) {}

    Outcome visit() {
        if (!waitForTouches(10)) {
            player_.note("the sea takes no touches");
            return Outcome::Stuck;
        }
        double end = player_.seconds() + kLongestVisit;
        while (player_.seconds() < end) {
            if (player_.changing()) return Outcome::Passed;
            if (player_.progress().deliveries > 0 && player_.progress().heartTaps == 0) return tapHearts();
            TQSprite* trigger = encounterInSight();
            if (trigger && player_.progress().encountersMet.insert(trigger->getTag()).second)
                player_.note("first met: encounter " + std::to_string(trigger->getTag()));
            if (trigger != lastSeen_) {
                lastSeen_ = trigger;
                missedTaps_ = 0;
                if (trigger) player_.note("in sight: encounter " + std::to_string(trigger->getTag()));
            }
            if (trigger && missedTaps_ < 3 && wantsToTap(*trigger) && onScreenToTap(*trigger)) {
                if (tapEncounter(*trigger)) return Outcome::Passed;
                continue;
            }
            if (trigger && deliverable(*trigger) && handShown()) {
                if (!deliver(*trigger)) return Outcome::Stuck;
                continue;
            }
            sail();
        }
        player_.note("the visit went on too long");
        return Outcome::Stuck;
    }

private:
    bool waitForTouches(double seconds) {
        return player_.waitFor([&] { return player_.changing() || ocean_.getSceneJson()->isEnabled(); },
                               seconds);
    }
    eng::Vec2 shipCentre() const { return Harness::worldCentre(*ocean_.getShip()); }

    // One frame with the finger on the ship; the first frame of a hold waits out the throttle. A hold the sea
    // does not answer (it was busy) is let go and tried again, as a child would.
    void sail() {
        if (!holding_) {
            player_.wait(kHoldThrottle);
            player_.press(shipCentre());
            holding_ = true;
            heldSince_ = player_.seconds();
            seaAtPress_ = seaRotation();
            return;
        }
        player_.step();
        if (player_.seconds() - heldSince_ > 1 && seaRotation() == seaAtPress_) letGo();
    }
    float seaRotation() const { return ocean_.getView(0) ? ocean_.getView(0)->getRotation() : 0; }
    void letGo() {
        if (!holding_) return;
        player_.lift(shipCentre());
        holding_ = false;
    }

    bool wantsToTap(const TQSprite& trigger) const {
        int tag = trigger.getTag();
        const VoyageProgress& progress = player_.progress();
        if (tag == OceanCycle::kMap) return !mapOpened_;
        GameNumber game = OceanScene::gameOfTrigger(tag);
        // Houses and the events that start by themselves are not tapped.
        if (game == GameNumber::None || !trigger.isClickAble()) return false;
        bool nothingAboard = ocean_.getShip()->m_boneSprites.empty();
        const SceneStrategy* strategy = strategyFor(game);
        // A game nobody has built yet is tried once, with nothing aboard that the way back could lose.
        // A game with a scene the player has not learnt is sailed past.
        if (!strategy) return !PLoader::getLoader(game) && !progress.fellBack.count(game) && nothingAboard;
        // A friend aboard would keep the untried games waiting; after a first delivery, those come first.
        if (game == GameNumber::P001)
            return !cargo(*ocean_.getShip(), ShipMarks::kFriend) && (progress.deliveries == 0 || allTried());
        // Goods are loaded until some reach their house (pirates may take them on the way).
        if (game == GameNumber::P002)
            return !cargo(*ocean_.getShip(), ShipMarks::kGoods) && progress.goodsDeliveries == 0;
        bool toWin = !progress.won.count(game);
        bool toLose = strategy->canBeLost && !progress.lost.count(game);
        return toWin || toLose;
    }

    // Whether every game met at sea that has no scene yet was tried.
    bool allTried() const {
        for (int tag : player_.progress().encountersMet) {
            GameNumber game = OceanScene::gameOfTrigger(tag);
            if (game != GameNumber::None && !strategyFor(game) && !player_.progress().fellBack.count(game) &&
                !player_.progress().leftUnplayed.count(game))
                return false;
        }
        return true;
    }

    // A tapped game takes the ship to it and leaves: true once the scene changes. A tap the sea did not take
    // (a creature swam in front) is tried again, up to three times for one pass of the encounter.
    bool tapEncounter(TQSprite& trigger) {
        letGo();
        player_.note("tap: encounter " + std::to_string(trigger.getTag()));
        ++missedTaps_;
        player_.tap(trigger);
        if (trigger.getTag() == OceanCycle::kMap) {
            mapOpened_ = true;
            player_.wait(kMapEffect);
            waitForTouches(5);
            return player_.changing();
        }
        return player_.waitFor([&] { return player_.changing(); }, kShipToGame);
    }

    bool deliverable(const TQSprite& trigger) const {
        int tag = trigger.getTag();
        if (tag == ShipMarks::kFriendHouse) return cargo(*ocean_.getShip(), ShipMarks::kFriend) != nullptr;
        if (tag == ShipMarks::kGoodsHouse) return cargo(*ocean_.getShip(), ShipMarks::kGoods) != nullptr;
        return false;
    }
    bool handShown() const { return ocean_.getHandSprite() && ocean_.getHandSprite()->isVisible(); }

    // The hand points from the ship to the house: once it is done, the item goes to the house by the finger.
    bool deliver(TQSprite& house) {
        letGo();
        if (!player_.waitFor([&] { return ocean_.getSceneJson()->isEnabled(); }, 3)) return false;
        int kind = house.getTag() == ShipMarks::kFriendHouse ? ShipMarks::kFriend : ShipMarks::kGoods;
        eng::RefPtr<eng::Node> item(cargo(*ocean_.getShip(), kind));
        player_.drag(Harness::worldCentre(*item), Harness::worldCentre(house), 0.3);
        player_.wait(0.6);
        if (item->getParent() != &house) {
            player_.note("the item did not reach the house");
            return false;
        }
        player_.note("delivered to house " + std::to_string(house.getTag()));
        ++player_.progress().deliveries;
        if (kind == ShipMarks::kGoods) ++player_.progress().goodsDeliveries;
        ++player_.progress().expectedHearts;
        // The heart flies into the counter, which then shows one more.
        eng::Label* counter = ocean_.getHeartNumber();
        std::string shown = counter ? counter->getString() : "";
        return player_.waitFor([&] { return !counter || counter->getString() != shown; }, 8) &&
               waitForTouches(3);
    }

    Outcome tapHearts() {
        letGo();
        player_.wait(kHoldThrottle);
        TQSprite* counter = find(OceanScene::kHeartNode);
        if (!counter) return Outcome::Stuck;
        ++player_.progress().heartTaps;
        player_.note("tap: the heart counter");
        player_.tap(*counter);
        return Outcome::Passed;
    }

    VoyagePlayer& player_;
    OceanScene& ocean_;
    bool holding_ = false;
    double heldSince_ = 0;
    float seaAtPress_ = 0;
    bool mapOpened_ = false;
    TQSprite* lastSeen_ = nullptr;
    int missedTaps_ = 0;
};

}  // namespace

Outcome playOcean(VoyagePlayer& player, Aim) {
    OceanScene* ocean = runningLayer<OceanScene>();
    if (!ocean || !ocean->getShip() || !ocean->getSceneJson()) return Outcome::Stuck;
    Sailor sailor(player, *ocean);
    return sailor.visit();
}

}  // namespace mivel::test

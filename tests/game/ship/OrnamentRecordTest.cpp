// Ornaments on the ship and their saved record: the keys written, putting down and throwing away with real
// touches, the record read back after a restart of the game, and damaged records read as nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "platform/engine/data/UserDefaults.h"
#include "ship/Orn.h"
#include "tests/game/ship/ShipFixture.h"

namespace {

using mivel::test::Harness;

// The picture put() uses by default; the record tests compare the saved file name with it.
constexpr const char* kPicture = "game/DecorateShip/item03.png";
// Inside the "box" trapezoid of ship 3's ornament layer, in that layer's space.
const eng::Vec2 kOnDeck[] = {{-60, 90}, {0, 120}, {70, 60}};

// Asks for the instance on each call, so no test keeps a reference across restartStore().
eng::UserDefaults& store() {
    return eng::UserDefaults::getInstance();
}

// Puts ornaments on a ship, looks up those on its layer by identifier, and restarts the game so
// that what comes back can only have come from the saved record.
class Ornaments : public ShipFixture {
protected:
    ShipBase* ship3() { return placeShip(3); }

    // The position is set before the ornament is added, because adding it writes the record. An
    // ornament the ship refuses is reported as a failure here, so tests of refusals call
    // addOrnChild themselves.
    Orn* put(ShipBase* ship, eng::Vec2 at, const char* picture = kPicture) {
        Orn* orn = Orn::create(picture);
        orn->setPosition(at);
        EXPECT_TRUE(ship->addOrnChild(orn));
        harness.step();
        return orn;
    }

    // Ornaments on the layer, by identifier.
    static std::map<int, Orn*> aboard(ShipBase* ship) {
        // The map is sorted by identifier, so begin() is the lowest and rbegin() the highest. Two
        // ornaments with the same identifier would fall together and make the size come out short.
        std::map<int, Orn*> out;
        for (eng::Node* child : ship->m_ornamentSkeleton->getChildren())
            if (auto* orn = dynamic_cast<Orn*>(child)) out[orn->getTag()] = orn;
        return out;
    }

    // The game started again: the store read from disk, the ships built anew.
    ShipBase* restart(int tag) {
        // The old ships go first, then the store is read again, and the loading flag is raised
        // before the ship is placed, since placing it is what brings the ornaments back. Pointers
        // to ships and ornaments from before the call must not be used afterwards.
        ShipBase::resetForTests();
        harness.restartStore();
        GameManager::getInstance()->m_loadSavedOrnaments = true;
        return placeShip(tag);
    }

    void dragOrnament(Orn* orn, eng::Vec2 toWorld) { harness.drag(Harness::worldCentre(*orn), toWorld, 0.3); }
};

TEST_F(Ornaments, TheFirstOrnamentOfAShipWritesItsSixKeys) {
    ShipBase* ship = ship3();
    // Read before the ornament is put down, as the pose at that moment is what the record has to
    // hold.
    eng::Vec2 bone(ship->m_ornamentSkeleton->findBone("bone")->worldX,
                   ship->m_ornamentSkeleton->findBone("bone")->worldY);
    Orn* orn = put(ship, kOnDeck[0]);
    EXPECT_EQ(orn->getTag(), 0);
    EXPECT_EQ(orn->m_boneOffset, bone);
    // The counter holds the highest identifier given out and not the number of ornaments, so it is
    // 0 with one aboard. The fallback -5 is a value the game does not write here, so a missing key
    // cannot pass for a 0 or for the -1 of a thrown-away ornament.
    EXPECT_EQ(store().getIntegerForKey("ship_3", -5), 0);
    // Keys are made of ID_, the identifier and the ship's name, and this one holds the identifier
    // itself, which lets a load check that the record is its own.
    EXPECT_EQ(store().getIntegerForKey("ID_0ship_3", -5), 0);
    EXPECT_EQ(store().getStringForKey("ID_0ship_3fileName"), kPicture);
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointX", -5), kOnDeck[0].x);
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointY", -5), kOnDeck[0].y);
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointX_boneOffset", -5), bone.x);
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointY_boneOffset", -5), bone.y);
    EXPECT_EQ(orn->getUserTag(), ShipMarks::kResting);
}

TEST_F(Ornaments, ThrownAwayOrnamentsStayGoneAfterARestartAndTheOthersComeBack) {
    ShipBase* ship = ship3();
    // Identifiers follow the order of putting down, so ornament n lies at kOnDeck[n]; the
    // comparison after the restart depends on this.
    for (eng::Vec2 at : kOnDeck)
        put(ship, at);
    Orn* second = aboard(ship).at(1);
    dragOrnament(second, {1300, 740});  // far off the ship
    EXPECT_FALSE(second->isEnabled() || second->isMoveAble()) << "not to be caught while it fades";
    // `second` is not touched after this, as the ornament has left the layer once the fade is
    // over.
    harness.advance(0.5);  // the 0.3 s fade
    EXPECT_EQ(aboard(ship).count(1), 0u);
    // Throwing away ornament 1 leaves the counter at 2. If it went down, the load would stop
    // before ornament 2 and the next new ornament would take an identifier still in use.
    EXPECT_EQ(store().getIntegerForKey("ship_3", -5), 2);
    // An identifier of -1 marks the record as thrown away, and loading passes over it.
    EXPECT_EQ(store().getIntegerForKey("ID_1ship_3", -5), -1);
    EXPECT_EQ(store().getStringForKey("ID_1ship_3fileName", "x"), "");

    ship = restart(3);
    std::map<int, Orn*> loaded = aboard(ship);
    ASSERT_EQ(loaded.size(), 2u);
    for (int id : {0, 2}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(loaded.count(id), 1u);
        EXPECT_EQ(loaded[id]->getSavedPosition(), kOnDeck[id]);
        EXPECT_EQ(loaded[id]->getSpriteFileName(), kPicture);
        EXPECT_FALSE(loaded[id]->isMoveAble()) << "fixed outside the decoration scene";
    }
    ShipManager::instanceShip(3);
    EXPECT_EQ(aboard(ship).size(), 2u) << "a second load in the same run adds nothing";
    // The same ship prepared for decorating: the ornaments already aboard are unlocked, not loaded
    // again.
    ShipManager::instanceShipWithEnvet(3);
    EXPECT_TRUE(loaded[0]->isEnabled() && loaded[0]->isMoveAble()) << "the decoration scene may move them";
    put(ship, {20, 100});
    // The counter was read back as 2, so the new ornament gets 3 although 1 is free.
    EXPECT_EQ(aboard(ship).rbegin()->first, 3) << "identifiers are never reused";
}

// An ornament's place depends on the pose of the bone it hangs on, so the offset of that bone is
// saved along with the point. The test drops the ornament in a pose other than the one it was put
// down in and compares after a restart in that same pose.
TEST_F(Ornaments, AMovedOrnamentComesBackWhereItWasLeft) {
    ShipBase* ship = ship3();
    Orn* orn = put(ship, kOnDeck[1]);
    ship->playAniTong("aniMobile", true, 0);  // the bone now rests at (5, 3)
    harness.step();
    // The target is turned into world space only after the step has applied the new pose.
    eng::Vec2 target = ship->m_ornamentSkeleton->convertToWorldSpace({40, 110});
    dragOrnament(orn, target);
    harness.step();
    eng::Vec2 left = orn->getPosition();
    EXPECT_EQ(orn->m_boneOffset, eng::Vec2(5, 3));
    // The drop writes the offset again; the one saved by put() belonged to the earlier pose.
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointX_boneOffset", -5), 5) << "the offset of the new pose";
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointY_boneOffset", -5), 3);

    ship = restart(3);
    // Both positions have to be read in the same pose, otherwise the bone's own movement would
    // show up as a difference.
    ship->playAniTong("aniMobile", true, 0);
    harness.step();
    ASSERT_EQ(aboard(ship).size(), 1u);
    Orn* back = aboard(ship).at(0);
    EXPECT_NEAR(back->getPosition().x, left.x, 1e-3);
    EXPECT_NEAR(back->getPosition().y, left.y, 1e-3);
}

// The check takes world points, so each point is chosen in the layer's space and converted. The
// second lies within the outer bounds of the shape but beyond its slanted side, which a test
// against a plain rectangle would let through.
TEST_F(Ornaments, OnlyThePolygonOfTheBoxSlotCounts) {
    ShipBase* ship = ship3();
    TQSkeletonAnimation* layer = ship->m_ornamentSkeleton;
    EXPECT_TRUE(ship->ornInShipSK(layer->convertToWorldSpace({0, 80})));
    EXPECT_FALSE(ship->ornInShipSK(layer->convertToWorldSpace({-170, 25})))
        << "inside the box, off the slope";
    EXPECT_FALSE(ship->ornInShipSK(layer->convertToWorldSpace({0, 300})));
}

TEST_F(Ornaments, EachShipKeepsItsOwnRecord) {
    ShipBase* three = ship3();
    put(three, kOnDeck[0]);
    // Remembered before ship 2 is decorated, to show that its ornaments, which start at identifier
    // 0 as well, do not write over this key.
    float x = store().getFloatForKey("ID_0ship_3pointX");
    three->removeFromParentAndCleanup(false);
    ShipBase* two = placeShip(2);
    put(two, kOnDeck[2]);
    put(two, kOnDeck[1]);
    // Two ornaments, so the highest identifier is 1.
    EXPECT_EQ(store().getIntegerForKey("ship_2", -5), 1);
    EXPECT_EQ(store().getIntegerForKey("ship_3", -5), 0);
    EXPECT_EQ(store().getFloatForKey("ID_0ship_3pointX"), x);
    EXPECT_EQ(store().getStringForKey("ID_1ship_2fileName"), kPicture);
}

// An ornament is accepted while no more than 80 are aboard: with 80 there the next one goes on,
// with 81 it is refused.
TEST_F(Ornaments, TheEightyFirstIsTheLast) {
    ShipBase* ship = ship3();
    // Added straight to the layer, past addOrnChild, so these 80 count towards the limit but get
    // no identifier and no record.
    for (int i = 0; i < 80; ++i)
        ship->m_ornamentSkeleton->addChild(Orn::create(kPicture));  // as if loaded
    ASSERT_TRUE(ship->addOrnChild(Orn::create(kPicture))) << "the 81st";
    Orn* refused = Orn::create(kPicture);
    refused->setPosition({0, 100});
    EXPECT_FALSE(ship->addOrnChild(refused));
    // A refused ornament is left without a parent, and the ship keeps no hold on it.
    EXPECT_EQ(refused->getParent(), nullptr);
    EXPECT_EQ(store().getIntegerForKey("ship_3"), 0) << "only the 81st was saved";
    EXPECT_FALSE(ship->addOrnChild(nullptr)) << "a picture that did not load";
}

TEST_F(Ornaments, RecordsThatCannotBeShownAreSkipped) {
    struct Row {
        const char* name;
        std::function<void()> write;
        const char* logLine;  // null when skipping is silent
    };
    // `id` chooses the keys and `storedId` is the value written under them, so a row can make a
    // record that was thrown away (-1) or claims another identifier (7).
    auto record = [](int id, const char* file, float x, float y, int storedId) {
        std::string key = ShipBase::ornKey(id, "ship_3");
        store().setIntegerForKey(key, storedId);
        store().setStringForKey(key + "fileName", file);
        store().setFloatForKey(key + "pointX", x);
        store().setFloatForKey(key + "pointY", y);
    };
    // Most rows set the counter to 0 so that exactly record 0 is looked for. The last rows each
    // damage one thing: a counter of 2000000000 has to be refused as a whole and not walked
    // through, while a counter of 1 without records is reported for the missing identifier.
    const Row rows[] = {
        {"at (0, 0)", [&] { store().setIntegerForKey("ship_3", 0), record(0, kPicture, 0, 0, 0); }, nullptr},
        {"no file", [&] { store().setIntegerForKey("ship_3", 0), record(0, "", 10, 10, 0); }, nullptr},
        {"thrown away", [&] { store().setIntegerForKey("ship_3", 0), record(0, kPicture, 10, 10, -1); },
         nullptr},
        {"a picture that is gone",
         [&] { store().setIntegerForKey("ship_3", 0), record(0, "game/DecorateShip/gone.png", 10, 10, 0); },
         "no ornament picture game/DecorateShip/gone.png"},
        {"a counter that is text", [&] { store().setStringForKey("ship_3", "two"); },
         "ship_3 is damaged; no ornaments are read"},
        {"a counter out of reach", [&] { store().setIntegerForKey("ship_3", 2000000000); },
         "ship_3 is damaged; no ornaments are read"},
        {"a record cut short", [&] { store().setIntegerForKey("ship_3", 1); },
         "ID_0ship_3 is missing; skipped"},
        {"an identifier that is not its own",
         [&] { store().setIntegerForKey("ship_3", 0), record(0, kPicture, 10, 10, 7); },
         "ID_0ship_3 is damaged"},
        {"a position that is not a number",
         [&] { store().setIntegerForKey("ship_3", 0), record(0, kPicture, NAN, 10, 0); },
         "ID_0ship_3 is damaged"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.write();
        ShipBase* ship = restart(3);
        EXPECT_TRUE(aboard(ship).empty());
        if (row.logLine) {
            EXPECT_TRUE(harness.logged(row.logLine, "TQUtils"));
        }
        harness.step();  // the game goes on
        // The store file and its backup are both deleted before the store is read again. Otherwise
        // the next row would start with the keys of this one.
        std::remove((harness.writablePath() + "/" + eng::UserDefaults::kFileName).c_str());
        std::remove((harness.writablePath() + "/" + eng::UserDefaults::kFileName + ".bak").c_str());
        harness.restartStore();
    }
}

TEST_F(Ornaments, ADamagedStoreLoadsNoOrnaments) {
    put(ship3(), kOnDeck[0]);
    for (const char* suffix : {"", ".bak"}) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the restart. The backup is overwritten too, leaving no good copy to load
        // from.
        std::ofstream(harness.writablePath() + "/" + eng::UserDefaults::kFileName + suffix, std::ios::trunc)
            << "\x01\x02 not a store";
    }
    ShipBase* ship = restart(3);
    EXPECT_TRUE(aboard(ship).empty());
    put(ship, kOnDeck[1]);
    // The ornament put down before the damage had identifier 0 as well; with its record lost,
    // counting begins anew.
    EXPECT_EQ(aboard(ship).begin()->first, 0) << "a fresh record starts again";
}

}  // namespace

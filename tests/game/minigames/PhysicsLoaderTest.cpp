// The physics shape loader on body files written per test and on the sample pack's: fixtures as the file
// gives them, the ratio, filters kept per record, replacing and forgetting bodies, names never loaded, and
// malformed files and entries refused with a log line and no fixture.
#include "minigames/common/PhysicsLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "minigames/common/MiniGameFiles.h"
#include "platform/engine/base/Log.h"
#include "tests/game/minigames/PhysicsFixtures.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::bodyFile;
using mivel::test::circle;
using mivel::test::fixtureEntry;
using mivel::test::kSquare;
using mivel::test::polygons;

// Feeds property-list text through the physics shape loader and looks at the fixtures that come
// out on Box2D bodies. A test builds the text, load() writes it to a file and hands that to the
// loader, and a body then receives the fixtures by name. The loader is one shared instance that
// keeps the loaded bodies, their filters and the last ratio between calls, so the order of loads
// within a test matters. Refusals are checked by their log lines, which is why the log is cleared
// before each test and again wherever an older line could match.
class PhysicsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clearLogLines();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        body = world.CreateBody(&def);
    }

    // Numbers the files body0.plist, body1.plist and so on, so a second load in a test never
    // overwrites the first file. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::string write(const std::string& text) {
        std::string path = harness.writablePath() + "body" + std::to_string(files++) + ".plist";
        std::ofstream(path) << text;
        return path;
    }
    // Gives the loader's own answer: false for a file that is unusable as a whole, but true when
    // only single entries or bodies in it were refused.
    bool load(const std::string& text) { return loader->addShapesWithFile(write(text)); }
    // The body's fixtures in the order the file gave them (the library lists the newest first).
    static std::vector<b2Fixture*> fixturesOf(b2Body* b) {
        std::vector<b2Fixture*> list;
        // Inserting at the front turns the library's walk 3, 2, 1 back into 1, 2, 3, so index 0 is
        // the file's first fixture.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            list.insert(list.begin(), f);
        return list;
    }
    // The default definition makes a static body, which is enough here because these tests never
    // step the world. The world owns the body.
    b2Body* newBody() {
        b2BodyDef def;
        return world.CreateBody(&def);
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // loader is fetched and outlives the world.
    mivel::test::Harness harness;
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    b2World world{b2Vec2(0, 0)};
    b2Body* body = nullptr;
    int files = 0;
};

TEST_F(PhysicsLoaderTest, AnEntryOfThreePolygonsGivesThreeFixturesThatShareItsProperties) {
    ASSERT_TRUE(
        load(bodyFile("maze", {fixtureEntry("POLYGON",
                                            polygons({kSquare,
                                                      {"{0,0}", "{32,0}", "{0,32}"},
                                                      {"{64,0}", "{96,0}", "{96,32}", "{80,48}", "{64,32}"}}),
                                            {{"friction", "<real>0.7</real>"},
                                             {"density", "<real>3</real>"},
                                             {"filter_categoryBits", "<integer>8</integer>"},
                                             {"filter_groupIndex", "<integer>-2</integer>"}})})));
    // This call uses the filter kept with the loaded record, while addFixturesToBody is handed
    // category, mask and group by its caller.
    loader->addFixturesToBodyWithFilter(body, "maze");
    std::vector<b2Fixture*> fixtures = fixturesOf(body);
    ASSERT_EQ(fixtures.size(), 3u);
    std::vector<int> vertexCounts;
    for (b2Fixture* f : fixtures) {
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.7f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 3);
        EXPECT_EQ(f->GetFilterData().categoryBits, 8);
        // The mask was not overridden, so this is fixtureEntry's default of 65535.
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, -2);
        EXPECT_FALSE(f->IsSensor());
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        vertexCounts.push_back(static_cast<b2PolygonShape*>(f->GetShape())->m_count);
    }
    // The counts follow the order of the polygons in the file. Five points are within the
    // library's limit of eight for a polygon.
    EXPECT_EQ(vertexCounts, (std::vector<int>{4, 3, 5}));
    // The ratio and the anchor point come from the defaults of bodyFile, 32 and {0.5,0.25}.
    EXPECT_FLOAT_EQ(loader->getPtmRatio(), 32);
    EXPECT_FLOAT_EQ(loader->getAnchorPointForShape("maze").x, 0.5f);
    EXPECT_FLOAT_EQ(loader->getAnchorPointForShape("maze").y, 0.25f);
}

TEST_F(PhysicsLoaderTest, LengthsAreDividedByTheRatio) {
    ASSERT_TRUE(load(bodyFile("ball", {fixtureEntry("CIRCLE", circle("64", "{32,0}"))})));
    loader->addFixturesToBody(body, "ball", 1, 0xFFFF, 0);
    std::vector<b2Fixture*> fixtures = fixturesOf(body);
    ASSERT_EQ(fixtures.size(), 1u);
    ASSERT_EQ(fixtures[0]->GetType(), b2Shape::e_circle);
    auto* shape = static_cast<b2CircleShape*>(fixtures[0]->GetShape());
    // At 32 to the metre the radius 64 becomes 2 and the centre {32,0} becomes (1, 0).
    EXPECT_FLOAT_EQ(shape->m_radius, 2);
    EXPECT_FLOAT_EQ(shape->m_p.x, 1);
    EXPECT_FLOAT_EQ(shape->m_p.y, 0);

    // This ratio is written as an integer where the default is a real; both forms must be read.
    ASSERT_TRUE(
        load(bodyFile("box", {fixtureEntry("POLYGON", polygons({kSquare}))}, "<integer>16</integer>")));
    EXPECT_FLOAT_EQ(loader->getPtmRatio(), 16) << "the last file's ratio";
    b2Body* other = newBody();
    loader->addFixturesToBodyWithFilter(other, "box");
    auto* square = static_cast<b2PolygonShape*>(fixturesOf(other).at(0)->GetShape());
    // Each corner of kSquare has an x of 16 or -16, so at ratio 16 the absolute value is 1
    // whichever corner the library puts first. With the earlier ratio of 32 it would be 0.5.
    EXPECT_FLOAT_EQ(std::fabs(square->m_vertices[0].x), 1);
}

TEST_F(PhysicsLoaderTest, AFilterGivenOnceIsKeptForLaterBodies) {
    ASSERT_TRUE(load(bodyFile("plug", {fixtureEntry("POLYGON", polygons({kSquare}))})));
    // The file's mask is 65535. The 4 given here is stored in the record as well as put on this
    // body, so the later body gets 4 although its call names no filter.
    loader->addFixturesToBody(body, "plug", 1, 4, 0);
    b2Body* later = newBody();
    loader->addFixturesToBodyWithFilter(later, "plug");
    for (b2Body* b : {body, later}) {
        b2Filter filter = fixturesOf(b).at(0)->GetFilterData();
        EXPECT_EQ(filter.categoryBits, 1);
        EXPECT_EQ(filter.maskBits, 4);
    }
}

TEST_F(PhysicsLoaderTest, ANameNeverLoadedIsLoggedAndGivesNothing) {
    // Another body is loaded first, so the lookup fails on the name and not because the loader is
    // empty.
    ASSERT_TRUE(load(bodyFile("maze", {fixtureEntry("POLYGON", polygons({kSquare}))})));
    EXPECT_EQ(loader->getAnchorPointForShape("plug"), eng::Vec2(0, 0));
    loader->addFixturesToBody(body, "plug", 1, 4, 0);
    loader->addFixturesToBodyWithFilter(body, "plug");
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_TRUE(eng::logContains("no body 'plug' was loaded; anchor point (0, 0)", "TQUtils"));
    EXPECT_TRUE(eng::logContains("no body 'plug' was loaded; no fixtures added", "TQUtils"));
}

TEST_F(PhysicsLoaderTest, ABodyLoadedAgainIsReplacedAndResetForgetsAll) {
    ASSERT_TRUE(load(bodyFile("maze", {fixtureEntry("POLYGON", polygons({kSquare, kSquare}))})));
    b2Body* first = newBody();
    loader->addFixturesToBodyWithFilter(first, "maze");
    // Same name, but one circle instead of two squares and another anchor point, so the counts 1
    // and 2 and the anchor's y tell the new record from the old.
    ASSERT_TRUE(load(bodyFile("maze", {fixtureEntry("CIRCLE", circle("8", "{0,0}"))}, "<real>32</real>",
                              "<string>{0,1}</string>")));
    loader->addFixturesToBodyWithFilter(body, "maze");
    EXPECT_EQ(fixturesOf(body).size(), 1u);
    EXPECT_EQ(fixturesOf(first).size(), 2u) << "fixtures already made stay";
    EXPECT_FLOAT_EQ(loader->getAnchorPointForShape("maze").y, 1);

    loader->reset();
    // Cleared after the reset, so the line found below can only come from the lookup that follows
    // it.
    eng::clearLogLines();
    EXPECT_EQ(loader->getAnchorPointForShape("maze"), eng::Vec2(0, 0));
    EXPECT_TRUE(eng::logContains("no body 'maze'"));
}

TEST_F(PhysicsLoaderTest, MalformedEntriesAreRefusedWithALogLineAndNoFixture) {
    const std::string good = fixtureEntry("POLYGON", polygons({kSquare}));
    struct Case {
        const char* name;
        std::string entry;
        const char* logged;
    };
    // An empty override drops its key. The near misses matter most: the star turns the same way at
    // all five corners, so checking turns alone would accept it; {16,16} dents its outline; points
    // 0.01 apart are about 0.0003 m at ratio 32, well under the library's 0.005 slop; nine points
    // are one over its limit of eight; and 65536 is one more than a 16-bit mask holds.
    const Case cases[] = {
        {"no density", fixtureEntry("POLYGON", polygons({kSquare}), {{"density", ""}}), "no \"density\""},
        {"no type", fixtureEntry("POLYGON", polygons({kSquare}), {{"fixture_type", ""}}),
         "no \"fixture_type\""},
        {"no polygons", fixtureEntry("POLYGON", ""), "a POLYGON without \"polygons\""},
        {"no circle", fixtureEntry("CIRCLE", ""), "a CIRCLE without \"circle\""},
        {"two points", fixtureEntry("POLYGON", polygons({{"{0,0}", "{32,0}"}})), "a polygon of 2 points"},
        {"nine points",
         fixtureEntry("POLYGON", polygons({{"{0,0}", "{20,-10}", "{40,0}", "{50,20}", "{40,40}", "{20,50}",
                                            "{0,40}", "{-10,30}", "{-10,10}"}})),
         "a polygon of 9 points"},
        {"not convex", fixtureEntry("POLYGON", polygons({{"{0,0}", "{64,0}", "{16,16}", "{0,64}"}})),
         "a polygon that is not convex"},
        {"a star",
         fixtureEntry("POLYGON", polygons({{"{0,50}", "{29,-40}", "{-48,15}", "{48,15}", "{-29,-40}"}})),
         "a polygon that is not convex"},
        {"in a line", fixtureEntry("POLYGON", polygons({{"{0,0}", "{32,0}", "{64,0}"}})),
         "a polygon that is not convex"},
        {"points welded", fixtureEntry("POLYGON", polygons({{"{0,0}", "{0.01,0}", "{32,32}"}})),
         "a polygon with points too close together"},
        {"a NaN point", fixtureEntry("POLYGON", polygons({{"{0,0}", "{nan,0}", "{0,32}"}})),
         "a polygon point that is not {x,y}"},
        {"a NaN density", fixtureEntry("POLYGON", polygons({kSquare}), {{"density", "<string>nan</string>"}}),
         "\"density\" is not a usable number"},
        {"a friction out of range",
         fixtureEntry("CIRCLE", circle("8", "{0,0}"), {{"friction", "<real>1e30</real>"}}),
         "\"friction\" is not a usable number"},
        {"a mask too wide",
         fixtureEntry("POLYGON", polygons({kSquare}), {{"filter_maskBits", "<integer>65536</integer>"}}),
         "\"filter_maskBits\" is not a usable number"},
        {"no radius", fixtureEntry("CIRCLE", circle("0", "{0,0}")), "a circle without a radius"},
        {"a circle far away", fixtureEntry("CIRCLE", circle("8", "{1e9,0}")), "\"position\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::clearLogLines();
        // The bad entry stands between two good ones. It is therefore fixture 1 in the log,
        // counted from 0, and the good entry after it proves that reading goes on. The load still
        // succeeds.
        ASSERT_TRUE(load(bodyFile("b", {good, c.entry, good})));
        // A fresh body for each case keeps the count free of fixtures from earlier cases.
        b2Body* b = newBody();
        loader->addFixturesToBodyWithFilter(b, "b");
        EXPECT_EQ(fixturesOf(b).size(), 2u) << "only the good entries";
        EXPECT_TRUE(eng::logContains(std::string("body 'b', fixture 1: ") + c.logged, "TQUtils"));
    }
}

TEST_F(PhysicsLoaderTest, AnotherFixtureTypeIsSkippedWithoutAWord) {
    // The CHAIN entry comes first, so it would be logged as fixture 0, and the circle behind it
    // must still be read.
    ASSERT_TRUE(load(bodyFile(
        "b", {fixtureEntry("CHAIN", polygons({kSquare})), fixtureEntry("CIRCLE", circle("8", "{0,0}"))})));
    loader->addFixturesToBodyWithFilter(body, "b");
    EXPECT_EQ(fixturesOf(body).size(), 1u);
    EXPECT_FALSE(eng::logContains("fixture 0"));
}

TEST_F(PhysicsLoaderTest, AnUnusableFileChangesNothing) {
    // A good file first, with ratio 32, gives the refused files something they could damage.
    ASSERT_TRUE(load(bodyFile("maze", {fixtureEntry("POLYGON", polygons({kSquare}))})));
    const std::string entry = fixtureEntry("POLYGON", polygons({kSquare}));
    struct Case {
        const char* name;
        std::string text;
    };
    // The last case has a valid ratio of 8 but no bodies. If the loader stored the ratio before it
    // had checked the whole file, the 32 expected below would turn into 8.
    const Case cases[] = {
        {"no ratio", bodyFile("maze", {entry}, "")},
        {"a zero ratio", bodyFile("maze", {entry}, "<real>0</real>")},
        {"a negative ratio", bodyFile("maze", {entry}, "<integer>-32</integer>")},
        {"not a property list", "{\"bodies\": {}}"},
        {"no bodies",
         "<plist><dict><key>metadata</key><dict><key>ptm_ratio</key><real>8</real></dict></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::clearLogLines();
        EXPECT_FALSE(load(c.text));
        EXPECT_TRUE(eng::logContains("no bodies loaded", "TQUtils"));
        EXPECT_FLOAT_EQ(loader->getPtmRatio(), 32);
    }
    // A path with no file behind it gives false as well.
    EXPECT_FALSE(loader->addShapesWithFile("game/none.plist"));
    loader->addFixturesToBodyWithFilter(body, "maze");
    EXPECT_EQ(fixturesOf(body).size(), 1u) << "the earlier body is still there";
}

TEST_F(PhysicsLoaderTest, ABodyWithoutAnAnchorPointIsRefused) {
    // The empty anchor text makes bodyFile leave the key out. The file itself is sound, so the
    // load returns true and only the body is refused.
    ASSERT_TRUE(load(bodyFile("b", {fixtureEntry("POLYGON", polygons({kSquare}))}, "<real>32</real>", "")));
    EXPECT_TRUE(eng::logContains("body 'b' has no anchor point or fixture list; not loaded"));
    loader->addFixturesToBodyWithFilter(body, "b");
    EXPECT_EQ(body->GetFixtureList(), nullptr);
}

TEST_F(PhysicsLoaderTest, TheSamplePacksBodies) {
    ASSERT_TRUE(loader->addShapesWithFile(MiniGameFiles::kReferenceBodies.path()));
    EXPECT_FLOAT_EQ(loader->getPtmRatio(), 32);
    struct Case {
        const char* name;
        size_t fixtures;
    };
    for (Case c : {Case{"box", 1}, Case{"wedge", 2}, Case{"ball", 1}, Case{"cart", 3}}) {
        SCOPED_TRACE(c.name);
        // Fixtures add up on a body, so each name gets its own and the count is for that name
        // alone.
        b2Body* b = newBody();
        loader->addFixturesToBodyWithFilter(b, c.name);
        EXPECT_EQ(fixturesOf(b).size(), c.fixtures);
    }
    // Covers the whole test, as the log was last cleared in SetUp: no entry of the sample file may
    // be refused.
    EXPECT_FALSE(eng::logContains("skipped"));
}

}  // namespace

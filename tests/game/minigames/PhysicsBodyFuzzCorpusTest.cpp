// Replays the physics body fuzz seeds, and every input kept from a fuzzer crash (fuzz/corpus/physics_body/),
// through the body reader in the sanitized test build: each is refused with a log line or gives fixtures the
// physics library takes, and a world of them steps; refused entries are named in the log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/common/PhysicsBodyFile.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/Plist.h"
#include "tests/support/FuzzCorpus.h"

namespace {

TEST(PhysicsBodyFuzzCorpus, InputsGiveUsableFixturesOrAreRefusedWithALogLine) {
    int read = 0;
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("physics_body")) {
        SCOPED_TRACE(name);
        eng::clearLogLines();
        auto plist = eng::PlistValue::parse(bytes, name);
        if (!plist) continue;
        auto file = PhysicsBodyFile::read(*plist, name);
        if (!file) {
            EXPECT_TRUE(eng::logContains(name + ": not a physics body file", "TQUtils"));
            continue;
        }
        ++read;
        b2World world(b2Vec2(0, -10));
        for (const auto& [body, record] : file->bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            b2Body* made = world.CreateBody(&def);
            for (const PhysicsFixtureRecord& fixture : record.fixtures) {
                b2FixtureDef fixtureDef = fixture.fixtureDef();
                made->CreateFixture(&fixtureDef);
            }
            EXPECT_TRUE(made->GetPosition().IsValid());
        }
        for (int i = 0; i < 10; ++i)
            world.Step(1.0f / 60, 8, 3);
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            EXPECT_TRUE(b->GetPosition().IsValid() && std::isfinite(b->GetAngle()));
        if (name == "refused_entries.plist") {
            EXPECT_TRUE(file->bodies.at(0).second.fixtures.empty());
            EXPECT_TRUE(eng::logContains("body 'bad', fixture 0: a polygon that is not convex; skipped"));
            EXPECT_TRUE(eng::logContains("body 'bad', fixture 1: no \"filter_categoryBits\"; skipped"));
        }
    }
    EXPECT_GE(read, 4);
}

}  // namespace

// Particle systems: reading the particle plist format, emission counts over time, the life cycle, motion in
// both emitter modes, repeatable randomness, position types, and refusing bad files.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/Scene.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Loads emitter fixtures into particle systems, steps them by hand with chosen time steps and
// compares the living particles, their motion and the active flag with figures worked out in
// advance. Counts follow from rate times elapsed time, so the step sizes matter as much as the
// number of updates. Tests about drawing swap in the capturing backend after the updates and read
// back the vertices of one frame. The removal test instead hands the system to the harness's scene
// and lets the harness advance time.
class ParticleSystemTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no two tests share a harness.
    mivel::test::Harness harness_;
};

TEST_F(ParticleSystemTest, ReadsTheEmitterFromThePlist) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    const ParticleEmitterConfig& e = system->getEmitter();
    EXPECT_EQ(e.totalParticles, 8);
    EXPECT_EQ(e.duration, 1);
    EXPECT_EQ(e.mode, ParticleEmitterConfig::Mode::Gravity);
    EXPECT_EQ(e.emissionRate, 4);  // no emissionRate key: maxParticles / particleLifespan
    EXPECT_EQ(e.gravity, Vec2(0, -10));
    EXPECT_EQ(e.endColor, (Color4F{1, 0, 0, 0}));
    // The file sets no separate end size; the drawing test below relies on this when it expects
    // the start size from a particle that has already aged.
    EXPECT_EQ(e.endSize, ParticleEmitterConfig::kSameAsStart);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(system->getPosition(), Vec2(100, 50));  // the file's source position places the node
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(4, 4));
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, ReadsTheRadiusModeAndAnEmbeddedGzippedPicture) {
    // Cleared first, so the check at the end sees only what this load logged.
    clearLogLines();
    ParticleSystem* system = ParticleSystem::create(mediaFixture("swirl.plist"));
    ASSERT_NE(system, nullptr);
    const ParticleEmitterConfig& e = system->getEmitter();
    EXPECT_EQ(e.mode, ParticleEmitterConfig::Mode::Radius);
    EXPECT_EQ(e.emissionRate, 20);
    EXPECT_EQ(e.startRadius, 40);
    EXPECT_EQ(e.endRadius, 0);
    EXPECT_EQ(e.duration, ParticleEmitterConfig::kDurationInfinity);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(4, 4));
    EXPECT_FALSE(logContains("ParticleSystem"));
}

// Expected state after a given number of updates since creation. Rows must be in ascending frame
// order, because the test only steps forward.
struct CountAt {
    int frame;
    size_t particles;
    bool active;
};

// Each step adds half a particle, so updates 2, 4, 6 and 8 emit. The one from update 2 is gone at
// update 17, the last at update 23. The system is still active when exactly one second has passed
// and stops on the next update. A step of 1/8 is exact in binary, so the added times carry no
// rounding that could shift a row.
TEST_F(ParticleSystemTest, EmitsWholeParticlesAtItsRateAndStopsAfterItsDuration) {
    // Four a second in steps of 1/8 s: one every other update, four in all before the one-second duration
    // ends; each lives two seconds (16 updates, counting the one that emits it).
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    const CountAt expected[] = {{1, 0, true},   {2, 1, true},   {3, 1, true},   {4, 2, true},
                                {8, 4, true},   {9, 4, false},  {16, 4, false}, {17, 3, false},
                                {19, 2, false}, {22, 1, false}, {23, 0, false}, {30, 0, false}};
    int frame = 0;
    for (const CountAt& at : expected) {
        while (frame < at.frame) {
            system->update(0.125f);
            ++frame;
        }
        EXPECT_EQ(system->getParticleCount(), at.particles) << "after update " << frame;
        EXPECT_EQ(system->isActive(), at.active) << "after update " << frame;
    }
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsTotal) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    // The fixture lasts one second; without this the system would have stopped before the third
    // update, which has to emit again.
    system->setDuration(ParticleEmitterConfig::kDurationInfinity);
    system->setEmissionRate(100);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 8u);
    EXPECT_TRUE(system->isFull());
    // The zero depends on emission coming before ageing. If the old particles were removed first,
    // the freed slots would be filled again within the same update.
    system->update(1.5f);  // full, so nothing is emitted; then all eight are 2.5 s old and gone
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0.1f);  // ten are due, eight fit
    EXPECT_EQ(system->getParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, MovesParticlesByTheirSpeedAndGravity) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    system->update(0.125f);
    // Two steps are needed because the first only adds up half a particle.
    system->update(0.125f);  // the first particle is emitted and moves in this update
    ASSERT_EQ(system->getParticleCount(), 1u);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    // Straight up at 10 points/s, slowed by gravity -10 over 1/8 s before the step is taken.
    EXPECT_NEAR(p.pos.x, 0, 1e-5);
    // Speed drops from 10 to 8.75 first, giving 8.75 * 0.125 = 1.09375. Moving before applying
    // gravity would give 1.25, far outside the tolerance.
    EXPECT_NEAR(p.pos.y, (10 - 10 * 0.125) * 0.125, 1e-5);
    EXPECT_NEAR(p.timeToLive, 2 - 0.125, 1e-6);
    // Colour runs from white to transparent red over the life.
    EXPECT_NEAR(p.color.g, 1 - 0.125 / 2, 1e-5);
    // One sixteenth of the two-second life has passed, so green and alpha both stand at 0.9375.
    EXPECT_NEAR(p.color.a, 1 - 0.125 / 2, 1e-5);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitter) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("swirl.plist"));
    ASSERT_NE(system, nullptr);
    system->setRandomSeed(7);
    system->update(0.25f);
    // Stops here if nothing was emitted, since the loop below would then pass without checking a
    // particle.
    ASSERT_FALSE(system->getParticles().empty());
    for (const ParticleSystem::Particle& p : system->getParticles()) {
        EXPECT_NEAR(p.pos.length(), p.radius, 1e-3);
        EXPECT_LE(p.radius, 50.0f);
    }
}

// Each run builds a new system and seeds it before the first update, so no particle is emitted
// from an unseeded state. The 20 steps cover two thirds of a second, enough at 20 a second for
// about 13 particles to compare.
TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameRun) {
    auto run = [](uint32_t seed) {
        ParticleSystem* system = ParticleSystem::create(mediaFixture("swirl.plist"));
        system->setRandomSeed(seed);
        std::vector<Vec2> positions;
        for (int i = 0; i < 20; ++i)
            system->update(1 / 30.0f);
        for (const auto& p : system->getParticles())
            positions.push_back(p.pos);
        return positions;
    };
    std::vector<Vec2> first = run(42);
    // Two empty runs would also be equal, so the first must hold something for the comparison to
    // mean anything.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run(42));
    // Guards against a system that ignores its seed and repeats one fixed run.
    EXPECT_NE(first, run(43));
}

// Six steps of 1/8 s emit three particles and stay inside the one-second duration, so it is
// stopSystem and not the clock that ends emission. After the reset, a quarter second at four a
// second gives exactly one new particle.
TEST_F(ParticleSystemTest, ResetClearsAndRestartsAStoppedSystem) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    for (int i = 0; i < 6; ++i)
        system->update(0.125f);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    system->update(0.5f);
    EXPECT_EQ(system->getParticleCount(), 3u);  // nothing new; the living ones play out
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

// Emission ends after about one second and the last particle lives two more, so the system is
// still attached at 2.5 s and gone by 3.5 s. The final check asks the scene and not the system,
// which may no longer exist once removed.
TEST_F(ParticleSystemTest, RemovesItselfWhenFinishedIfAsked) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    harness_.scene()->addChild(system);
    harness_.advance(2.5);
    EXPECT_EQ(system->getParent(), harness_.scene());  // the last particle still lives
    harness_.advance(1.0);
    EXPECT_TRUE(harness_.scene()->getChildren().empty());
}

struct PositionCase {
    const char* name;
    ParticleSystem::PositionType type;
    float afterEmitterMove;  // world x of the particle once the emitter moved by 10
    float afterParentMove;   // ... and then its parent by 5
};

class ParticlePositions : public ParticleSystemTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ParticlePositions, FollowTheirPositionType) {
    const PositionCase& c = GetParam();
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    // With no speed or gravity the particle stays where it was emitted, so a change in the drawn x
    // can come only from moving the nodes.
    system->getEmitter().speed = 0;
    system->getEmitter().gravity = {};
    system->setPositionType(c.type);
    Node* parent = Node::create();
    parent->addChild(system);
    // Replaces the position read from the file, (100, 50), before anything is emitted, so the
    // particle starts at the world origin.
    system->setPosition(0, 0);
    system->update(0.25f);
    ASSERT_EQ(system->getParticleCount(), 1u);

    CapturingBackend& backend = useCapturingRenderer();
    // Draws from the parent, so that both nodes' positions count. With nothing drawn it returns
    // NAN, which fails EXPECT_NEAR instead of reading an empty list.
    auto drawnX = [&] {
        drawFrame(*parent);
        return backend.draws.empty() ? NAN : boundsOf(backend.draws[0].vertices).getMidX();
    };
    EXPECT_NEAR(drawnX(), 0, 1e-4);
    // No update runs between the moves, so the differences between types must appear at draw time.
    system->setPosition(10, 0);
    EXPECT_NEAR(drawnX(), c.afterEmitterMove, 1e-4);
    parent->setPosition(5, 0);
    EXPECT_NEAR(drawnX(), c.afterParentMove, 1e-4);
}

// Free particles ignore both moves. Relative ones ignore the emitter's own move but follow its
// parent, giving 0 and then 5. Grouped ones follow both, giving 10 and then 10 + 5 = 15.
INSTANTIATE_TEST_SUITE_P(
    Types, ParticlePositions,
    ::testing::Values(PositionCase{"Free", ParticleSystem::PositionType::Free, 0, 0},
                      PositionCase{"Relative", ParticleSystem::PositionType::Relative, 0, 5},
                      PositionCase{"Grouped", ParticleSystem::PositionType::Grouped, 10, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleInOneCall) {
    ParticleSystem* system = ParticleSystem::create(mediaFixture("sparks.plist"));
    ASSERT_NE(system, nullptr);
    for (int i = 0; i < 6; ++i)
        system->update(0.125f);
    CapturingBackend& backend = useCapturingRenderer();
    drawFrame(*system);
    ASSERT_EQ(backend.draws.size(), 1u);
    // Three particles are alive after six steps, and each quad is two triangles, hence six
    // vertices once the indices are expanded.
    EXPECT_EQ(backend.draws[0].vertices.size(), 3u * 6u);
    EXPECT_EQ(backend.draws[0].blend, BlendFunc::additive());
    Rect first = boundsOf(backend.draws[0].vertices, 0, 6);
    EXPECT_NEAR(first.size.width, 4, 1e-4);  // the start size
}

// A path that must not load, with text the log has to contain. Only the file name is matched, so
// the wording of the message can change freely.
struct BadFile {
    const char* name;
    std::string path;
    const char* logged;
};

class ParticleBadFiles : public ParticleSystemTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ParticleBadFiles, GiveNoSystemAndALogLine) {
    clearLogLines();
    EXPECT_EQ(ParticleSystem::create(GetParam().path), nullptr);
    EXPECT_TRUE(logContains(GetParam().logged)) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(Files, ParticleBadFiles,
                         ::testing::Values(BadFile{"Missing", mediaFixture("no-such.plist"), "no-such.plist"},
                                           BadFile{"CutShort", mediaFixture("broken.plist"), "broken.plist"},
                                           BadFile{"NotAParticleFile", mediaFixture("tiny.tmx"), "tiny.tmx"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, RefusesAnEmitterWithoutParticles) {
    clearLogLines();
    auto plist = PlistValue::parse("<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>");
    // Makes sure the text itself parses, so the refusal below comes from the particle count and
    // not from the plist reader.
    ASSERT_TRUE(plist);
    EXPECT_FALSE(ParticleEmitterConfig::fromPlist(*plist, "zero.plist"));
    EXPECT_TRUE(logContains("zero.plist"));
}

// A system created without a file has nothing to emit: neither updating nor resetting makes a
// particle, and drawing it issues no draw call at all.
TEST_F(ParticleSystemTest, TheEmptySystemIsHarmless) {
    ParticleSystem* system = ParticleSystem::create();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isActive());
    system->update(1.0f);
    system->resetSystem();
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    CapturingBackend& backend = useCapturingRenderer();
    drawFrame(*system);
    EXPECT_TRUE(backend.draws.empty());
}

}  // namespace
}  // namespace eng::testing

// One fixed 1/60 s step of a mini-game physics world holding 200 dynamic bodies made from the sample pack's
// body file (boxes, wedges, balls and carts, all fixture kinds), piled in a walled box so that most of them
// touch. Sleeping is off, so every step does the full work of a pile that is still moving.
#include <benchmark/benchmark.h>

#include <string>

#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/PhysicsLoader.h"
#include "minigames/common/PhysicsWorld.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Node.h"

namespace {

constexpr int kBodies = 200;
const char* const kNames[] = {"box", "wedge", "ball", "cart"};

void addWalls(b2World& world) {
    b2BodyDef def;
    b2Body* walls = world.CreateBody(&def);
    b2PolygonShape side;
    side.SetAsBox(20, 0.5f, b2Vec2(0, -0.5f), 0);
    walls->CreateFixture(&side, 0);
    side.SetAsBox(0.5f, 40, b2Vec2(-20, 40), 0);
    walls->CreateFixture(&side, 0);
    side.SetAsBox(0.5f, 40, b2Vec2(20, 40), 0);
    walls->CreateFixture(&side, 0);
}

void OneStepOf200Bodies(benchmark::State& state) {
    eng::FileUtils::getInstance().setResourceRoot(MIVEL_BINARY_DIR "/assets/");
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    if (!loader->addShapesWithFile(MiniGameFiles::kReferenceBodies.path())) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::RefPtr<eng::Node> space(eng::Node::create());
    PhysicsWorld physics(space.get(), loader->getPtmRatio(), b2Vec2(0, -10));
    physics.world().SetAllowSleeping(false);
    physics.setIterations(8, 10, 1);
    addWalls(physics.world());
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-17.0f + float(i % 12) * 3.0f, 2.0f + float(i / 12) * 2.5f);
        b2Body* body = physics.world().CreateBody(&def);
        loader->addFixturesToBodyWithFilter(body, kNames[i % 4]);
    }
    for (int i = 0; i < 120; ++i)  // let the pile fall together first
        physics.update(PhysicsWorld::kStep);
    for (auto _ : state)
        benchmark::DoNotOptimize(physics.update(PhysicsWorld::kStep));
    state.counters["contacts"] = double(physics.world().GetContactCount());
    loader->reset();
}
BENCHMARK(OneStepOf200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

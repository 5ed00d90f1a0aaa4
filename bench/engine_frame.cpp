// One frame (Director::mainLoop) of a scene whose 2,000 nodes each run an action, reported per node: the cost
// of the action manager, the scheduler and the drawing walk together. The bare-nodes case is the same frame
// without actions, so the difference is what the actions cost.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/EaseActions.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace {

constexpr int kNodes = 2000;
constexpr float kFrame = 1 / 60.f;

void runFrames(benchmark::State& state, const std::function<eng::Action*()>& make) {
    eng::setLogToStderr(false);
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    for (int i = 0; i < kNodes; ++i) {
        eng::Node* node = eng::Node::create();
        node->setPosition(float(i % 50) * 20, float(i / 50) * 20);
        scene->addChild(node);
        if (make) node->runAction(make());
    }
    director.mainLoop(kFrame);  // the first steps start the actions
    for (auto _ : state)
        director.mainLoop(kFrame);
    state.counters["per_node"] = benchmark::Counter(
        kNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.reset();
}

void BM_FrameBareNodes(benchmark::State& state) {
    runFrames(state, nullptr);
}

void BM_FrameMoveBackAndForth(benchmark::State& state) {
    runFrames(state, [] {
        return eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(1, {10, 0}), eng::MoveBy::create(1, {-10, 0})));
    });
}

void BM_FrameEasedSequence(benchmark::State& state) {
    int calls = 0;
    runFrames(state, [&calls] {
        return eng::RepeatForever::create(eng::Sequence::create(
            eng::EaseSineInOut::create(eng::MoveBy::create(0.5f, {10, 0})), eng::ScaleTo::create(0.25f, 1.2f),
            eng::EaseBackOut::create(eng::ScaleTo::create(0.25f, 1)), eng::RotateBy::create(0.5f, 30),
            eng::CallFunc::create([&calls] { ++calls; })));
    });
    benchmark::DoNotOptimize(calls);
}

BENCHMARK(BM_FrameBareNodes);
BENCHMARK(BM_FrameMoveBackAndForth);
BENCHMARK(BM_FrameEasedSequence);

}  // namespace

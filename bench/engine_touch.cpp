// Cost of dispatching one touch over 500 single-touch listeners on 500 nodes of a running scene (20 layers of
// 25 nodes, mixed local z), reported per dispatch. The cases separate the walk that settles the order (paid
// by every dispatch) from the calls themselves.
#include <benchmark/benchmark.h>

#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

using Code = eng::EventTouch::EventCode;
constexpr int kLayers = 20;
constexpr int kNodesPerLayer = 25;

enum class Answer { Refuse, ClaimAndShare, FrontSwallows };

// Builds the scene; every listener answers began as asked. Returns the number of listeners.
int buildScene(Answer answer) {
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(eng::Scene::create());
    director.mainLoop(1 / 60.f);
    eng::Scene* scene = director.getRunningScene();
    eng::EventDispatcher& dispatcher = director.getEventDispatcher();
    int count = 0;
    for (int l = 0; l < kLayers; ++l) {
        eng::Node* layer = eng::Node::create();
        scene->addChild(layer, l % 3);
        for (int n = 0; n < kNodesPerLayer; ++n) {
            eng::Node* node = eng::Node::create();
            layer->addChild(node, (n % 5) - 2);
            auto* listener = eng::EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(answer == Answer::FrontSwallows);
            bool claims = answer != Answer::Refuse;
            listener->onTouchBegan = [claims](eng::Touch* t, eng::Event*) {
                benchmark::DoNotOptimize(t);
                return claims;
            };
            listener->onTouchMoved = [](eng::Touch* t, eng::Event*) { benchmark::DoNotOptimize(t); };
            listener->onTouchEnded = [](eng::Touch* t, eng::Event*) { benchmark::DoNotOptimize(t); };
            dispatcher.addEventListenerWithSceneGraphPriority(listener, node);
            ++count;
        }
    }
    director.mainLoop(1 / 60.f);
    return count;
}

void dispatch(Code code, eng::Touch& touch) {
    eng::EventTouch event(code, {&touch});
    eng::Director::getInstance().getEventDispatcher().dispatchEvent(&event);
}

void report(benchmark::State& state, int dispatchesPerIteration, int listeners) {
    state.counters["listeners"] = listeners;
    state.counters["per_dispatch"] =
        benchmark::Counter(double(dispatchesPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    eng::Director::getInstance().reset();
}

// Every listener is asked and refuses: the full walk plus 500 began calls.
void BM_TouchBeganAllRefuse(benchmark::State& state) {
    int listeners = buildScene(Answer::Refuse);
    eng::Touch touch(0, {100, 100});
    for (auto _ : state)
        dispatch(Code::Began, touch);
    report(state, 1, listeners);
}
BENCHMARK(BM_TouchBeganAllRefuse);

// Every listener claims without swallowing, so began, moved and ended each reach all 500.
void BM_TouchCycleAllClaim(benchmark::State& state) {
    int listeners = buildScene(Answer::ClaimAndShare);
    eng::Touch touch(0, {100, 100});
    for (auto _ : state) {
        dispatch(Code::Began, touch);
        touch.moveTo({110, 105});
        dispatch(Code::Moved, touch);
        dispatch(Code::Ended, touch);
    }
    report(state, 3, listeners);
}
BENCHMARK(BM_TouchCycleAllClaim);

// The front-most node claims and swallows: what a tap on a button costs, dominated by settling the order.
void BM_TouchCycleFrontSwallows(benchmark::State& state) {
    int listeners = buildScene(Answer::FrontSwallows);
    eng::Touch touch(0, {100, 100});
    for (auto _ : state) {
        dispatch(Code::Began, touch);
        dispatch(Code::Moved, touch);
        dispatch(Code::Ended, touch);
    }
    report(state, 3, listeners);
}
BENCHMARK(BM_TouchCycleFrontSwallows);

}  // namespace

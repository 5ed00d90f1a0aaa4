// One touch (began, a small move, ended: a click) dispatched to a scene of 200 clickable kit sprites,
// reported per touch. On the sprite drawn first, every other sprite's listener is asked and refuses before
// the touched one claims it: the worst case of the scene-graph order. On the sprite drawn last it claims the
// touch first.
#include <benchmark/benchmark.h>

#include <vector>

#include "kit/TQSprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kCell = 64;

void touchThrough(benchmark::State& state, int target) {
    eng::setLogToStderr(false);
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    eng::Texture2D* texture = eng::Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255), true);
    int clicks = 0;
    std::vector<eng::Vec2> centres;
    for (int i = 0; i < kColumns * kRows; ++i) {
        TQSprite* sprite = TQSprite::createWithTexture(texture, "cell");
        sprite->setContentSize({kCell - 4, kCell - 4});
        sprite->setPosition(kCell * float(i % kColumns) + kCell / 2, kCell * float(i / kColumns) + kCell / 2);
        sprite->setOnClick([&clicks](eng::Node*, TQTouchEvent*) { ++clicks; });
        scene->addChild(sprite);
        centres.push_back(sprite->getPosition());
    }
    director.mainLoop(1 / 60.f);

    eng::EventDispatcher& dispatcher = director.getEventDispatcher();
    eng::Vec2 at = centres[size_t(target)];
    for (auto _ : state) {
        eng::Touch touch(0, at);
        std::vector<eng::Touch*> touches{&touch};
        eng::EventTouch began(eng::EventTouch::EventCode::Began, touches);
        dispatcher.dispatchEvent(&began);
        touch.moveTo(at + eng::Vec2(5, 3));
        eng::EventTouch moved(eng::EventTouch::EventCode::Moved, touches);
        dispatcher.dispatchEvent(&moved);
        eng::EventTouch ended(eng::EventTouch::EventCode::Ended, touches);
        dispatcher.dispatchEvent(&ended);
    }
    if (clicks != int(state.iterations())) state.SkipWithError("a touch did not click");
    director.reset();
}

void BM_KitTouchOnFirstDrawnOf200(benchmark::State& state) {
    touchThrough(state, 0);
}
void BM_KitTouchOnLastDrawnOf200(benchmark::State& state) {
    touchThrough(state, kColumns * kRows - 1);
}

BENCHMARK(BM_KitTouchOnFirstDrawnOf200);
BENCHMARK(BM_KitTouchOnLastDrawnOf200);

}  // namespace

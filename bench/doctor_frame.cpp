// The doctor games' busiest frames, drawn into the null renderer: the whale's maze with the plug held and
// pulled to and fro along its corridor (a physics step, the joint and the forceps following), and the
// dolphin's X-ray window swept over it (the window drawn again into its picture on every move). Goal: under
// 0.5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/Loading.h"
#include "kit/TQSprite.h"
#include "minigames/P009/P009.h"
#include "minigames/P010/P010.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {

bool useSamplePack() {
    std::string pack = MIVEL_BINARY_DIR "/assets/";
    eng::FileUtils::getInstance().setResourceRoot(pack);
    eng::FileUtils::getInstance().setWritablePath(std::filesystem::temp_directory_path().string() +
                                                  "/mivel-bench/");
    eng::FileUtils::getInstance().createDirectory(eng::FileUtils::getInstance().getWritablePath());
    return std::filesystem::exists(pack + "game/json/P009.json");
}

template <class Scene>
Scene* runningScene() {
    eng::Node* root = eng::Director::getInstance().getRunningScene();
    for (eng::Node* child : root ? root->getChildren() : std::vector<eng::Node*>{}) {
        if (auto* scene = dynamic_cast<Scene*>(child)) return scene;
    }
    return nullptr;
}

eng::Vec2 centreOf(TQBase* node) {
    eng::Rect r = node->getContentRectInWorld();
    return {r.getMidX(), r.getMidY()};
}

// One game for the whole run, brought to `number` through the loading scene and past its story.
eng::HeadlessHost& launched(GameNumber number) {
    static eng::HeadlessHost host;
    static bool started = [] {
        eng::setLogToStderr(false);
        return host.launch(new GameApp());
    }();
    if (started) {
        Loading::gotoScene(number, nullptr);
        host.advance(8);
    }
    return host;
}

void frame(eng::HeadlessHost& host, eng::Vec2 at) {
    host.touchMoved(0, at);
    host.step();
}

void WhaleMazeHeld(benchmark::State& state) {
    if (!useSamplePack()) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launched(GameNumber::P009);
    P009* scene = runningScene<P009>();
    if (!scene) {
        state.SkipWithError("the whale doctor did not start");
        return;
    }
    scene->showMazeDialog();
    host.advance(1.0);
    TQSprite* forceps = P009::kForceps.in(scene->getMazeLayout());
    TQSprite* plug = P009::kPlug.in(scene->getMazeLayout());
    eng::Vec2 finger = centreOf(forceps);
    host.touchBegan(0, finger);
    host.runFrames(8);
    eng::Node* grip = forceps->getChildByTag(P009::kTagGrip);
    finger += centreOf(plug) - grip->getParent()->convertToWorldSpace(grip->getPosition());
    frame(host, finger);
    int i = 0;
    for (auto _ : state) {
        // To and fro along the lower corridor, slowly enough to keep hold.
        frame(host, finger + eng::Vec2(float((i / 60) % 2 ? 60 - i % 60 : i % 60), 0));
        ++i;
    }
    state.counters["held"] = scene->isGrabbing();
    host.touchEnded(0, finger);
    host.step();
}
BENCHMARK(WhaleMazeHeld)->Unit(benchmark::kMicrosecond);

void DolphinXraySweep(benchmark::State& state) {
    if (!useSamplePack()) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launched(GameNumber::P010);
    P010* scene = runningScene<P010>();
    if (!scene) {
        state.SkipWithError("the dolphin doctor did not start");
        return;
    }
    TQSprite* xray = scene->getTool(DoctorScene::kToolThird);
    eng::Vec2 finger = centreOf(xray);
    host.touchBegan(0, finger);
    host.runFrames(8);
    // Over the dolphin's tail end, away from the fracture.
    finger = {430, 300};
    int i = 0;
    for (auto _ : state) {
        frame(host, finger + eng::Vec2(float(i % 40), float(i % 30)));
        ++i;
    }
    state.counters["shown"] = scene->getXray() && scene->getXray()->isVisible();
    host.touchEnded(0, finger);
    host.step();
}
BENCHMARK(DolphinXraySweep)->Unit(benchmark::kMicrosecond);

}  // namespace

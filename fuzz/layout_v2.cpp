// Fuzzes the version-2 layout reader and its timeline: any bytes, read as a layout file, either build a
// layout or are refused with a log line; a layout built is then shown and every segment played every way
// (plain, segment only, frames only, relative to a node, looping), with key-frame edits and listeners that
// stop the play, while the engine runs frames headless.
//
// The input is written to a scratch folder as "fuzz.json", searched before the hand-written layout fixtures,
// so inputs can nest themselves or the fixtures (devices and pipes are refused by the file layer). The folder
// goes when the run ends (a crash leaves it, beside the crashing input).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "kit/TQLayerJson2x.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {

std::string gFolder;
eng::HeadlessHost* gHost = nullptr;

void play(TQLayerJson2x& layout, eng::Node& target) {
    TQActionTimeline* timeline = layout.getActionTimeline();
    if (!timeline) return;
    std::vector<std::string> names;
    for (const auto& info : timeline->getAnimationInfos())
        names.push_back(info.name);
    int events = 0;
    auto listen = [&layout, &events](TQActionTimeline* clone) {
        clone->setFrameEventCallFunc([&layout, &events](const std::string&, eng::Node* node, int) {
            // Every few events, stop everything from inside the step.
            if (++events % 3 == 0) {
                layout.stopAllAnimation();
                node->stopAllActions();
            }
        });
        clone->setLastFrameCallFunc([clone] { clone->setPositionFrameOffset({1, 1}); });
    };
    for (const std::string& name : names) {
        layout.playAnimation(name, false, false, nullptr, listen);
        layout.playAnimationOnly(name, false, true, nullptr, listen);
        layout.playAnimationFramesOnly(name, true, false, &target, listen);
        if (TQActionTimeline* relative = layout.playAnimationRelative(&target, name, false, true, listen)) {
            relative->setFirstKeyframePosition();
            relative->setKeyframePosition(1, {2, 2});
            relative->setLastKeyframePosition({3, 3});
            relative->setPositionFrameOffset(name, {4, 4});
        }
        (void)layout.getAnimationDuration(name);
    }
    layout.playAllAnimation(false, true, nullptr, listen);
    gHost->runFrames(3);
    // Steps of any length, outside the action manager.
    eng::RefPtr<TQActionTimeline> loose(timeline->clone());
    loose->gotoFrame(&layout, 0);
    loose->gotoFrameAndPlay(0, true);
    for (float dt : {1 / 60.f, 0.5f, 0.0f, 7.3f, -1.0f, 1 / 60.f})
        loose->step(dt);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    char folder[] = "/tmp/fuzz_layout_v2_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    gFolder = std::string(folder) + "/";
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(gFolder, ec);
    });
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(gFolder);
    files.setResourceRoot(gFolder);
    files.setSearchPaths({gFolder, MIVEL_SOURCE_DIR "/tests/fixtures/layout2/",
                          MIVEL_SOURCE_DIR "/tests/fixtures/media/",
                          MIVEL_SOURCE_DIR "/tests/fixtures/skeleton/"});
    gHost = new eng::HeadlessHost();
    gHost->launch(nullptr);
    eng::Director::getInstance().runWithScene(eng::Scene::create());
    gHost->runFrames(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(gFolder + "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(size));
    eng::FileUtils::getInstance().purgeCachedEntries();
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (eng::RefPtr<TQLayerJson2x> layout = TQLayerJson2x::create("fuzz.json")) {
        eng::RefPtr<eng::Node> target(eng::Node::create());
        scene->addChild(layout.get());
        scene->addChild(target.get());
        play(*layout, *target);
        layout->removeFromParent();
        target->removeFromParent();
    }
    gHost->runFrames(1);  // drains the release pool
    eng::clearLogLines();
    return 0;
}

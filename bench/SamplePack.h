// The sample pack of the build a benchmark belongs to, with a writable folder of its own; the game launched
// on a headless host past its splash; a scene's layer found in the running scene.
#pragma once

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Node.h"
#include "platform/host/HeadlessHost.h"

// Points the file layer at the pack; false when the pack has not been built (it lacks `probe`).
inline bool useSamplePack(const std::string& probe) {
    std::string pack = MIVEL_BINARY_DIR "/assets/";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(pack);
    files.setWritablePath(std::filesystem::temp_directory_path().string() + "/mivel-bench/");
    files.createDirectory(files.getWritablePath());
    return std::filesystem::exists(pack + probe);
}

// The game, launched once per process on a headless host and run past its splash.
inline eng::HeadlessHost& launchedGame() {
    static eng::HeadlessHost* host = [] {
        eng::setLogToStderr(false);
        static GameApp game;
        static eng::HeadlessHost h;
        h.launch(&game);
        h.advance(4);
        return &h;
    }();
    return *host;
}

// The first layer of type T under `node`, depth first; null when there is none.
template <class T>
T* findLayer(eng::Node* node) {
    if (auto* layer = dynamic_cast<T*>(node)) return layer;
    for (eng::Node* child : node->getChildren())
        if (T* layer = findLayer<T>(child)) return layer;
    return nullptr;
}

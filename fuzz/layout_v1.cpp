// Fuzzes the version-1 layout reader: any document either is refused or builds a layout whose registry can be
// searched, changed and whose animations can be played, stepped and stopped, without a crash, a leak or a
// sanitizer report. Files named by the input are looked for under an empty folder, so only absolute paths
// reach the disk (and devices and pipes are refused by the file layer).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "kit/TQLayerJson1x.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/scene/Director.h"

namespace {

void stepActions(float seconds) {
    eng::Director::getInstance().getActionManager().update(seconds);
}

void exercise(TQLayerJson1x& layout) {
    int count = layout.getSubNodeCount();
    for (int i = 0; i < count; ++i) {
        std::string key = layout.getSubKeyByIndex(i).value_or("");
        (void)layout.getSubSprite(key), (void)layout.getSubButton(key), (void)layout.getSubLabel(key);
        (void)layout.getSubSkeleton(key), (void)layout.getSubScrollLayer(key), (void)layout.getSubBase(key);
    }
    layout.playAllAnimation();
    stepActions(0.25f);
    if (count > 0) {
        layout.replaceSubNode(layout.getSubKeyByIndex(0).value_or(""), eng::Node::create(), true);
        layout.removeSubNode(layout.getSubKeyByIndex(count - 1).value_or(""), true);
    }
    layout.playAllAnimation(true);
    stepActions(1.0f);
    layout.stopAllAnimation();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    std::filesystem::path root = std::filesystem::temp_directory_path() / "mivel-fuzz-empty";
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    eng::FileUtils::getInstance().setResourceRoot(root.string() + "/");
    eng::FileUtils::getInstance().setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto document =
        eng::JsonDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (document) {
        auto* layout = new TQLayerJson1x();
        if (layout->initFromJson(document->root(), "fuzz/layout.json")) exercise(*layout);
        layout->cleanup();  // what still runs lets go of its nodes
        layout->release();
    }
    eng::AutoreleasePool::getInstance().clear();
    eng::clearLogLines();
    return 0;
}

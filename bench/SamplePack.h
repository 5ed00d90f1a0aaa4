// What the benchmarks that play the game share: the build's sample pack as the resource root and a fresh
// writable folder with empty saved defaults of its own, so a run does not depend on the one before it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/UserDefaults.h"

namespace mivel::bench {

// False when the pack has not been built (`probe` names one of its files).
inline bool useSamplePack(const std::string& writableName, const std::string& probe) {
    std::string pack = MIVEL_BINARY_DIR "/assets/";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(pack);
    std::string writable = std::filesystem::temp_directory_path().string() + "/" + writableName + "/";
    files.setWritablePath(writable);
    files.createDirectory(writable);
    std::filesystem::remove(writable + eng::UserDefaults::kFileName);
    eng::UserDefaults::getInstance().open(writable + eng::UserDefaults::kFileName);
    return std::filesystem::exists(pack + probe);
}

}  // namespace mivel::bench

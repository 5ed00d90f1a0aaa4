// The sample pack of the build a benchmark belongs to, with a writable folder of its own.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/data/FileUtils.h"

// Points the file layer at the pack; false when the pack has not been built (it lacks `probe`).
inline bool useSamplePack(const std::string& probe) {
    std::string pack = MIVEL_BINARY_DIR "/assets/";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(pack);
    files.setWritablePath(std::filesystem::temp_directory_path().string() + "/mivel-bench/");
    files.createDirectory(files.getWritablePath());
    return std::filesystem::exists(pack + probe);
}

// Fuzzes the tile-map reader: any document is either refused or gives layers holding exactly width x height
// tiles, and tiles find their tileset and their picture rectangle as a layer would look them up, with the
// image size the file gives or a stand-in for a texture's. Only the first tiles of a layer are looked up, so
// a big inflated layer stays quick. External tilesets are looked for under an
// empty folder, so only absolute paths reach the disk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/TMXMapInfo.h"

namespace {

std::string folder;
constexpr size_t kTilesChecked = 4096;

void checkTile(const eng::TMXMapInfo& map, uint32_t gid) {
    const eng::TMXTilesetInfo* tileset = map.tilesetFor(gid);
    if (!tileset) return;
    if ((gid & eng::TMXMapInfo::kGidMask) < tileset->firstGid) std::abort();
    eng::Size image = tileset->imageSize.width > 0 ? tileset->imageSize : eng::Size(64, 64);
    (void)tileset->rectForGid(gid, image);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    std::filesystem::path root = std::filesystem::temp_directory_path() / "mivel-fuzz-empty";
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    folder = root.string() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map =
        eng::TMXMapInfo::parse(std::string_view(reinterpret_cast<const char*>(data), size), folder, "fuzz");
    if (map) {
        if (map->width <= 0 || map->height <= 0) std::abort();
        for (const eng::TMXLayerInfo& layer : map->layers) {
            if (layer.gids.size() != size_t(layer.width) * size_t(layer.height)) std::abort();
            for (size_t i = 0; i < std::min(layer.gids.size(), kTilesChecked); ++i)
                checkTile(*map, layer.gids[i]);
        }
    }
    eng::clearLogLines();
    return 0;
}

// What an orthogonal tile map (.tmx, the XML map format of the common tile-map editor) says, parsed with
// pugixml.
//
// Read: the map's size in tiles and its tile size; tilesets (inline, or from an external .tsx file) with
// first gid, tile size, spacing, margin and image; tile layers with name, size, visibility, opacity, offset
// and data in CSV, base64 (uncompressed, zlib or gzip) or one <tile gid=".."/> element per tile. Object
// groups, image layers and properties are skipped. File names are taken relative to the map's folder.
//
// Refused (nullopt and a log line naming the source): malformed XML, another orientation, a missing size, a
// layer whose data does not hold exactly width x height tiles or is larger than kMaxTiles, an unknown
// encoding or compression.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"

namespace eng {

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    float spacing = 0, margin = 0;
    std::string imagePath;  // as resolved against the map's folder
    Size imageSize;         // zero when the file does not say

    // The tile's rectangle in the image (origin top left) for an image of `imageSize` pixels.
    Rect rectForGid(uint32_t gid, Size imageSize) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Vec2 offset;                 // x right, y down, as the file writes it
    std::vector<uint32_t> gids;  // row-major, top row first, flip flags included
};

struct TMXMapInfo {
    static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr uint32_t kFlippedVertically = 0x40000000u;
    static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr uint32_t kGidMask = 0x1FFFFFFFu;
    static constexpr size_t kMaxTiles = size_t(1) << 22;

    int width = 0, height = 0;  // in tiles
    Size tileSize;
    std::vector<TMXTilesetInfo> tilesets;  // in file order, so by increasing first gid
    std::vector<TMXLayerInfo> layers;      // in drawing order

    // `folder` ends with '/' or is empty.
    static std::optional<TMXMapInfo> parse(std::string_view xml, const std::string& folder,
                                           std::string_view sourceName);
    static std::optional<TMXMapInfo> fromFile(std::string_view file);

    // The tileset a gid (flags masked off) belongs to; null for gid 0 or one below every first gid.
    const TMXTilesetInfo* tilesetFor(uint32_t gid) const;
};

}  // namespace eng

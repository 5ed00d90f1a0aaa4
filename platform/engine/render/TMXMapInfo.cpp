// TMXMapInfo: reading the map, its tilesets and the CSV or Base64 (optionally compressed) tile data.
#include "platform/engine/render/TMXMapInfo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Base64.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Inflate.h"

namespace eng {
namespace {

// Reads tile map XML into plain structs. fromFile resolves and loads the file, then hands the text
// and its folder to parse, which checks the map's sizes and collects tilesets and layers in
// document order. Layer data passes through a decoder for its encoding and ends as one list of
// gids. A problem found in parse ends it through the Refusal object, so a caller gets a complete
// map or nothing. Afterwards tilesetFor and rectForGid together turn a gid into an area of a
// picture.
class Refusal {
public:
    // Keeps only a view, so the source name must outlive this object.
    explicit Refusal(std::string_view source) : source_(source) {}
    std::nullopt_t operator()(const char* problem) const {
        logFormat(LogLevel::Warn, kEngineTag, "TMXTiledMap: '%.*s': %s", int(source_.size()), source_.data(),
                  problem);
        return std::nullopt;
    }

private:
    std::string_view source_;
};

std::optional<std::vector<uint32_t>> csvGids(std::string_view text) {
    std::vector<uint32_t> gids;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // A run of separators counts as one, so line ends and a trailing comma add no entries:
        // "1,,2," gives 1 and 2.
        while (p < end && (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
        if (p == end) break;
        uint32_t gid = 0;
        // Parsing as uint32_t leaves room for the flag bits, as in 2147483649, which is gid 1
        // flipped horizontally. A larger number or a stray character fails the whole layer.
        auto [next, ec] = std::from_chars(p, end, gid);
        if (ec != std::errc()) return std::nullopt;
        gids.push_back(gid);
        p = next;
    }
    return gids;
}

std::optional<std::vector<uint32_t>> base64Gids(std::string_view text, std::string_view compression) {
    auto bytes = decodeBase64(text);
    if (!bytes) return std::nullopt;
    if (compression == "zlib" || compression == "gzip") {
        bytes = inflateData(bytes->data(), bytes->size());
        if (!bytes) return std::nullopt;
    } else if (!compression.empty()) {
        return std::nullopt;
    }
    if (bytes->size() % 4 != 0) return std::nullopt;
    std::vector<uint32_t> gids(bytes->size() / 4);
    for (size_t i = 0; i < gids.size(); ++i) {
        const uint8_t* b = bytes->data() + i * 4;
        // Gids are stored as little-endian 32-bit words, so the bytes 1, 0, 0, 128 give
        // 0x80000001. Building them byte by byte keeps the result independent of the host's byte
        // order.
        gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return gids;
}

void readTileset(const pugi::xml_node& node, const std::string& folder, TMXTilesetInfo& info) {
    info.name = node.attribute("name").as_string();
    info.tileSize = {node.attribute("tilewidth").as_float(), node.attribute("tileheight").as_float()};
    info.spacing = std::max(0.0f, node.attribute("spacing").as_float());
    info.margin = std::max(0.0f, node.attribute("margin").as_float());
    pugi::xml_node image = node.child("image");
    if (const char* source = image.attribute("source").as_string(); *source) {
        info.imagePath = source[0] == '/' ? std::string(source) : folder + source;
    }
    info.imageSize = {image.attribute("width").as_float(), image.attribute("height").as_float()};
}

}  // namespace

Rect TMXTilesetInfo::rectForGid(uint32_t gid, Size image) const {
    // The gid must not be below firstGid, or the unsigned subtraction wraps; a tileset obtained
    // from tilesetFor meets this.
    uint32_t id = (gid & TMXMapInfo::kGidMask) - firstGid;
    float stride = tileSize.width + spacing;
    // Bounded as a float, so a huge or infinite image width cannot overflow the conversion; no tileset has
    // more columns than there are gids. NaN fails the test and gives one column.
    float fit = stride > 0 ? (image.width - 2 * margin + spacing) / stride : 1;
    // The last column has no gap after it, which is why spacing is added back above. With 32-pixel
    // square tiles, spacing 2, margin 1 and image width 136, (136 - 2 + 2) / 34 gives 4 columns;
    // with firstGid 1, gid 6 is then id 5, in column 1 of row 1, at (35, 35). The minimum of one
    // column keeps the divisions below from dividing by zero.
    int columns = fit >= 1 ? int(std::min(fit, float(TMXMapInfo::kGidMask))) : 1;
    float x = margin + float(id % uint32_t(columns)) * stride;
    float y = margin + float(id / uint32_t(columns)) * (tileSize.height + spacing);
    return {x, y, tileSize.width, tileSize.height};
}

// Picks the highest first gid that does not exceed the gid: with tilesets starting at 1 and 101,
// gid 100 belongs to the first and 101 to the second. The whole list is scanned, so it need not be
// sorted; on equal first gids the later tileset wins.
const TMXTilesetInfo* TMXMapInfo::tilesetFor(uint32_t gid) const {
    gid &= kGidMask;
    const TMXTilesetInfo* found = nullptr;
    for (const TMXTilesetInfo& t : tilesets) {
        if (gid >= t.firstGid && (!found || t.firstGid >= found->firstGid)) found = &t;
    }
    return gid == 0 ? nullptr : found;
}

std::optional<TMXMapInfo> TMXMapInfo::parse(std::string_view xml, const std::string& folder,
                                            std::string_view sourceName) {
    Refusal refuse(sourceName);
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return refuse("not XML");
    pugi::xml_node map = doc.child("map");
    if (!map) return refuse("no <map>");
    std::string_view orientation = map.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal") return refuse("only orthogonal maps are supported");

    TMXMapInfo info;
    info.width = map.attribute("width").as_int();
    info.height = map.attribute("height").as_int();
    info.tileSize = {map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()};
    if (info.width <= 0 || info.height <= 0 || info.tileSize.width <= 0 || info.tileSize.height <= 0) {
        return refuse("missing map or tile size");
    }

    for (pugi::xml_node node : map.children()) {
        std::string_view kind = node.name();
        if (kind == "tileset") {
            TMXTilesetInfo tileset;
            // Gid 0 means an empty tile, so no tileset may start below 1.
            tileset.firstGid = std::max(1u, node.attribute("firstgid").as_uint(1));
            // An external file supplies everything but the first gid, which depends on the map and
            // is read from the map's own element.
            if (const char* source = node.attribute("source").as_string(); *source) {
                std::string path = source[0] == '/' ? std::string(source) : folder + source;
                auto bytes = FileUtils::getInstance().getDataFromFile(path);
                pugi::xml_document external;
                if (!bytes || !external.load_buffer(bytes->data(), bytes->size()) ||
                    !external.child("tileset")) {
                    return refuse("cannot read an external tileset");
                }
                // Pictures named in an external tileset are relative to that file, not to the map.
                // For a path without a slash, rfind gives npos and npos + 1 wraps to 0, leaving an
                // empty folder.
                std::string externalFolder = path.substr(0, path.rfind('/') + 1);
                readTileset(external.child("tileset"), externalFolder, tileset);
            } else {
                readTileset(node, folder, tileset);
            }
            info.tilesets.push_back(std::move(tileset));
        } else if (kind == "layer") {
            TMXLayerInfo layer;
            layer.name = node.attribute("name").as_string();
            layer.width = node.attribute("width").as_int(info.width);
            layer.height = node.attribute("height").as_int(info.height);
            layer.visible = node.attribute("visible").as_int(1) != 0;
            float opacity = node.attribute("opacity").as_float(1);
            if (std::isnan(opacity)) opacity = 1;  // clamping keeps NaN, which no byte can hold
            // Adding 0.5 rounds to the nearest value instead of truncating: an opacity of 0.5
            // gives 128.
            layer.opacity = uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255 + 0.5f);
            layer.offset = {node.attribute("offsetx").as_float(), node.attribute("offsety").as_float()};
            if (layer.width <= 0 || layer.height <= 0 ||
                size_t(layer.width) * size_t(layer.height) > kMaxTiles) {
                return refuse("a layer has no size or is too large");
            }
            pugi::xml_node data = node.child("data");
            std::string_view encoding = data.attribute("encoding").as_string();
            std::optional<std::vector<uint32_t>> gids;
            if (encoding == "csv") {
                gids = csvGids(data.text().as_string());
            } else if (encoding == "base64") {
                gids = base64Gids(data.text().as_string(), data.attribute("compression").as_string());
            } else if (encoding.empty()) {
                // An empty but present list marks a known encoding; an unknown one leaves gids
                // unset and is refused below.
                gids.emplace();
                for (pugi::xml_node tile : data.children("tile"))
                    gids->push_back(tile.attribute("gid").as_uint());
            }
            if (!gids) return refuse("a layer's data cannot be decoded");
            // TMXLayer indexes gids by y * width + x without checking the list's size, so a short
            // list must not pass.
            if (gids->size() != size_t(layer.width) * size_t(layer.height)) {
                return refuse("a layer's data does not match its size");
            }
            layer.gids = std::move(*gids);
            info.layers.push_back(std::move(layer));
        }
    }
    return info;
}

std::optional<TMXMapInfo> TMXMapInfo::fromFile(std::string_view file) {
    FileUtils& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(file);
    auto bytes = full.empty() ? std::nullopt : files.getDataFromFile(full);
    if (!bytes) {
        logFormat(LogLevel::Warn, kEngineTag, "TMXTiledMap: cannot read '%.*s'", int(file.size()),
                  file.data());
        return std::nullopt;
    }
    // The view points into bytes, which must stay alive until parse returns; the parsed map holds
    // its own strings.
    std::string_view xml(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return parse(xml, full.substr(0, full.rfind('/') + 1), full);
}

}  // namespace eng

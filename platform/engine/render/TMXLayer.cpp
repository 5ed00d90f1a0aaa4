// TMXLayer: one sprite per tile and the look-ups by tile position.
#include "platform/engine/render/TMXLayer.h"

#include <unordered_set>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {

// Turns one layer of a parsed map into sprites. Creation copies the layer's gids, then walks the
// grid, finds the tileset for each gid, loads its picture and adds a child sprite. Gids and
// sprites sit in parallel row-major arrays, which the look-ups by position read with the same
// index.
TMXLayer* TMXLayer::create(const TMXMapInfo& map, size_t layerIndex) {
    return createWith<TMXLayer>([&](TMXLayer& l) { return l.initWithMap(map, layerIndex); });
}

bool TMXLayer::initWithMap(const TMXMapInfo& map, size_t layerIndex) {
    if (layerIndex >= map.layers.size()) return false;
    const TMXLayerInfo& info = map.layers[layerIndex];
    name_ = info.name;
    width_ = info.width;
    height_ = info.height;
    gids_ = info.gids;
    // Cells that get no sprite stay null, so both arrays keep one entry per cell.
    tiles_.assign(gids_.size(), nullptr);
    setName(info.name);
    setVisible(info.visible);
    setOpacity(info.opacity);
    setCascadeOpacityEnabled(true);
    Size tile = map.tileSize;
    setContentSize({float(map.width) * tile.width, float(map.height) * tile.height});

    // Remembers tilesets whose picture failed, so the load and the warning happen once per tileset
    // rather than once per tile.
    std::unordered_set<const TMXTilesetInfo*> unusable;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // With width 10, tile (3, 2) is entry 23. This relies on gids holding exactly width x
            // height entries, which TMXMapInfo::parse checks.
            size_t index = size_t(y) * size_t(width_) + size_t(x);
            uint32_t gid = gids_[index];
            const TMXTilesetInfo* tileset = map.tilesetFor(gid);
            if (!tileset || unusable.count(tileset)) continue;
            Texture2D* texture = tileset->imagePath.empty()
                                     ? nullptr
                                     : TextureCache::getInstance().addImage(tileset->imagePath);
            if (!texture) {
                logFormat(LogLevel::Warn, kEngineTag, "TMXLayer '%s': tileset '%s' has no picture",
                          name_.c_str(), tileset->name.c_str());
                unusable.insert(tileset);
                continue;
            }
            Size image = tileset->imageSize.width > 0 ? tileset->imageSize : texture->getContentSize();
            Sprite* sprite = Sprite::createWithTexture(texture, tileset->rectForGid(gid, image));
            if (!sprite) continue;
            sprite->setAnchorPoint({0, 0});
            // Rows count downwards in the file but y grows upwards here: with 10 rows of height
            // 32, row 0 lands at 288 and row 9 at 0. The layer offset also points down, hence the
            // minus.
            sprite->setPosition(float(x) * tile.width + info.offset.x,
                                float(height_ - 1 - y) * tile.height - info.offset.y);
            sprite->setFlippedX(gid & TMXMapInfo::kFlippedHorizontally);
            sprite->setFlippedY(gid & TMXMapInfo::kFlippedVertically);
            addChild(sprite);
            tiles_[index] = sprite;
        }
    }
    return true;
}

uint32_t TMXLayer::getTileGIDAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return gids_[size_t(y) * size_t(width_) + size_t(x)] & TMXMapInfo::kGidMask;
}

Sprite* TMXLayer::getTileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return tiles_[size_t(y) * size_t(width_) + size_t(x)].get();
}

}  // namespace eng

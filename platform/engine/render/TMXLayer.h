// One tile layer of a tile map: a node with a sprite per non-empty tile, placed on the map's grid.
//
// Tile (x, y) counts from the top-left tile, as the map file does; its sprite is anchored at its bottom left
// at (x * tile width, (rows - 1 - y) * tile height), plus the layer's offset, so the layer's content box is
// the map's. Tiles taller than the grid stick out upwards. Horizontal and vertical flip flags flip the
// sprite; the diagonal flag is ignored. Tiles whose tileset has no loadable picture are left empty (one log
// line per tileset). The layer's opacity is the node's, cascading to its tiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/TMXMapInfo.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class TMXLayer : public Node {
public:
    static TMXLayer* create(const TMXMapInfo& map, size_t layerIndex);
    bool initWithMap(const TMXMapInfo& map, size_t layerIndex);

    const std::string& getLayerName() const { return name_; }
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    // The tile's gid without flip flags; 0 for an empty tile or a position outside the layer.
    uint32_t getTileGIDAt(int x, int y) const;
    // The tile's sprite; null for an empty tile or a position outside the layer.
    Sprite* getTileAt(int x, int y) const;

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> gids_;
    std::vector<RefPtr<Sprite>> tiles_;
};

}  // namespace eng

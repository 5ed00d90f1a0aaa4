// TMXTiledMap: creation from a file and one layer child per tile layer.
#include "platform/engine/render/TMXTiledMap.h"

#include "platform/engine/base/Ref.h"

namespace eng {

// Builds a map node from a file: parsing comes first, then a copy of the parsed map is kept and
// one child is added per layer, numbered by its place in the file. Looking up a layer by name
// searches those children.
TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    return createWith<TMXTiledMap>([&](TMXTiledMap& m) { return m.initWithFile(tmxFile); });
}

bool TMXTiledMap::initWithFile(const std::string& tmxFile) {
    std::optional<TMXMapInfo> map = TMXMapInfo::fromFile(tmxFile);
    return map && initWithMap(*map);
}

bool TMXTiledMap::initWithMap(const TMXMapInfo& map) {
    map_ = map;
    setContentSize({float(map.width) * map.tileSize.width, float(map.height) * map.tileSize.height});
    for (size_t i = 0; i < map.layers.size(); ++i) {
        // A layer that cannot be created is left out; the map still succeeds.
        if (TMXLayer* layer = TMXLayer::create(map, i)) addChild(layer, int(i));
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

}  // namespace eng

// A tile map node: an orthogonal .tmx map (TMXMapInfo) shown as one TMXLayer child per tile layer, in file
// order.
//
// The content size is the map's size in tiles times the tile size; the anchor is the bottom left. Creation
// fails (null, with a log line) when the file is missing or refused by the parser.
#pragma once

#include <string>

#include "platform/engine/render/TMXLayer.h"
#include "platform/engine/render/TMXMapInfo.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class TMXTiledMap : public Node {
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    bool initWithFile(const std::string& tmxFile);
    bool initWithMap(const TMXMapInfo& map);

    // In tiles.
    Size getMapSize() const { return {float(map_.width), float(map_.height)}; }
    Size getTileSize() const { return map_.tileSize; }
    const TMXMapInfo& getMapInfo() const { return map_; }
    // The first layer with the name; null when there is none.
    TMXLayer* getLayer(const std::string& name) const;

private:
    TMXMapInfo map_;
};

}  // namespace eng

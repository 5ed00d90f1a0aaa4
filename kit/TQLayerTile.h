// A kit layer covered by a grid of identical tiles of one picture, drawn as one batch.
//
// The tile picture is scaled by the tile scale; tile (column, row) sits at (column x width, row x height) of
// the scaled tile, from the layer's origin. The hit area is the grid (and any kit children), not the layer's
// size.
#pragma once

#include <string>

#include "kit/TQLayer.h"

namespace eng {
class SpriteBatchNode;
}

class TQLayerTile : public TQLayer {
public:
    static TQLayerTile* create(const std::string& file, float scale, int columns, int rows);
    bool init(const std::string& file, float scale, int columns, int rows);
    using TQLayer::init;

    void initContentRectInWorldEdge(float& minX, float& minY, float& maxX, float& maxY) override;

    float getOneTileWidth() const { return tileWidth_; }
    float getOneTileHeight() const { return tileHeight_; }
    float getTileWidth() const { return float(columns_) * tileWidth_; }
    float getTileHeight() const { return float(rows_) * tileHeight_; }
    const std::string& getTileSpriteFileName() const { return file_; }
    eng::SpriteBatchNode* getBatchNode() const { return batch_; }

private:
    std::string file_;
    float scale_ = 1;
    int columns_ = 0, rows_ = 0;
    float tileWidth_ = 0, tileHeight_ = 0;
    eng::SpriteBatchNode* batch_ = nullptr;  // a child
};

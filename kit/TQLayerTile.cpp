// TQLayerTile: the tile grid and its hit area.
#include "kit/TQLayerTile.h"

#include <algorithm>

#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteBatchNode.h"

TQLayerTile* TQLayerTile::create(const std::string& file, float scale, int columns, int rows) {
    return eng::createWith<TQLayerTile>([&](TQLayerTile& t) { return t.init(file, scale, columns, rows); });
}

// Fails before any tile exists when the base layer or the batch cannot be made, so the tile code
// below can rely on batch_.
bool TQLayerTile::init(const std::string& file, float scale, int columns, int rows) {
    if (!TQLayer::init()) return false;
    batch_ = eng::SpriteBatchNode::create(file, eng::SpriteBatchNode::kDefaultCapacity);
    if (!batch_) return false;
    file_ = file;
    scale_ = scale;
    columns_ = columns;
    rows_ = rows;
    addChild(batch_);
    auto addTile = [&](eng::Vec2 position) {
        // Tiles take the batch's own texture, since a batch node draws sprites of a single
        // texture.
        eng::Sprite* tile = eng::Sprite::createWithTexture(batch_->getTexture());
        tile->setAnchorPoint({0, 0});
        tile->setScale(scale);
        tile->setPosition(position);
        batch_->addChild(tile);
        return tile;
    };
    // The tile at the origin is made first to measure the scaled size: a 100 x 50 picture at scale
    // 0.5 gives 50 x 25, which puts tile (2, 1) at (100, 25).
    eng::Rect box = addTile({0, 0})->getBoundingBox();
    tileWidth_ = box.size.width;
    tileHeight_ = box.size.height;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Tile (0, 0) already exists from the measuring step.
            if (column != 0 || row != 0) addTile({float(column) * tileWidth_, float(row) * tileHeight_});
        }
    }
    return true;
}

// Widens the caller's edges instead of overwriting them, so they must hold starting values: a minX
// of 10 becomes 4 if the grid begins at 4.
void TQLayerTile::initContentRectInWorldEdge(float& minX, float& minY, float& maxX, float& maxY) {
    eng::Rect world = getNodeToWorldTransform().applyToRect({0, 0, getTileWidth(), getTileHeight()});
    minX = std::min(minX, world.getMinX());
    minY = std::min(minY, world.getMinY());
    maxX = std::max(maxX, world.getMaxX());
    maxY = std::max(maxY, world.getMaxY());
}

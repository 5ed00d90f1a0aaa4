// Tile maps: a tiny orthogonal map with a CSV layer and a zlib-compressed base64 layer, tile placement,
// flips, and the maps the parser refuses.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/TMXTiledMap.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

class TMXTiledMapTest : public ::testing::Test {
protected:
    mivel::test::Harness harness_;
};

TEST_F(TMXTiledMapTest, LoadsTheMapAndItsLayers) {
    TMXTiledMap* map = TMXTiledMap::create(mediaFixture("tiny.tmx"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(8, 8));
    // Map size times tile size: 3 * 8 = 24 wide and 2 * 8 = 16 high.
    EXPECT_EQ(map->getContentSize(), Size(24, 16));
    ASSERT_EQ(map->getChildrenCount(), 2u);  // the object group is not a layer
    ASSERT_EQ(map->getMapInfo().tilesets.size(), 1u);
    // At 8 pixels a tile this picture holds two tiles: gid 1 at x = 0 and gid 2 at x = 8.
    EXPECT_EQ(map->getMapInfo().tilesets[0].imageSize, Size(16, 8));

    TMXLayer* ground = map->getLayer("ground");
    TMXLayer* top = map->getLayer("top");
    ASSERT_TRUE(ground && top);
    EXPECT_EQ(map->getLayer("spawns"), nullptr);
    // Only cells with a tile get a sprite: of the 3 * 2 = 6 cells, two are empty in each layer.
    EXPECT_EQ(ground->getChildrenCount(), 4u);
    EXPECT_EQ(top->getChildrenCount(), 4u);
    EXPECT_EQ(top->getOpacity(), 128);
}

// One cell and what it should hold. A gid of 0 means no tile, and then position, picture and
// flippedX are not looked at.
struct TileCase {
    const char* layer;
    int x, y;
    uint32_t gid;
    Vec2 position;
    Rect picture;
    bool flippedX;
};

// WithParamInterface adds the parameter to the existing fixture, so these tests share its harness
// set-up.
class TMXTiles : public TMXTiledMapTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TMXTiles, SitOnTheGridWithTheirTilesetRectangle) {
    const TileCase& c = GetParam();
    TMXTiledMap* map = TMXTiledMap::create(mediaFixture("tiny.tmx"));
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->getLayer(c.layer);
    ASSERT_NE(layer, nullptr);
    // The gid comes back without flip flags: the flipped tile at (0, 1) of "top" still reads as 1,
    // and only its sprite tells of the flip.
    EXPECT_EQ(layer->getTileGIDAt(c.x, c.y), c.gid);
    Sprite* tile = layer->getTileAt(c.x, c.y);
    // Covers empty cells and also cells outside the map, such as (5, 5) in a 3 by 2 map: both read
    // as gid 0 with no sprite.
    if (c.gid == 0) {
        EXPECT_EQ(tile, nullptr);
        return;
    }
    ASSERT_NE(tile, nullptr);
    // Worked for "ground" (1, 0): x = 1 * 8 = 8 and y = (2 - 1 - 0) * 8 = 8. For "top" (0, 1) the
    // cell is at (0, 0), and the offset of 2 right and 1 down moves it to (2, -1).
    EXPECT_EQ(tile->getPosition(), c.position);
    // With this anchor the position above is the cell's bottom left corner rather than its centre.
    EXPECT_EQ(tile->getAnchorPoint(), Vec2(0, 0));
    // Gids start at 1, so gid 2 is the second tile, 8 pixels into the picture.
    EXPECT_EQ(tile->getTextureRect(), c.picture);
    EXPECT_EQ(tile->isFlippedX(), c.flippedX);
}

// Rows count from the top: row 0 is drawn at y = 8 in a two-row map. The top layer is offset by (2, 1), y
// down.
INSTANTIATE_TEST_SUITE_P(Tiles, TMXTiles,
                         ::testing::Values(TileCase{"ground", 0, 0, 1, {0, 8}, {0, 0, 8, 8}, false},
                                           TileCase{"ground", 1, 0, 2, {8, 8}, {8, 0, 8, 8}, false},
                                           TileCase{"ground", 2, 0, 0, {}, {}, false},
                                           TileCase{"ground", 2, 1, 2, {16, 0}, {8, 0, 8, 8}, false},
                                           TileCase{"top", 0, 0, 2, {2, 7}, {8, 0, 8, 8}, false},
                                           TileCase{"top", 0, 1, 1, {2, -1}, {0, 0, 8, 8}, true},
                                           TileCase{"top", 5, 5, 0, {}, {}, false}));

// A map text to refuse; `logged` is a fragment of the reason that must show up in the log, so a
// map turned down for the wrong reason fails the test.
struct BadMap {
    const char* name;
    const char* xml;
    const char* logged;
};

class TMXBadMaps : public TMXTiledMapTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(TMXBadMaps, AreRefusedWithALogLine) {
    clearLogLines();
    // The text is parsed directly, without a file. The last argument is the name that the log line
    // has to mention.
    EXPECT_FALSE(TMXMapInfo::parse(GetParam().xml, "", "bad.tmx"));
    EXPECT_TRUE(logContains("bad.tmx"));
    EXPECT_TRUE(logContains(GetParam().logged)) << GetParam().logged;
}

// ShortData gives 3 ids for 2 * 2 = 4 cells. HugeLayer asks for 100000 * 100000 = 10^10 cells,
// more than 32 bits can count, and has to be refused for its size rather than for its single
// value. The cases from ShortData on leave the orientation out and still get as far as their
// layer, so only a different orientation is refused, not a missing one.
INSTANTIATE_TEST_SUITE_P(
    Maps, TMXBadMaps,
    ::testing::Values(
        BadMap{"NotXml", "<map width=", "not XML"},
        BadMap{"Isometric",
               R"(<map orientation="isometric" width="1" height="1" tilewidth="8" tileheight="8"/>)",
               "orthogonal"},
        BadMap{"NoSize", R"(<map orientation="orthogonal" tilewidth="8" tileheight="8"/>)", "size"},
        BadMap{"ShortData",
               R"(<map width="2" height="2" tilewidth="8" tileheight="8">
                    <layer name="a" width="2" height="2"><data encoding="csv">1,2,3</data></layer></map>)",
               "does not match"},
        BadMap{"UnknownCompression",
               R"(<map width="1" height="1" tilewidth="8" tileheight="8">
                    <layer name="a" width="1" height="1"><data encoding="base64" compression="zstd">AQAAAA==</data>
                    </layer></map>)",
               "cannot be decoded"},
        BadMap{"CorruptZlib",
               R"(<map width="1" height="1" tilewidth="8" tileheight="8">
                    <layer name="a" width="1" height="1"><data encoding="base64" compression="zlib">eJxjZGBgAAAA</data>
                    </layer></map>)",
               "cannot be decoded"},
        BadMap{"HugeLayer",
               R"(<map width="100000" height="100000" tilewidth="8" tileheight="8">
                    <layer name="a"><data encoding="csv">1</data></layer></map>)",
               "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TMXTiledMapTest, ReadsPlainTileElementsAndSkipsTilesWithoutAPicture) {
    clearLogLines();
    // The directory argument is where the tileset's picture is looked for; gone.png is not found
    // there.
    auto info = TMXMapInfo::parse(R"(<map width="2" height="1" tilewidth="4" tileheight="4">
        <tileset firstgid="1" name="lost" tilewidth="4" tileheight="4"><image source="gone.png"/></tileset>
        <layer name="a" width="2" height="1"><data><tile gid="1"/><tile/></data></layer></map>)",
                                  mediaFixture(""), "plain.tmx");
    ASSERT_TRUE(info);
    ASSERT_EQ(info->layers.size(), 1u);
    // A tile element without a gid counts as 0, an empty cell.
    EXPECT_EQ(info->layers[0].gids, (std::vector<uint32_t>{1, 0}));
    TMXLayer* layer = TMXLayer::create(*info, 0);
    ASSERT_NE(layer, nullptr);
    // Without a picture no sprite can be made for gid 1, but the layer is still created and keeps
    // the gid. The log names the tileset, not just the picture.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getTileGIDAt(0, 0), 1u);
    EXPECT_TRUE(logContains("lost"));
}

TEST_F(TMXTiledMapTest, AMissingFileGivesNoMap) {
    clearLogLines();
    EXPECT_EQ(TMXTiledMap::create("maps/none.tmx"), nullptr);
    EXPECT_TRUE(logContains("maps/none.tmx"));
}

}  // namespace
}  // namespace eng::testing

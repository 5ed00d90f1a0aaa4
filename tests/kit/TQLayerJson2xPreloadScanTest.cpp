// The preloader's scan of version-2 layouts, on the same files the reader tests read: the pictures, skeletons
// and nested layouts it lists are the ones the reader then loads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "kit/TQLayerJson2x.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQSkeletonAnimation.h"
#include "platform/engine/data/Json.h"
#include "tests/kit/TQLayerJson2xFixture.h"

namespace {

using Record = TQLayerJsonPreload::PreloadJsonResourceInfo;
using mivel::test::Layout2Fixture;

class TQLayerJson2xPreloadScan : public Layout2Fixture {
protected:
    std::unique_ptr<Record> scan(const std::string& file) {
        auto record = std::make_unique<Record>();
        record->request = std::make_unique<TQLayerJsonPreload::PreloadInfo>();
        record->request->file = file;
        auto document = TQLayerJson::readJsonFromFile(file);
        EXPECT_NE(document, nullptr) << file;
        if (document) TQLayerJsonPreload::parseJsonPreloadRoot2x(*record, document->root());
        return record;
    }
};

TEST_F(TQLayerJson2xPreloadScan, ListsWhatTheReaderLoads) {
    struct Row {
        const char* file;
        std::set<std::string> images;
        std::set<std::string> layouts;
    };
    const Row rows[] = {
        // Editor-only and layout-only sprites load nothing; a missing picture is not listed.
        {"nodes.json", {"pic/w10h10.png"}, {}},
        // Image views, the three pictures of a button, and the page of a bitmap font.
        {"widgets.json", {"pic/w10h10.png", "pic/w40h20.png", "digits.png"}, {}},
        {"backgrounds.json", {"pic/w10h10.png", "pic/w40h20.png"}, {}},
        // Sprites, and the picture a timeline frame shows.
        {"timeline.json", {"pic/w10h10.png", "pic/w40h20.png"}, {}},
        {"outer.json", {}, {"inner.json"}},
        {"twice.json", {}, {"inner.json"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::unique_ptr<Record> record = scan(row.file);
        EXPECT_EQ(record->images, row.images);
        EXPECT_EQ(record->layouts, row.layouts);
        EXPECT_TRUE(record->skeletons.empty());
        EXPECT_NE(load(row.file), nullptr) << "the reader takes the file too";
    }
}

TEST_F(TQLayerJson2xPreloadScan, ListsSkeletonsWithTheAtlasTheReaderUses) {
    std::unique_ptr<Record> record = scan("files.json");
    TQLayerJson2x* layout = load("files.json");
    ASSERT_NE(layout, nullptr);
    TQSkeletonAnimation* hero = layout->getSubSkeleton("hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(record->skeletons.count("box.json"), 1u);
    EXPECT_EQ(record->skeletons.at("box.json"), hero->getAtlasFile());
    EXPECT_EQ(record->images.count("pic/w10h10.png"), 1u) << "the scroll views' items";
    EXPECT_TRUE(record->layouts.empty());
}

}  // namespace

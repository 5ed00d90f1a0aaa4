// The preloader's scan of version-1 layouts: the pictures of image views, bitmap fonts and the three pictures
// of a button, skeleton pairs with their atlas pages, and sprite-sheet layouts, whose tree names frames, not
// files, so only the sheet pictures are loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kit/TQLayerJsonPreload.h"
#include "tests/kit/TQLayerJsonFixture.h"

namespace {

using Record = TQLayerJsonPreload::PreloadJsonResourceInfo;

// Layouts are written as text by each test, so that a tree and the files expected from it stand
// side by side; the fixture supplies the pictures and the atlas they name.
class TQLayerJson1xPreloadScan : public mivel::test::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // The scan leaves out pictures it cannot find, so those a row expects must exist before it
        // runs; ui/gone.png is missing from this list for the opposite case.
        for (const char* name : {"ui/normal.png", "ui/pressed.png", "ui/disabled.png", "font/digits.png"})
            writePicture(name, 4, 4);
        skeleton = harness->writablePath() + "pets.json";
        atlas = harness->writablePath() + "pets.atlas";
        atlasPage = harness->writablePath() + "ui/normal.png";
        // The first line after the blank one names the page, and size and filter describe it. The
        // name is relative to the atlas, so the scan must list it as atlasPage, with the directory
        // in front.
        std::ofstream(atlas) << "\nui/normal.png\nsize: 4,4\nfilter: Linear,Linear\n";
        // customProperty is a string that holds JSON of its own, so its quotes are escaped once
        // more. The raw literal passes the backslashes on to the file unchanged.
        skeletonNode = R"({"classname": "HXSpineView", "options": {"customProperty":
            "{\"JsonFile\": \")" +
                       skeleton + R"(\", \"AtlasFile\": \")" + atlas + R"(\"}"}})";
    }
    // The record of a layout whose tree holds `children` (JSON node objects) and whose top level adds
    // `extra`.
    std::unique_ptr<Record> scan(const std::string& children, const std::string& extra = "") {
        std::string file = harness->writablePath() + "scan.json";
        // The extra text lands behind the closing brace of widgetTree, so it must begin with a
        // comma. The stream is a temporary and closes at the end of the statement, before
        // parseJson opens the file.
        std::ofstream(file) << R"({"widgetTree": {"classname": "Panel", "children": [)" << children << "]}"
                            << extra << "}";
        auto record = std::make_unique<Record>();
        // parseJson is handed just the record, so the file name has to be in its request first.
        record->request = std::make_unique<TQLayerJsonPreload::PreloadInfo>();
        record->request->file = file;
        TQLayerJsonPreload::parseJson(*record);
        return record;
    }

    // A skeleton node naming the pair; the atlas's one page is a picture beside it.
    std::string skeleton, atlas, atlasPage, skeletonNode;
};

TEST_F(TQLayerJson1xPreloadScan, ListsThePicturesAndSkeletonsOfEachKind) {
    std::string w = harness->writablePath();
    // Sets and a map make the comparison independent of the order of finding; skeletons maps the
    // skeleton file to its atlas file.
    struct Row {
        const char* name;
        std::string children;
        std::set<std::string> images;
        std::map<std::string, std::string> skeletons;
    };
    const Row rows[] = {
        {"image view",
         R"({"classname": "ImageView", "options": {"fileNameData": {"path": "pic/w10h10.png"}}})",
         {"pic/w10h10.png"},
         {}},
        {"bitmap font: its page picture",
         R"({"classname": "LabelBMFont", "options": {"fileNameData": {"path": "font/digits.fnt"}}})",
         {"font/digits.png"},
         {}},
        {"button: all three pictures",
         R"({"classname": "Button", "options": {"normalData": {"path": "ui/normal.png"},
             "pressedData": {"path": "ui/pressed.png"}, "disabledData": {"path": "ui/disabled.png"}}})",
         {"ui/normal.png", "ui/pressed.png", "ui/disabled.png"},
         {}},
        {"button: missing pictures are left out",
         R"({"classname": "Button", "options": {"normalData": {"path": "ui/normal.png"},
             "pressedData": {"path": "ui/gone.png"}}})",
         {"ui/normal.png"},
         {}},
        {"skeleton: the pair and the atlas pages", skeletonNode, {atlasPage}, {{skeleton, atlas}}},
        {"skeleton without an atlas",
         R"({"classname": "HXSpineView", "options": {"customProperty": "{\"JsonFile\": \"a.json\"}"}})",
         {},
         {}},
        {"nested children",
         R"({"classname": "Panel", "children": [
             {"classname": "ImageView", "options": {"fileNameData": {"path": "pic/w40h20.png"}}}]})",
         {"pic/w40h20.png"},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Record> record = scan(row.children);
        EXPECT_EQ(record->images, row.images);
        EXPECT_EQ(record->skeletons, row.skeletons);
    }
}

TEST_F(TQLayerJson1xPreloadScan, SpriteSheetLayoutsLoadTheSheetsNotTheFrameNames) {
    // The three picture names here also exist as files, as the second scan shows by listing them,
    // so their absence from the first result is due to the sheets.
    const std::string children =
        R"({"classname": "ImageView", "options": {"fileNameData": {"path": "pic/w10h10.png"}}},
           {"classname": "Button", "options": {"normalData": {"path": "ui/normal.png"}}},
           {"classname": "LabelBMFont", "options": {"fileNameData": {"path": "font/digits.fnt"}}},)" +
        skeletonNode;
    // One plist and one picture make a pair. sheet.png is expected with the layout's directory in
    // front, since scan.json lies in the writable path.
    std::unique_ptr<Record> sheets =
        scan(children, R"(, "textures": ["sheet.plist"], "texturesPng": ["sheet.png"])");
    EXPECT_EQ(sheets->images, (std::set<std::string>{harness->writablePath() + "sheet.png", atlasPage}))
        << "the sheet beside the layout, and a skeleton's pages still";
    EXPECT_EQ(sheets->skeletons.size(), 1u);

    // Two plists against one picture: the names in the tree count as files again, and sheet.png is
    // not listed either.
    std::unique_ptr<Record> unequal =
        scan(children, R"(, "textures": ["sheet.plist", "other.plist"], "texturesPng": ["sheet.png"])");
    EXPECT_EQ(unequal->images,
              (std::set<std::string>{"pic/w10h10.png", "ui/normal.png", "font/digits.png", atlasPage}))
        << "lists of different lengths are no sprite sheets";
}

}  // namespace

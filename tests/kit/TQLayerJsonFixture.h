// A fixture for layout tests: the kit fixture with the hand-written layouts of tests/fixtures/layout and the
// skeleton fixtures on the search path, and the flat pictures those layouts name written into the test's own
// folder ("pic/w10h10.png" is 10 x 10, "pic/w40h20.png" 40 x 20, "sheet.png" the sprite sheet's page).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/TQLayerJson1x.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "tests/kit/KitFixture.h"

namespace mivel::test {

class LayoutFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        previousSearchPaths_ = files.searchPaths();
        writePicture("pic/w10h10.png", 10, 10);
        writePicture("pic/w40h20.png", 40, 20);
        writePicture("sheet.png", 32, 32);
        files.setSearchPaths({MIVEL_SOURCE_DIR "/tests/fixtures/layout/",
                              MIVEL_SOURCE_DIR "/tests/fixtures/skeleton/", harness->writablePath()});
        files.purgeCachedEntries();
    }
    void TearDown() override {
        held_.clear();
        eng::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
        eng::FileUtils::getInstance().purgeCachedEntries();
        KitFixture::TearDown();
    }

    void writePicture(const std::string& name, int width, int height) const {
        eng::Image image;
        ASSERT_TRUE(image.initWithRgba(std::vector<uint8_t>(size_t(width * height * 4), 200), width, height));
        std::filesystem::path path = harness->writablePath() + name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(image.saveToFile(path.string()));
    }

    // The version-1 layout of a fixture file, kept alive for the test; null when it could not be read.
    TQLayerJson1x* load(const std::string& file) {
        TQLayerJson1x* layout = TQLayerJson1x::create(file);
        if (layout) held_.push_back(layout);
        return layout;
    }
    // The same, added to the running scene so that its actions step.
    TQLayerJson1x* show(const std::string& file) {
        TQLayerJson1x* layout = load(file);
        if (layout) harness->scene()->addChild(layout);
        return layout;
    }

private:
    std::vector<std::string> previousSearchPaths_;
    std::vector<eng::RefPtr<TQLayerJson1x>> held_;
};

}  // namespace mivel::test

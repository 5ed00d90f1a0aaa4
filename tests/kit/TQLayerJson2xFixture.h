// A fixture for version-2 layout tests: the layout fixture with the hand-written layouts of
// tests/fixtures/layout2 searched first, and the media fixtures (bitmap font, particles, tile map) searched
// last.
#pragma once

#include <string>
#include <vector>

#include "kit/TQLayerJson2x.h"
#include "tests/kit/TQLayerJsonFixture.h"

namespace mivel::test {

class Layout2Fixture : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        std::vector<std::string> paths = files.searchPaths();
        paths.insert(paths.begin(), MIVEL_SOURCE_DIR "/tests/fixtures/layout2/");
        paths.push_back(MIVEL_SOURCE_DIR "/tests/fixtures/media/");
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
    }
    void TearDown() override {
        held_.clear();
        LayoutFixture::TearDown();
    }

    // The version-2 layout of a fixture file, kept alive for the test; null when it could not be read.
    TQLayerJson2x* load(const std::string& file) {
        TQLayerJson2x* layout = TQLayerJson2x::create(file);
        if (layout) held_.push_back(layout);
        return layout;
    }
    // The same, added to the running scene so that its actions step.
    TQLayerJson2x* show(const std::string& file) {
        TQLayerJson2x* layout = load(file);
        if (layout) harness->scene()->addChild(layout);
        return layout;
    }

private:
    std::vector<eng::RefPtr<TQLayerJson2x>> held_;
};

}  // namespace mivel::test

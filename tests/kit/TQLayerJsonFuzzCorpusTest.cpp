// Replays the layout fuzz seeds, and every input kept from a fuzzer crash (fuzz/corpus/layout_v1/), through
// the version-1 reader in the sanitized test build: each builds a layout or is refused with a log line, and
// what is built plays and stops its animations in a running scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/TQLayerJson1x.h"
#include "platform/engine/data/Json.h"
#include "tests/kit/KitFixture.h"

namespace {

using mivel::test::KitFixture;

class TQLayerJsonFuzzCorpus : public KitFixture {};

TEST_F(TQLayerJsonFuzzCorpus, InputsBuildALayoutOrAreRefusedWithALogLine) {
    std::filesystem::path dir = std::filesystem::path(MIVEL_SOURCE_DIR) / "fuzz/corpus/layout_v1";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++inputs;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        eng::clearLogLines();
        auto document = eng::JsonDocument::parse(bytes, name);
        if (!document) continue;
        eng::RefPtr<TQLayerJson1x> layout(new TQLayerJson1x());
        layout->release();  // the pointer holds the one reference
        if (!layout->initFromJson(document->root(), name)) {
            EXPECT_TRUE(eng::logContains(name + " has no \"widgetTree\" object", "TQUtils"));
            continue;
        }
        harness->scene()->addChild(layout.get());
        layout->playAllAnimation();
        harness->advance(0.5);
        layout->stopAllAnimation();
        layout->removeFromParent();
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace

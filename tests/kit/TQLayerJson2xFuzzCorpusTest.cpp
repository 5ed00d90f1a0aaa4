// Replays the version-2 layout fuzz seeds, and every input kept from a fuzzer crash (fuzz/corpus/layout_v2/),
// through the reader in the sanitized test build: each builds a layout or is refused with a log line, and
// what is built plays every segment in a running scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQLayerJson2x.h"
#include "platform/engine/data/Json.h"
#include "tests/kit/TQLayerJson2xFixture.h"
#include "tests/support/FuzzCorpus.h"

namespace {

using mivel::test::Layout2Fixture;

class TQLayerJson2xFuzzCorpus : public Layout2Fixture {};

TEST_F(TQLayerJson2xFuzzCorpus, InputsBuildALayoutOrAreRefusedWithALogLine) {
    for (const auto& input : mivel::test::fuzzCorpus("layout_v2")) {
        SCOPED_TRACE(input.name);
        eng::clearLogLines();
        auto document = eng::JsonDocument::parse(input.bytes, input.name);
        if (!document) continue;
        eng::RefPtr<TQLayerJson2x> layout(new TQLayerJson2x());
        layout->release();  // the pointer holds the one reference
        if (!layout->initFromJson(document->root(), input.name)) {
            EXPECT_TRUE(
                eng::logContains(input.name + " has no \"Content\".\"Content\".\"ObjectData\" object") ||
                eng::logContains(input.name + " would be read inside itself"));
            continue;
        }
        harness->scene()->addChild(layout.get());
        eng::RefPtr<eng::Node> target(eng::Node::create());
        harness->scene()->addChild(target.get());
        if (TQActionTimeline* timeline = layout->getActionTimeline()) {
            for (const auto& info : std::vector(timeline->getAnimationInfos())) {
                layout->playAnimationFramesOnly(info.name, false, true, nullptr, {});
                layout->playAnimationRelative(target.get(), info.name, false, true, {});
            }
        }
        layout->playAllAnimation(false, true);
        harness->advance(0.5);
        layout->stopAllAnimation();
        layout->removeFromParent();
        target->removeFromParent();
    }
}

}  // namespace

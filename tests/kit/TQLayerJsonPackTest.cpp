// The layouts of the generated sample pack read completely: every node built, every picture found, every
// animated node known. This keeps the pack's writer and the reader in agreement on the file format.
#include <gtest/gtest.h>

#include <string>

#include "kit/TQLayerJson1x.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "tests/kit/KitFixture.h"

namespace {

using mivel::test::KitFixture;

// Builds the layout of each file in game/json through the reader, then parses the same file a
// second time as plain JSON to have something to compare with. A picture or node lost on the way
// shows in the log, an animated node lost shows as a track count below the one in the file.
class TQLayerJsonPack : public KitFixture {};

TEST_F(TQLayerJsonPack, EverySampleLayoutReadsWithoutLosingAnything) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.isDirectoryExist("game/json")) GTEST_SKIP() << "no sample pack in " << files.resourceRoot();
    std::vector<std::string> names = files.listFolder("game/json");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string file = "game/json/" + name;
        SCOPED_TRACE(file);
        // Emptied per file, so that a line found below belongs to the layout named in the trace.
        eng::clearLogLines();
        eng::RefPtr<TQLayerJson1x> layout(TQLayerJson1x::create(file));
        ASSERT_TRUE(layout);
        for (const eng::LogLine& line : eng::logLines()) {
            EXPECT_NE(line.tag, "TQUtils") << line.message;
            EXPECT_NE(line.level, eng::LogLevel::Warn) << line.tag << ": " << line.message;
        }
        auto document = TQLayerJson::readJsonFromFile(file);
        ASSERT_NE(document, nullptr);
        const eng::JsonValue* animation = document->root().getObject("animation");
        const eng::JsonValue* list = animation ? animation->getArray("actionlist") : nullptr;
        // A layout without an "animation" object or an "actionlist" leaves the list null, and the
        // loop then has nothing to compare.
        for (size_t i = 0; list && i < list->size(); ++i) {
            const eng::JsonValue& element = *list->at(i);
            const TQJsonAnimation* read = layout->getAnimation(element.getString("name"));
            ASSERT_NE(read, nullptr) << element.getString("name");
            EXPECT_EQ(read->getTracks().size(), element.getArray("actionnodelist")->size())
                << "every animated node found, with its key frames";
        }
    }
}

}  // namespace

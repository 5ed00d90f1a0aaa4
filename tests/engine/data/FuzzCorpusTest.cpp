// Replays the fuzz seeds and every input kept from a fuzzer crash (both live in fuzz/corpus/<target>/)
// through the readers in the ordinary sanitized test build, so a fixed crash stays fixed without running the
// fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/data/Plist.h"
#include "platform/engine/data/UserDefaultsFormat.h"
#include "tests/support/FuzzCorpus.h"

namespace eng {
namespace {

class FuzzCorpusTest : public ::testing::Test {
protected:
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }
};

// Each reader either answers a value or fails with its log line; it never crashes or fails silently.
TEST_F(FuzzCorpusTest, JsonInputsParseOrFailWithALogLine) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("json")) {
        clearLogLines();
        if (!JsonDocument::parse(bytes, name)) {
            EXPECT_TRUE(logContains(name + ": JSON error at byte")) << name;
        }
    }
}

TEST_F(FuzzCorpusTest, PlistInputsParseOrFailWithALogLine) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("plist")) {
        clearLogLines();
        if (!PlistValue::parse(bytes, name)) {
            EXPECT_TRUE(logContains(name + ": plist error at byte")) << name;
        }
    }
}

TEST_F(FuzzCorpusTest, ImageInputsDecodeOrFailWithALogLine) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("image")) {
        clearLogLines();
        Image image;
        if (image.initWithData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, name)) {
            EXPECT_EQ(image.pixels().size(), size_t(image.width()) * size_t(image.height()) * 4) << name;
        } else {
            EXPECT_TRUE(logContains(name + ": ")) << name;
        }
    }
}

TEST_F(FuzzCorpusTest, UserDefaultsInputsThatLoadEncodeBackToTheSameValues) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("user_defaults")) {
        auto values = decodeDefaults(bytes);
        if (!values) continue;
        std::string text = encodeDefaults(*values);
        auto again = decodeDefaults(text);
        ASSERT_TRUE(again.has_value()) << name;
        EXPECT_EQ(encodeDefaults(*again), text) << name;
    }
}

}  // namespace
}  // namespace eng

// Replays the unscrambler's fuzz corpus with the shipped settings: a marked input unscrambles to its bytes
// XORed with the key stream as defined (computed the slow way) and scrambles back to itself, an unmarked one
// is left alone, and every input comes back unchanged from a scramble and unscramble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/HXScrambleCodec.h"
#include "tests/framework/ScrambleTestSupport.h"
#include "tests/support/FuzzCorpus.h"

namespace {

TEST(HXScrambleFuzzCorpus, InputsDecodeAsDefinedAndSurviveARoundTrip) {
    HXScrambleSettings settings = HXScrambleSettings::builtIn();
    std::string error;
    auto codec = HXScrambleCodec::create(settings, error);
    ASSERT_NE(codec, nullptr) << error;
    int marked = 0;
    for (const auto& [name, text] : mivel::test::fuzzCorpus("scramble")) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> input(text.begin(), text.end());
        std::vector<uint8_t> decoded = input;
        codec->decode(decoded);
        if (codec->endsWithMarker(input)) {
            ++marked;
            std::vector<uint8_t> expected(input.begin(), input.end() - 3);
            std::vector<uint8_t> stream = mivel::test::literalKeyStream(settings, expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                expected[i] ^= stream[i];
            EXPECT_EQ(decoded, expected);
            codec->encode(decoded);
            EXPECT_EQ(decoded, input);
        } else {
            EXPECT_EQ(decoded, input);
        }
        std::vector<uint8_t> scrambled = input;
        codec->encode(scrambled);
        codec->decode(scrambled);
        EXPECT_EQ(scrambled, input);
    }
    EXPECT_GT(marked, 0);  // the corpus holds scrambled files, or the first branch is never taken
}

}  // namespace

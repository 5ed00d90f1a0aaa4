// The codec: the key table against hand-worked values, the fast key stream against the literal definition
// over parameters at their bounds, and where the marker decides what decoding does.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/HXScrambleCodec.h"
#include "tests/framework/ScrambleTestSupport.h"

namespace {

using mivel::test::literalKeyStream;
using mivel::test::patternBytes;

// Builds codecs from adjusted settings and compares them with results obtained another way: table
// entries worked out by hand, and a key stream computed by literalKeyStream. Settings go through
// HXScrambleCodec::create; applyKeyStream then XORs bytes in place, and encode and decode add the
// marker handling around that. makeCodec records a failure but still returns null, so callers
// assert on the codec before they use it.
std::shared_ptr<const HXScrambleCodec> makeCodec(const HXScrambleSettings& settings) {
    std::string error;
    auto codec = HXScrambleCodec::create(settings, error);
    EXPECT_NE(codec, nullptr) << error;
    return codec;
}

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

struct TableCase {
    const char* name;
    int32_t start;
    std::vector<uint8_t> firstEntries;
    uint8_t lastEntry;
};

// Key "a\xC8z": 97, then 0xC8 read as -56, then 122; table modulus 100. Worked by hand: 256 entries are 85
// whole passes (85 * 163) plus the first character again. Reading 0xC8 as 200, or taking a floored remainder
// of a negative sum, changes the entries.
TEST(HXScrambleCodecTable, MatchesHandWorkedEntries) {
    // An entry is a running sum taken modulo 100. From 10 the sums are 107, 51, 173, 270, 214 and
    // 336. From -200 they start -103, -159, -37, whose C++ remainders -3, -59, -37 are stored as
    // the bytes 253, 197 and 219.
    const TableCase cases[] = {
        {"positive sum", 10, {7, 51, 73, 70, 14, 36}, uint8_t((10 + 85 * 163 + 97) % 100)},
        {"negative sum keeps the sign of the remainder",
         -200,
         {253, 197, 219, 60, 4, 26},
         uint8_t((-200 + 85 * 163 + 97) % 100)},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        HXScrambleSettings s = HXScrambleSettings::builtIn();
        s.key = "a\xC8z";
        s.start = c.start;
        s.tableModulus = 100;
        auto codec = makeCodec(s);
        ASSERT_NE(codec, nullptr);
        std::vector<uint8_t> first(codec->table().begin(), codec->table().begin() + c.firstEntries.size());
        EXPECT_EQ(first, c.firstEntries);
        // Index 255 is 85 * 3, so it holds the first character of the 86th pass: 62 from the start
        // 10, 52 from -200.
        EXPECT_EQ(codec->table()[255], c.lastEntry);
    }
}

// The settings under test change one or two values of the built-in ones.
struct StreamCase {
    const char* name;
    void (*change)(HXScrambleSettings&);
};

TEST(HXScrambleCodecStream, EqualsTheLiteralDefinition) {
    // The index cases test the bound base + step - 2 <= 255: 256 with 1 and 1 with 256 both reach
    // exactly 255.
    const StreamCase cases[] = {
        {"built-in", [](HXScrambleSettings&) {}},
        {"one column, divisor 1", [](HXScrambleSettings& s) { s.indexBase = 1, s.indexStep = 1; }},
        {"one column, largest divisor", [](HXScrambleSettings& s) { s.indexBase = 256, s.indexStep = 1; }},
        {"256 columns", [](HXScrambleSettings& s) { s.indexBase = 1, s.indexStep = 256; }},
        {"step larger than base", [](HXScrambleSettings& s) { s.indexBase = 3, s.indexStep = 200; }},
        {"result modulus 1", [](HXScrambleSettings& s) { s.resultModulus = 1; }},
        {"result modulus 7", [](HXScrambleSettings& s) { s.resultModulus = 7; }},
        {"result modulus 256", [](HXScrambleSettings& s) { s.resultModulus = 256; }},
        {"result modulus above a byte", [](HXScrambleSettings& s) { s.resultModulus = 1000; }},
        {"huge moduli", [](HXScrambleSettings& s) { s.resultModulus = s.tableModulus = 2147483647; }},
        {"negative start, short key with high bytes",
         [](HXScrambleSettings& s) { s.start = -70000, s.key = "\xFF\x80Q"; }},
    };
    // Lengths of none and one, lengths around 53 and 256, and one beyond 65536, so that a stream
    // going wrong at a wrap is noticed.
    const size_t sizes[] = {0, 1, 2, 52, 53, 54, 255, 256, 257, 70001};
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        HXScrambleSettings s = HXScrambleSettings::builtIn();
        c.change(s);
        auto codec = makeCodec(s);
        ASSERT_NE(codec, nullptr);
        for (size_t size : sizes) {
            // XOR with zero changes nothing, so a zeroed buffer comes back holding the key stream
            // itself.
            std::vector<uint8_t> stream(size, 0);
            codec->applyKeyStream(stream.data(), stream.size());
            ASSERT_EQ(stream, literalKeyStream(s, size)) << size << " bytes";
        }
    }
}

// The kept part of the stream ends inside a file here, and a file starting where it ends runs on the
// computed path; both must join the kept chunks without a seam.
TEST(HXScrambleCodecStream, PastTheKeptStreamStillEqualsTheLiteralDefinition) {
    for (int32_t step : {53, 1, 256}) {
        SCOPED_TRACE(step);
        HXScrambleSettings s = HXScrambleSettings::builtIn();
        s.indexBase = 1;
        s.indexStep = step;
        auto codec = makeCodec(s);
        ASSERT_NE(codec, nullptr);
        const size_t size = HXScrambleCodec::kCachedStreamBytes + 70001;
        const std::vector<uint8_t> literal = literalKeyStream(s, size);
        std::vector<uint8_t> stream(size, 0);
        codec->applyKeyStream(stream.data(), stream.size());
        ASSERT_TRUE(stream == literal);
        // Again, now that every chunk is kept, over data that is not zero.
        std::vector<uint8_t> data = patternBytes(size), expected = data;
        for (size_t i = 0; i < size; ++i)
            expected[i] ^= literal[i];
        codec->applyKeyStream(data.data(), data.size());
        ASSERT_TRUE(data == expected);
    }
}

// Workers of the preloader unscramble with one codec at the same time, each meeting chunks nobody made yet.
TEST(HXScrambleCodecStream, ThreadsSharingAFreshCodecAllGetTheStream) {
    HXScrambleSettings s = HXScrambleSettings::builtIn();
    auto codec = makeCodec(s);
    ASSERT_NE(codec, nullptr);
    const size_t size = 600000;
    const std::vector<uint8_t> literal = literalKeyStream(s, size);
    std::vector<std::vector<uint8_t>> results(4, std::vector<uint8_t>(size, 0));
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&codec, &result] { codec->applyKeyStream(result.data(), result.size()); });
    for (std::thread& t : threads)
        t.join();
    for (const auto& result : results)
        EXPECT_TRUE(result == literal);
}

TEST(HXScrambleCodecMarker, DecidesWhetherDataIsDecoded) {
    HXScrambleSettings s = HXScrambleSettings::builtIn();
    auto codec = makeCodec(s);
    ASSERT_NE(codec, nullptr);
    const std::vector<uint8_t> marker(s.marker.begin(), s.marker.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> stored;
        std::vector<uint8_t> read;
    };
    std::vector<uint8_t> markerThenMore = marker;
    markerThenMore.push_back('x');
    // The marker counts only as the last three bytes. Two bytes are too short to hold one, so
    // decode must check the size before it looks back from the end.
    const Case cases[] = {
        {"the marker alone is an empty file", marker, {}},
        {"two bytes are never decoded", {marker[1], marker[2]}, {marker[1], marker[2]}},
        {"no marker", bytesOf("plain text"), bytesOf("plain text")},
        {"marker not at the end", markerThenMore, markerThenMore},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.stored;
        codec->decode(bytes);
        EXPECT_EQ(bytes, c.read);
    }
}

TEST(HXScrambleCodecMarker, PlainFileEndingWithTheMarkerIsDecodedAnyway) {
    HXScrambleSettings s = HXScrambleSettings::builtIn();
    auto codec = makeCodec(s);
    ASSERT_NE(codec, nullptr);
    // The marker is the sole sign of scrambled data. These 43 bytes were never encoded, yet decode
    // drops the last three and XORs the other 40, which changes them.
    std::vector<uint8_t> plain = patternBytes(40);
    plain.insert(plain.end(), s.marker.begin(), s.marker.end());
    std::vector<uint8_t> read = plain;
    codec->decode(read);
    ASSERT_EQ(read.size(), 40u);
    EXPECT_NE(read, std::vector<uint8_t>(plain.begin(), plain.begin() + 40));
}

TEST(HXScrambleCodecMarker, EncodeAppendsTheMarkerAndDecodeUndoesIt) {
    HXScrambleSettings s = HXScrambleSettings::builtIn();
    auto codec = makeCodec(s);
    ASSERT_NE(codec, nullptr);
    const std::vector<uint8_t> plain = patternBytes(300);
    std::vector<uint8_t> bytes = plain;
    codec->encode(bytes);
    ASSERT_EQ(bytes.size(), plain.size() + 3);
    EXPECT_TRUE(codec->endsWithMarker(bytes));
    // A round trip alone would pass with any repeatable stream, because XOR undoes itself;
    // comparing the 300 bytes with the literal stream pins down the stored form. The three marker
    // bytes after them are stored as they are.
    std::vector<uint8_t> stream = literalKeyStream(s, plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(bytes[i], plain[i] ^ stream[i]) << "byte " << i;
    codec->decode(bytes);
    EXPECT_EQ(bytes, plain);
}

}  // namespace

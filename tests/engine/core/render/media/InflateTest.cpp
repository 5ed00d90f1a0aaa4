// Inflating the compressed data that particle files and tile maps embed: both stream headers, the output cap
// that stops a hostile stream, and streams that are cut short.
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "platform/engine/data/Inflate.h"

namespace eng {
namespace {

// Packs test data with zlib itself, then checks that inflateData restores it in either wrapping,
// honours an output limit and answers an empty result for damaged input.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, bool gzip) {
    z_stream s{};
    // Window bits of 15 write a zlib header; adding 16 makes zlib write a gzip header instead.
    deflateInit2(&s, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings above, so it is asked for after the initialisation. With
    // room for the whole result, a single Z_FINISH call completes the stream.
    std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 32);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = uInt(data.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

TEST(Inflate, ReadsZlibAndGzipStreams) {
    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 % 251);
    for (bool gzip : {false, true}) {
        std::vector<uint8_t> packed = deflated(data, gzip);
        EXPECT_EQ(isGzip(packed.data(), packed.size()), gzip);
        auto unpacked = inflateData(packed.data(), packed.size());
        ASSERT_TRUE(unpacked) << "gzip " << gzip;
        EXPECT_EQ(*unpacked, data);
    }
}

// The cap is inclusive: exactly 1048576 bytes pass, while a cap one byte lower refuses the whole
// stream instead of returning a part.
TEST(Inflate, StopsAtTheOutputCap) {
    std::vector<uint8_t> zeros(1 << 20);
    std::vector<uint8_t> packed = deflated(zeros, true);
    EXPECT_FALSE(inflateData(packed.data(), packed.size(), zeros.size() - 1));
    EXPECT_TRUE(inflateData(packed.data(), packed.size(), zeros.size()));
}

TEST(Inflate, RefusesStreamsCutShortOrNotDeflated) {
    std::vector<uint8_t> packed = deflated(std::vector<uint8_t>(5000, 3), false);
    EXPECT_FALSE(inflateData(packed.data(), packed.size() / 2));
    const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_FALSE(inflateData(png, sizeof png));
    // An empty input counts as a failure, not as empty output.
    EXPECT_FALSE(inflateData(png, 0));
}

}  // namespace
}  // namespace eng

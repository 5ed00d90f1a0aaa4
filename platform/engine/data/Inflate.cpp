// The inflater: telling gzip from zlib and decoding under the output cap.
#include "platform/engine/data/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace eng {

bool isGzip(const uint8_t* data, size_t size) {
    return size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

std::optional<std::vector<uint8_t>> inflateData(const uint8_t* data, size_t size, size_t maxOutput) {
    if (size == 0 || size > UINT_MAX) return std::nullopt;
    z_stream stream{};
    // 32 added to the window bits makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);

    std::vector<uint8_t> out;
    int status = Z_OK;
    while (status == Z_OK) {
        size_t used = out.size();
        if (used >= maxOutput) break;
        size_t grow = std::min(std::max<size_t>(size * 4, 4096), maxOutput - used);
        grow = std::min<size_t>(grow, UINT_MAX);
        out.resize(used + grow);
        stream.next_out = out.data() + used;
        stream.avail_out = uInt(grow);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + grow - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ended before the stream did
        if (status == Z_BUF_ERROR) status = Z_OK;                  // out of room: grow and go on
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace eng

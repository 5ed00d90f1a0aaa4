// Duration probes for WAV headers and MP3 frame streams; see ClipDuration.h.
#include "platform/engine/audio/ClipDuration.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

uint32_t le16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t le32(const uint8_t* p) {
    return le16(p) | le16(p + 2) << 16;
}

bool hasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// --- MP3
// -------------------------------------------------------------------------------------------------------

enum Mpeg { kMpeg25 = 0, kMpeg2 = 2, kMpeg1 = 3 };

struct FrameHeader {
    int version = 0;  // one of Mpeg
    int layer = 0;    // 1, 2 or 3
    int sampleRate = 0;
    int samples = 0;  // per frame
    size_t length = 0;
    bool mono = false;
    bool crc = false;
};

// Bitrates in kbit/s by [MPEG1 ? 0 : 1][layer - 1][index]; index 0 (free format) and 15 are not usable.
constexpr int kBitrates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};

std::optional<FrameHeader> parseFrameHeader(std::span<const uint8_t> bytes, size_t at) {
    if (at + 4 > bytes.size()) return std::nullopt;
    const uint8_t* p = bytes.data() + at;
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    FrameHeader h;
    h.version = (p[1] >> 3) & 3;
    int layerBits = (p[1] >> 1) & 3;
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    if (h.version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    if ((p[3] & 3) == 2) return std::nullopt;  // reserved emphasis: not a real header
    h.layer = 4 - layerBits;
    h.crc = (p[1] & 1) == 0;
    h.mono = (p[3] >> 6) == 3;
    int padding = (p[2] >> 1) & 1;
    int shift = h.version == kMpeg1 ? 0 : h.version == kMpeg2 ? 1 : 2;
    h.sampleRate = kMpeg1Rates[rateIndex] >> shift;
    long bitrate = kBitrates[h.version == kMpeg1 ? 0 : 1][h.layer - 1][bitrateIndex] * 1000L;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = size_t((12 * bitrate / h.sampleRate + padding) * 4);
    } else if (h.layer == 2 || h.version == kMpeg1) {
        h.samples = 1152;
        h.length = size_t(144 * bitrate / h.sampleRate + padding);
    } else {
        h.samples = 576;
        h.length = size_t(72 * bitrate / h.sampleRate + padding);
    }
    return h;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An encoder's info frame carries stream metadata in place of audio; players skip it.
struct InfoFrame {
    // Samples the encoder added before and after the audio, from the encoder extension of the Xing header.
    uint32_t trimmed = 0;
};

std::optional<InfoFrame> parseInfoFrame(std::span<const uint8_t> bytes, size_t at, const FrameHeader& h) {
    if (h.layer != 3) return std::nullopt;
    if (hasTag(bytes, at + 4 + 32, "VBRI")) return InfoFrame{};
    size_t sideInfo = h.version == kMpeg1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    size_t xing = at + 4 + (h.crc ? 2 : 0) + sideInfo;
    if (!hasTag(bytes, xing, "Xing") && !hasTag(bytes, xing, "Info")) return std::nullopt;
    InfoFrame info;
    if (xing + 8 > bytes.size()) return info;
    uint32_t flags = be32(bytes.data() + xing + 4);
    // Optional fields: frame count, byte count, seek table, quality.
    size_t encoder = xing + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
                     ((flags & 8) ? 4 : 0);
    bool known =
        hasTag(bytes, encoder, "LAME") || hasTag(bytes, encoder, "Lavc") || hasTag(bytes, encoder, "Lavf");
    size_t gap = encoder + 21;  // after version, method, lowpass, replay gain, flags and bitrate
    if (known && gap + 3 <= at + h.length && gap + 3 <= bytes.size()) {
        const uint8_t* p = bytes.data() + gap;
        uint32_t delay = uint32_t(p[0]) << 4 | p[1] >> 4;
        uint32_t padding = uint32_t(p[1] & 0x0F) << 8 | p[2];
        info.trimmed = delay + padding;
    }
    return info;
}

size_t id3v2Size(std::span<const uint8_t> bytes) {
    if (bytes.size() < 10 || std::memcmp(bytes.data(), "ID3", 3) != 0) return 0;
    const uint8_t* p = bytes.data();
    if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;  // sizes are sync-safe: a set top bit means no tag
    size_t size = size_t(p[6]) << 21 | size_t(p[7]) << 14 | size_t(p[8]) << 7 | size_t(p[9]);
    size_t footer = (p[5] & 0x10) ? 10 : 0;
    return 10 + size + footer;
}

// A header found by searching is trusted only when another header of the same stream follows it (or the file
// ends exactly there), because audio data is full of bytes that look like a sync word.
bool confirmed(std::span<const uint8_t> bytes, size_t at, const FrameHeader& h) {
    size_t next = at + h.length;
    if (next == bytes.size()) return true;
    auto following = parseFrameHeader(bytes, next);
    return following && sameStream(*following, h);
}

}  // namespace

std::optional<double> mp3DurationSeconds(std::span<const uint8_t> bytes) {
    size_t at = std::min(id3v2Size(bytes), bytes.size());
    std::optional<FrameHeader> first;
    uint64_t samples = 0;
    uint32_t trimmed = 0;
    while (at + 4 <= bytes.size()) {
        auto h = parseFrameHeader(bytes, at);
        bool usable = h && (first ? sameStream(*h, *first) : true);
        if (usable && !first && !confirmed(bytes, at, *h)) usable = false;
        if (!usable) {
            ++at;  // resync
            continue;
        }
        if (at + h->length > bytes.size()) break;
        if (!first) {
            first = h;
            if (auto info = parseInfoFrame(bytes, at, *h)) {
                trimmed = info->trimmed;
                at += h->length;
                continue;
            }
        }
        samples += uint64_t(h->samples);
        at += h->length;
    }
    if (!first) return std::nullopt;
    if (trimmed < samples) samples -= trimmed;  // a tag claiming more than the stream holds is ignored
    return double(samples) / first->sampleRate;
}

// --- WAV
// -------------------------------------------------------------------------------------------------------

std::optional<double> wavDurationSeconds(std::span<const uint8_t> bytes) {
    if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) return std::nullopt;
    constexpr uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    std::optional<uint32_t> format, sampleRate, byteRate, blockAlign, factFrames, dataBytes;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        size_t available = std::min(size, bytes.size() - (at + 8));
        if (hasTag(bytes, at, "fmt ") && available >= 16) {
            format = le16(chunk + 8);
            sampleRate = le32(chunk + 12);
            byteRate = le32(chunk + 16);
            blockAlign = le16(chunk + 20);
        } else if (hasTag(bytes, at, "fact") && available >= 4) {
            factFrames = le32(chunk + 8);
        } else if (hasTag(bytes, at, "data")) {
            dataBytes =
                uint32_t(available);  // a streaming writer's oversized length stops at the end of file
        }
        if (size > bytes.size() - (at + 8)) break;
        at += 8 + size + (size & 1);
    }
    if (!format || !dataBytes || *sampleRate == 0 || *blockAlign == 0) return std::nullopt;
    bool plain = *format == kPcm || *format == kFloat || *format == kExtensible;
    if (!plain && factFrames) return double(*factFrames) / *sampleRate;
    if (!plain) return *byteRate ? std::optional(double(*dataBytes) / *byteRate) : std::nullopt;
    return double(*dataBytes / *blockAlign) / *sampleRate;
}

std::optional<double> clipDurationSeconds(std::span<const uint8_t> bytes) {
    if (hasTag(bytes, 0, "RIFF")) return wavDurationSeconds(bytes);
    return mp3DurationSeconds(bytes);
}

}  // namespace eng

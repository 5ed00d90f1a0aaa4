// Clip lengths read from the file itself: WAV formats and chunk walking, MP3 frame kinds, tags and junk, and
// bytes that are no sound.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/audio/ClipDuration.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace {

using namespace eng::testing;

// Passes a view of the string's own bytes, so the string has to outlive the call; a temporary
// argument does, since it lasts until the full expression ends.
std::optional<double> durationOf(const std::string& bytes) {
    return eng::clipDurationSeconds({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// Overwrites four bytes in place, low byte first. The index is unchecked, so at + 4 must not
// exceed the size.
void setLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

struct WavCase {
    int rate, channels, bits;
    uint32_t frames;
    double seconds;
};

// The row with zero frames expects a length of 0.0, which is a valid result and distinct from the
// empty optional that marks rejected bytes.
TEST(ClipDuration, WavLengthFollowsTheFormat) {
    const WavCase cases[] = {
        {8000, 1, 16, 8000, 1.0},
        {44100, 2, 16, 22050, 0.5},
        {22050, 1, 8, 2205, 0.1},
        {48000, 2, 16, 0, 0.0},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit");
        auto seconds = durationOf(wavTone(c.rate, c.channels, c.bits, c.frames));
        ASSERT_TRUE(seconds);
        EXPECT_NEAR(*seconds, c.seconds, 1e-9);
    }
}

// The edits use wavTone's fixed layout: fmt chunk at 12, data chunk at 36, its length at 40,
// samples from 44. The RIFF size at 4 is left stale, so the expected lengths hold only if it does
// not bound the scan.
TEST(ClipDuration, WavChunksAreWalkedNotAssumed) {
    std::string tone = wavTone(8000, 1, 16, 4000);  // 0.5 s
    // An odd-sized chunk between the header and fmt must be skipped with its pad byte.
    std::string withList = tone.substr(0, 12) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + tone.substr(12);
    EXPECT_NEAR(*durationOf(withList), 0.5, 1e-9);

    // A streaming writer leaves the data length at its maximum: only the bytes present count.
    std::string streamed = tone;
    // The 8000 bytes present, at 2 bytes per frame and 8000 Hz, still give 0.5 s.
    setLe32(streamed, 40, 0xFFFFFFFF);
    EXPECT_NEAR(*durationOf(streamed), 0.5, 1e-9);

    // Compressed data is timed by its fact chunk.
    std::string adpcm = tone;
    adpcm[20] = 2;  // format tag: not PCM
    // The chunk goes in between fmt and data. Its 0x1F40 = 8000 frames make 1.0 s, while the data
    // size would suggest 0.5 s, so the result shows which one was used.
    adpcm.insert(36, std::string("fact\x04\0\0\0", 8) + std::string("\x40\x1f\0\0", 4));  // 8000 frames
    EXPECT_NEAR(*durationOf(adpcm), 1.0, 1e-9);
}

TEST(ClipDuration, BrokenWavIsRejected) {
    std::string tone = wavTone(8000, 1, 16, 800);
    std::string notWave = tone;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    // Drops bytes 12 to 35, the whole fmt chunk, so data follows the header directly.
    std::string noFmt = tone.substr(0, 12) + tone.substr(36);
    std::string zeroAlign = tone;
    // Bytes 32 and 33 hold the block alignment, the divisor that turns data bytes into frames.
    zeroAlign[32] = zeroAlign[33] = 0;
    // Thirty bytes end inside the fmt body, which runs from 20 to 35.
    for (const std::string& bytes : {notWave, noFmt, zeroAlign, tone.substr(0, 30), std::string("RIFF")}) {
        EXPECT_FALSE(durationOf(bytes)) << bytes.size() << " bytes";
    }
}

// With zeroed bodies, each next header is found from the length the previous one implies. For
// Layer III at 128 kbit/s that is 144 * 128000 / 44100, cut down to 417.
TEST(ClipDuration, Mp3FrameKindsFromTheStandard) {
    const Mp3Frame kinds[] = {
        kMpeg1Layer3,
        kMpeg1Layer3Padded,
        {"MPEG-2 L3 64k 22.05k mono", {0xFF, 0xF3, 0x80, 0xC0}, 208, 576, 22050},
        {"MPEG-2.5 L3 8k 8k", {0xFF, 0xE3, 0x18, 0x00}, 72, 576, 8000},
        {"MPEG-1 L2 192k 48k", {0xFF, 0xFD, 0xA4, 0x00}, 576, 1152, 48000},
        {"MPEG-1 L1 32k 32k", {0xFF, 0xFF, 0x18, 0x00}, 48, 384, 32000},
    };
    for (const Mp3Frame& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto seconds = durationOf(mp3Stream(kind, 25));
        ASSERT_TRUE(seconds);
        EXPECT_NEAR(*seconds, mp3Seconds(kind, 25), 1e-9);
    }
}

TEST(ClipDuration, Mp3TagsInfoFrameJunkAndTruncation) {
    const std::string frames = mp3Stream(kMpeg1Layer3, 10);
    const double tenFrames = mp3Seconds(kMpeg1Layer3, 10);

    // An ID3v2 tag whose body happens to hold a whole frame (size 417 as a sync-safe integer: 3 * 128 + 33).
    std::string id3 = std::string("ID3\x04\0\0\0\0\x03\x21", 10) + mp3Frame(kMpeg1Layer3);
    std::string infoFrame = mp3Frame(kMpeg1Layer3);
    // For MPEG-1 stereo the marker sits after the 4 header bytes and 32 bytes of side information.
    std::memcpy(infoFrame.data() + 4 + 32, "Info", 4);
    // The encoder's extension of the info frame: 576 samples of delay and 1000 of padding (0x240, 0x3E8).
    std::string lameFrame = infoFrame;
    // The 8 bytes skipped are the marker and its flags; the flags are zero, so no optional fields
    // come before the encoder name.
    std::memcpy(lameFrame.data() + 4 + 32 + 8, "LAME3.100", 9);
    // Two 12-bit values share three bytes: 24 0 is the delay, 3 E8 the padding. Together they take
    // 1576 samples off the 11520.
    std::memcpy(lameFrame.data() + 4 + 32 + 8 + 21, "\x24\x03\xE8", 3);
    std::string junkInside = frames.substr(0, 3 * kMpeg1Layer3.length) + std::string(100, '\0') +
                             frames.substr(3 * kMpeg1Layer3.length);
    // Counting the two foreign frames would add 2 * 576 / 22050, about 0.052 s.
    std::string otherStream = frames.substr(0, 5 * kMpeg1Layer3.length) +
                              mp3Stream({"", {0xFF, 0xF3, 0x80, 0xC0}, 208, 576, 22050}, 2) +
                              frames.substr(5 * kMpeg1Layer3.length);
    std::string id3v1 = "TAG" + std::string(125, ' ');

    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    };
    // Cutting 10 bytes leaves 407 of the last frame's 417, so nine frames count. An info frame
    // alone is still a recognised file, with length 0.0.
    const Case cases[] = {
        {"ID3v2 tag in front", id3 + frames, tenFrames},
        {"encoder info frame first", infoFrame + frames, tenFrames},
        {"encoder delay and padding", lameFrame + frames, (10 * 1152 - 1576) / 44100.0},
        {"junk between frames", junkInside, tenFrames},
        {"frames of another stream", otherStream, tenFrames},
        {"ID3v1 tag at the end", frames + id3v1, tenFrames},
        {"last frame cut short", frames.substr(0, frames.size() - 10), mp3Seconds(kMpeg1Layer3, 9)},
        {"only an info frame", infoFrame, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto seconds = durationOf(c.bytes);
        ASSERT_TRUE(seconds);
        EXPECT_NEAR(*seconds, c.seconds, 1e-9);
    }
}

TEST(ClipDuration, NonAudioIsRejected) {
    // A valid header alone is not enough: the 54 bytes from it to the end cannot hold its 417-byte
    // frame.
    std::string lone = std::string(50, 'a') + mp3Frame(kMpeg1Layer3).substr(0, 4) + std::string(50, 'b');
    for (const std::string& bytes : {std::string(), std::string("not a sound file at all, just words"), lone,
                                     std::string(2000, '\xFF')}) {
        EXPECT_FALSE(durationOf(bytes)) << bytes.size() << " bytes";
    }
}

}  // namespace

// Sound files built in memory for the audio tests: PCM WAV tones and MP3 streams of hand-made frames.
//
// The MP3 frames carry valid headers and silent (all-zero) bodies, which is all a duration scanner reads and
// what a decoder turns into silence.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace eng::testing {

inline void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// A sine tone as 8- or 16-bit PCM; `frames` sample frames long.
inline std::string wavTone(int sampleRate, int channels, int bits, uint32_t frames, double hz = 440) {
    uint32_t blockAlign = uint32_t(channels * bits / 8);
    std::string data;
    for (uint32_t f = 0; f < frames; ++f) {
        double s = 0.3 * std::sin(2 * M_PI * hz * f / sampleRate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                putLe(data, uint32_t(128 + std::lround(s * 127)), 1);
            } else {
                putLe(data, uint32_t(uint16_t(int16_t(std::lround(s * 32767)))), 2);
            }
        }
    }
    std::string out = "RIFF";
    putLe(out, uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, uint32_t(channels), 2);
    putLe(out, uint32_t(sampleRate), 4);
    putLe(out, uint32_t(sampleRate) * blockAlign, 4);
    putLe(out, blockAlign, 2);
    putLe(out, uint32_t(bits), 2);
    out += "data";
    putLe(out, uint32_t(data.size()), 4);
    return out + data;
}

inline std::string wavTone(double seconds, int sampleRate = 8000) {
    return wavTone(sampleRate, 1, 16, uint32_t(std::lround(seconds * sampleRate)));
}

// One MP3 frame kind: its four header bytes, and the frame length and samples the standard gives for them.
struct Mp3Frame {
    const char* name;
    uint8_t header[4];
    size_t length;
    int samples;
    int sampleRate;
};

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes (418 with the padding bit), 1152 samples.
inline constexpr Mp3Frame kMpeg1Layer3{"MPEG-1 L3 128k 44.1k", {0xFF, 0xFB, 0x90, 0x40}, 417, 1152, 44100};
inline constexpr Mp3Frame kMpeg1Layer3Padded{"padded", {0xFF, 0xFB, 0x92, 0x40}, 418, 1152, 44100};

inline std::string mp3Frame(const Mp3Frame& kind) {
    std::string frame(kind.length, '\0');
    for (int i = 0; i < 4; ++i)
        frame[size_t(i)] = char(kind.header[i]);
    return frame;
}

inline std::string mp3Stream(const Mp3Frame& kind, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += mp3Frame(kind);
    return out;
}

inline double mp3Seconds(const Mp3Frame& kind, int count) {
    return double(count) * kind.samples / kind.sampleRate;
}

}  // namespace eng::testing

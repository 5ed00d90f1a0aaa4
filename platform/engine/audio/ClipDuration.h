// How long an encoded sound clip lasts, read from the file itself without decoding any audio.
//
// WAV: the length of the data chunk over the frame size from the fmt chunk (or the fact chunk's frame count
// for compressed formats). MP3: the frames are walked header by header, skipping an ID3v2 tag at the front
// and the Xing/Info/VBRI frame an encoder puts first (it holds no audio) and taking off the start delay and
// end padding the encoder records there, so a tone encoded from a 1.3 s WAV lasts 1.3 s. Junk between frames
// is skipped by resyncing on the next header that matches the first frame's version, layer and sample rate. A
// frame cut short by the end of the file is not counted, as a decoder would not play it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace eng {

// The clip's length in seconds, or nullopt when the bytes are neither a usable WAV nor MP3 stream.
std::optional<double> clipDurationSeconds(std::span<const uint8_t> bytes);
std::optional<double> wavDurationSeconds(std::span<const uint8_t> bytes);
std::optional<double> mp3DurationSeconds(std::span<const uint8_t> bytes);

}  // namespace eng

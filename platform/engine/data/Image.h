// A picture in CPU memory as RGBA8888 rows, top row first: decoded from PNG or JPEG, or captured, and encoded
// back.
//
// Nothing here touches GL, so images can be decoded on the preloader's workers; the renderer uploads them
// later on the main thread. Bad data never crashes: decoding fails, logs the source name and leaves the image
// empty. Encoding writes the pixels as they are held, premultiplied or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// How hard PNG encoding works: Small is zlib's default level with libpng's filter choice, for files that are
// kept and shipped; Fast is the fastest level with one cheap filter, for pictures the player takes, whose
// save must fit in a frame.
enum class PngCompression : uint8_t { Small, Fast };

class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // Pictures wider or taller than this, or with more pixels than kMaxPixels, are refused before any memory
    // is taken for them, so a damaged header cannot ask for gigabytes.
    static constexpr int kMaxDimension = 16384;
    static constexpr int64_t kMaxPixels = int64_t(4096) * 4096;

    static Format detectFormat(const uint8_t* data, size_t size);

    // Decodes PNG or JPEG (told apart by their signatures); false, a log line and an empty image on failure.
    bool initWithData(const uint8_t* data, size_t size, bool premultiply = false,
                      std::string_view sourceName = "<memory>");
    // Reads the file through FileUtils (so the data hook applies) and decodes it.
    bool initWithFile(std::string_view name, bool premultiply = false);
    // Takes RGBA8888 rows as they are; false when the size does not match.
    bool initWithRgba(std::vector<uint8_t> pixels, int width, int height, bool premultiplied = false);

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    // Whether the source had an alpha channel (or a transparent colour); JPEGs never do.
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultiplied() const { return premultiplied_; }

    // Multiplies colour by alpha, once.
    void premultiplyAlpha();

    // Encoded files; nullopt and a log line when the image is empty or the encoder fails.
    std::optional<std::vector<uint8_t>> encodePng(bool withAlpha = true,
                                                  PngCompression compression = PngCompression::Small) const;
    std::optional<std::vector<uint8_t>> encodeJpeg(int quality = 90) const;
    // Writes PNG or JPEG chosen by the extension (.png, .jpg, .jpeg, any case); PNG keeps alpha unless told
    // not.
    bool saveToFile(std::string_view fullPath, bool withAlpha = true,
                    PngCompression compression = PngCompression::Small) const;

private:
    bool decodePng(const uint8_t* data, size_t size, std::string_view sourceName);
    bool decodeJpeg(const uint8_t* data, size_t size, std::string_view sourceName);
    bool fail(std::string_view sourceName, std::string_view what);

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng

// One TrueType/OpenType face at one pixel size, read through FreeType: line metrics, advances, kerning and
// glyph bitmaps (plain, or the ring of an outline around the glyph).
//
// The font file is read through FileUtils (so scrambled resources work) once per process and shared by every
// face made from it. Metrics are whole pixels, as hinting produces them. Main thread only, like the labels
// that use it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FontFace {
public:
    static constexpr int kMaxPixelSize = 512;

    // Null (and a log line) when the file is missing or not a font FreeType reads. The size is clamped to
    // 1..kMaxPixelSize.
    static std::unique_ptr<FontFace> load(const std::string& fullPath, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascender() const { return ascender_; }  // baseline to the top of the tallest glyph
    float lineHeight() const { return lineHeight_; }

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;  // from the pen position on the baseline to the bitmap's top-left pixel (y up)
        float advance = 0;
        std::vector<uint8_t> coverage;  // width x height, top row first
    };
    // The glyph for the code point (the font's missing-glyph box when it has none); nullopt when FreeType
    // fails. With `outline` > 0 the bitmap is the glyph stroked that many pixels to each side of its contour.
    std::optional<Bitmap> render(char32_t codePoint, int outline) const;
    float kerning(char32_t left, char32_t right) const;

private:
    FontFace() = default;

    std::shared_ptr<const std::vector<uint8_t>> bytes_;  // FreeType reads the face from these
    void* face_ = nullptr;                               // FT_Face, kept out of this header
    int pixelSize_ = 0;
    float ascender_ = 0, lineHeight_ = 0;
};

}  // namespace eng

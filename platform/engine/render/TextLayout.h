// Breaking text into lines: explicit line breaks, and word wrapping at a maximum width, for every label kind.
//
// Glyphs are placed by advance plus kerning from the previous glyph on the line. With a maximum width, a line
// that would grow past it breaks after its last space (the space is dropped), or before the glyph that does
// not fit when the line has no space; a glyph wider than the whole width still gets a line of its own. A
// line's width ends at its last glyph that is not a space. Text is UTF-8; malformed bytes become U+FFFD.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextLine {
    std::u32string glyphs;
    std::vector<float> x;  // pen position of each glyph, from the line's start
    float width = 0;
};

struct TextMetrics {
    std::function<float(char32_t)> advance;
    std::function<float(char32_t previous, char32_t current)> kerning;
};

std::u32string utf8ToUtf32(std::string_view text);
// No lines for empty text; "a\n" is two lines, the second empty. maxWidth <= 0 never wraps.
std::vector<TextLine> layoutText(const std::u32string& text, const TextMetrics& metrics, float maxWidth);

}  // namespace eng

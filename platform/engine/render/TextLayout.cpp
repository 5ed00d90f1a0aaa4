// UTF-8 to code points, and placing glyphs into lines with breaks and word wrapping.
#include "platform/engine/render/TextLayout.h"

#include <cstdint>

namespace eng {
namespace {

// Decodes UTF-8 text and breaks it into lines of placed glyphs. layoutText keeps a running pen
// only to decide where lines end; each finished line goes to place, which measures it again from
// zero and records the glyph positions. Both add up the caller's advances and kerning in the same
// way.
constexpr char32_t kReplacement = 0xFFFD;

// Places the glyphs of a line and measures it.
TextLine place(std::u32string glyphs, const TextMetrics& metrics) {
    TextLine line;
    line.glyphs = std::move(glyphs);
    line.x.reserve(line.glyphs.size());
    float pen = 0;
    char32_t previous = 0;
    for (char32_t c : line.glyphs) {
        if (previous) pen += metrics.kerning(previous, c);
        line.x.push_back(pen);
        pen += metrics.advance(c);
        // The pen moves past spaces but the width does not, so trailing ones are not measured.
        if (c != U' ') line.width = pen;
        previous = c;
    }
    return line;
}

}  // namespace

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto byte = uint8_t(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: for C3 A9 it keeps 3 from C3, then 3 <<
        // 6 | 0x29 gives 0xE9.
        char32_t c = length == 1 ? byte : char32_t(byte & (0x7F >> length));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = uint8_t(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms and surrogates are malformed too.
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skipping a single byte lets decoding pick up at the next good character: E2 82 41
            // gives two replacements, then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

std::vector<TextLine> layoutText(const std::u32string& text, const TextMetrics& metrics, float maxWidth) {
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    std::u32string current;
    float pen = 0;
    char32_t previous = 0;
    auto append = [&](char32_t c) {
        if (previous) pen += metrics.kerning(previous, c);
        pen += metrics.advance(c);
        current.push_back(c);
        previous = c;
    };
    auto restart = [&](std::u32string carried) {
        current.clear();
        pen = 0;
        previous = 0;
        for (char32_t c : carried)
            append(c);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(place(current, metrics));
            restart({});
            continue;
        }
        // Spaces never cause a break, and the test for an empty line lets a glyph wider than
        // maxWidth start a line without leaving an empty one before it.
        if (maxWidth > 0 && c != U' ' && !current.empty()) {
            float kern = previous ? metrics.kerning(previous, c) : 0;
            if (pen + kern + metrics.advance(c) > maxWidth) {
                size_t space = current.rfind(U' ');
                if (space == std::u32string::npos) {
                    lines.push_back(place(current, metrics));
                    restart({});
                } else {
                    // With maxWidth 50, 10 per glyph and no kerning, "ab cdef" overflows at e:
                    // "ab" is finished and "cd" moves down with the pen at 20. The copy is taken
                    // before restart clears current.
                    std::u32string carried = current.substr(space + 1);
                    lines.push_back(place(current.substr(0, space), metrics));
                    restart(std::move(carried));
                }
            }
        }
        // The glyph that forced a break is appended here, on the new line.
        append(c);
    }
    lines.push_back(place(current, metrics));
    return lines;
}

}  // namespace eng

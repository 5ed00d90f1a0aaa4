// A bitmap font from a .fnt text description and its page pictures.
//
// Lines read: "common" (lineHeight, base, pages), "page" (id, file), "char" (id, x, y, width, height,
// xoffset, yoffset, xadvance, page) and "kerning" (first, second, amount); "info", "chars", "kernings" and
// unknown lines or keys are skipped, values may be quoted. Page files are named relative to the .fnt file and
// loaded through the texture cache. A description without a common line, without glyphs, or with a page that
// cannot be loaded is refused (null and a log line); a char naming a page that does not exist is skipped.
//
// Glyph rectangles are in page pixels, origin top left; yoffset is from the top of the line down to the
// glyph's top. Fonts are cached by the description's full path for the life of the process; main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Texture2D.h"

namespace eng {

class BitmapFont : public Ref {
public:
    struct Glyph {
        Rect rect;
        Vec2 offset;  // x right, y down from the line's top
        float advance = 0;
        int page = 0;
    };
    // What the description says, before any page is loaded.
    struct Description {
        float lineHeight = 0;
        float base = 0;
        std::vector<std::string> pageFiles;  // by page id, as written
        std::unordered_map<char32_t, Glyph> glyphs;
        std::unordered_map<uint64_t, float> kerning;  // (first << 32 | second) -> amount
    };

    static std::optional<Description> parse(std::string_view text, std::string_view sourceName);
    // The cached font of the file, loading it and its pages first when needed.
    static BitmapFont* get(const std::string& file);

    const Description& description() const { return description_; }
    float lineHeight() const { return description_.lineHeight; }
    const Glyph* glyph(char32_t codePoint) const;
    float kerning(char32_t first, char32_t second) const;
    Texture2D* page(int id) const;
    size_t pageCount() const { return pages_.size(); }

private:
    BitmapFont() = default;

    Description description_;
    std::vector<RefPtr<Texture2D>> pages_;
};

}  // namespace eng

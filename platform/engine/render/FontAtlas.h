// A glyph atlas: the glyphs of one font face at one size (and outline width) packed into one texture on the
// CPU.
//
// Glyphs are rendered the first time a label asks for them and packed in shelves; when the page is full it
// grows taller (up to kMaxHeight), keeping every glyph where it was, so rectangles stay valid and only
// texture coordinates, which labels derive from the current size, change. The texture is white with the glyph
// coverage as premultiplied alpha, so a vertex colour tints it. An outlined atlas holds each glyph twice:
// plain and stroked.
//
// Atlases are shared by every label using the same font file, size and outline, and kept for the life of the
// process (a game uses a handful). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/FontFace.h"
#include "platform/engine/render/Texture2D.h"

namespace eng {

class FontAtlas : public Ref {
public:
    static constexpr int kMaxHeight = 4096;

    struct GlyphImage {
        Rect rect;     // atlas pixels, origin top left; empty for blank glyphs (spaces)
        Vec2 bearing;  // from the pen on the baseline to the image's top-left corner (y up)
    };
    struct Glyph {
        float advance = 0;
        GlyphImage fill;
        GlyphImage outline;  // only in outlined atlases
    };

    // The shared atlas; null when the font file cannot be read (logged).
    static FontAtlas* get(const std::string& fullPath, int pixelSize, int outline);

    const std::string& fontPath() const { return path_; }
    int outlineSize() const { return outline_; }
    float ascender() const { return face_->ascender(); }
    float lineHeight() const { return face_->lineHeight(); }
    float kerning(char32_t left, char32_t right) const { return face_->kerning(left, right); }
    // Renders the glyph on first use.
    const Glyph& glyph(char32_t codePoint);
    // The page with every glyph asked for so far; its size may have grown since the last call.
    Texture2D* texture();
    Size pageSize() const { return {float(width_), float(height_)}; }

private:
    FontAtlas() = default;
    GlyphImage pack(const FontFace::Bitmap& bitmap);

    std::string path_;
    int outline_ = 0;
    std::unique_ptr<FontFace> face_;
    std::unordered_map<char32_t, Glyph> glyphs_;

    int width_ = 0, height_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::vector<uint8_t> pixels_;  // RGBA, top row first
    bool dirty_ = true;
    bool fullLogged_ = false;
    RefPtr<Texture2D> texture_;
};

}  // namespace eng

// FontFace: the FreeType library, font bytes shared between sizes, metrics, kerning and glyph bitmaps.
#include "platform/engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

// Wraps one FreeType face at one size and turns its glyphs into plain 8-bit coverage bitmaps.
// load() takes the shared file bytes, opens the face on them, sets its size and stores the line
// metrics; render() and kerning() then query that face. The FreeType library is started on first
// use, and if that fails the null is kept, so each later load() returns null too. Each face holds
// a reference to its bytes, which must outlive it.
FT_Library library() {
    // Never released: faces may live in caches until the process ends.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            logWrite(LogLevel::Error, kEngineTag, "FontFace: FreeType does not start");
            return FT_Library(nullptr);
        }
        return l;
    }();
    return lib;
}

// Font files by full path, read once; faces keep their bytes alive.
std::shared_ptr<const std::vector<uint8_t>> fontBytes(const std::string& fullPath) {
    static auto* files = new std::unordered_map<std::string, std::weak_ptr<const std::vector<uint8_t>>>();
    // The map holds weak references, so the bytes go with the last face and a later load reads the
    // file again. An unknown path adds an empty entry, whose lock() is null.
    if (auto cached = (*files)[fullPath].lock()) return cached;
    auto data = FileUtils::getInstance().getDataFromFile(fullPath);
    if (!data) return nullptr;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*data));
    (*files)[fullPath] = bytes;
    return bytes;
}

// FreeType's 26.6 values count 1/64 pixel: 1216 is 19 pixels.
float pixels(FT_Pos value26_6) {
    return float(value26_6) / 64.0f;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::load(const std::string& fullPath, int pixelSize) {
    FT_Library lib = library();
    if (!lib || fullPath.empty()) return nullptr;
    auto bytes = fontBytes(fullPath);
    if (!bytes || bytes->empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "FontFace: cannot read '%s'", fullPath.c_str());
        return nullptr;
    }
    FT_Face face = nullptr;
    // FreeType does not copy the buffer, so it must stay in place until FT_Done_Face.
    if (FT_New_Memory_Face(lib, bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) {
        logFormat(LogLevel::Warn, kEngineTag, "FontFace: '%s' is not a font", fullPath.c_str());
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        logFormat(LogLevel::Warn, kEngineTag, "FontFace: '%s' has no Unicode map or size %d",
                  fullPath.c_str(), pixelSize);
        // No FontFace owns the face yet, so it has to be closed by hand.
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<FontFace> result(new FontFace());
    result->bytes_ = std::move(bytes);
    result->face_ = face;
    result->pixelSize_ = pixelSize;
    const FT_Size_Metrics& m = face->size->metrics;
    result->ascender_ = pixels(m.ascender);
    result->lineHeight_ = pixels(m.height);
    return result;
}

// The face is closed in the body, before the member bytes_ is released, because FreeType may read
// the buffer until then.
FontFace::~FontFace() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

float FontFace::kerning(char32_t left, char32_t right) const {
    auto face = static_cast<FT_Face>(face_);
    // A font without a kerning table answers 0 here and skips the two glyph look-ups.
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    FT_UInt l = FT_Get_Char_Index(face, FT_ULong(left)), r = FT_Get_Char_Index(face, FT_ULong(right));
    if (FT_Get_Kerning(face, l, r, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return pixels(delta.x);
}

std::optional<FontFace::Bitmap> FontFace::render(char32_t codePoint, int outline) const {
    auto face = static_cast<FT_Face>(face_);
    // Loads into the face's single glyph slot, which the next load overwrites; FT_Get_Glyph below
    // takes a copy, and this method must free it. Embedded bitmaps are left out, so a scalable
    // font gives a contour to stroke.
    if (FT_Load_Char(face, FT_ULong(codePoint), FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
    Bitmap out;
    out.advance = pixels(face->glyph->advance.x);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return std::nullopt;
    if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) == 0) {
            // The radius is in 26.6 units, so an outline of 2 becomes 128.
            FT_Stroker_Set(stroker, FT_Fixed(outline) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // The 1 frees the unstroked glyph once the stroked one replaces it.
            FT_Glyph_Stroke(&glyph, stroker, 1);
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // A failed conversion leaves the glyph in place, so it is freed here.
        FT_Done_Glyph(glyph);
        return std::nullopt;
    }
    auto bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    // A space has no pixels: the size stays 0 and coverage empty, but the advance is still
    // returned.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.width > 0 && bitmap.rows > 0) {
        out.width = int(bitmap.width);
        out.height = int(bitmap.rows);
        out.coverage.resize(size_t(out.width) * size_t(out.height));
        int pitch = std::abs(bitmap.pitch);
        for (int y = 0; y < out.height; ++y) {
            // A negative pitch stores the rows bottom first.
            int row = bitmap.pitch >= 0 ? y : out.height - 1 - y;
            // Source rows may be padded beyond the glyph's width, so each is copied on its own
            // into tightly packed rows.
            std::copy_n(bitmap.buffer + size_t(row) * size_t(pitch), out.width,
                        out.coverage.begin() + ptrdiff_t(y) * out.width);
        }
    }
    FT_Done_Glyph(glyph);
    return out;
}

}  // namespace eng

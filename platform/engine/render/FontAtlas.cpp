// FontAtlas: the shared atlases by face, size and outline, packing rendered glyphs and the texture.
#include "platform/engine/render/FontAtlas.h"

#include <algorithm>
#include <bit>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {

// Keeps one atlas for each font path, pixel size and outline width, and fills it as glyphs are
// asked for. glyph() renders through the FontFace and hands the bitmaps to pack(), which copies
// them into the CPU-side pixels and marks the page dirty; texture() then uploads the page if it is
// dirty. Ask for the glyphs first and the texture after, and read the page size only then, because
// pack() may have grown the page.
constexpr int kPadding = 1;  // between glyphs, so linear filtering does not bleed a neighbour in

}  // namespace

namespace {

std::unordered_map<std::string, RefPtr<FontAtlas>>* loadedAtlases() {
    // Never destroyed: textures must not outlive the process's GL teardown order.
    static auto* atlases = new std::unordered_map<std::string, RefPtr<FontAtlas>>();
    return atlases;
}
const ResetHook kResetAtlases("font atlases", ResetStage::Engine, [] { loadedAtlases()->clear(); });

}  // namespace

FontAtlas* FontAtlas::get(const std::string& fullPath, int pixelSize, int outline) {
    auto* atlases = loadedAtlases();
    // Clamped before the key is built, so -1 and 0 share one atlas.
    outline = std::max(outline, 0);
    std::string key = fullPath + '|' + std::to_string(pixelSize) + '|' + std::to_string(outline);
    if (auto it = atlases->find(key); it != atlases->end()) return it->second.get();

    std::unique_ptr<FontFace> face = FontFace::load(fullPath, pixelSize);
    if (!face) return nullptr;
    RefPtr<FontAtlas> atlas;
    {
        auto* created = new FontAtlas();
        atlas = created;
        created->release();  // the RefPtr holds the one reference
    }
    atlas->path_ = fullPath;
    atlas->outline_ = outline;
    // A 40 px face with outline 2 gives 44 * 8 = 352, rounded up to 512 wide and so 256 high.
    atlas->width_ = std::clamp(int(std::bit_ceil(unsigned(face->pixelSize() + 2 * outline) * 8)), 256, 2048);
    atlas->height_ = std::min(atlas->width_ / 2, kMaxHeight);
    atlas->pixels_.assign(size_t(atlas->width_) * size_t(atlas->height_) * 4, 0);
    atlas->face_ = std::move(face);
    (*atlases)[key] = atlas;
    return atlas.get();
}

FontAtlas::GlyphImage FontAtlas::pack(const FontFace::Bitmap& bitmap) {
    GlyphImage image{{}, {float(bitmap.left), float(bitmap.top)}};
    int w = bitmap.width, h = bitmap.height;
    if (w == 0 || h == 0) return image;
    if (w + kPadding > width_) {
        logFormat(LogLevel::Warn, kEngineTag, "FontAtlas: a %dx%d glyph is wider than the %d-pixel page", w,
                  h, width_);
        return image;
    }
    // No room left on this shelf, so a new one starts below its tallest glyph.
    if (shelfX_ + w + kPadding > width_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    int needed = shelfY_ + h + kPadding;
    if (needed > height_) {
        int grown = height_;
        while (grown < needed && grown < kMaxHeight)
            grown *= 2;
        // Tested before the page is touched, so a glyph that does not fit leaves height_ and
        // pixels_ as they were.
        if (needed > std::min(grown, kMaxHeight)) {
            if (!fullLogged_) {
                logFormat(LogLevel::Warn, kEngineTag, "FontAtlas: '%s' at %d px is full; glyphs are skipped",
                          path_.c_str(), face_->pixelSize());
                fullLogged_ = true;
            }
            return image;
        }
        height_ = grown;
        pixels_.resize(size_t(width_) * size_t(height_) * 4,
                       0);  // rows are top first, so growth adds rows below
    }
    // On an empty shelf a 10-pixel glyph takes columns 1..10 and shelfX_ moves to 11; the next
    // glyph starts at 12, leaving column 11 blank.
    int x0 = shelfX_ + kPadding, y0 = shelfY_ + kPadding;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t a = bitmap.coverage[size_t(y) * size_t(w) + size_t(x)];
            uint8_t* p = &pixels_[(size_t(y0 + y) * size_t(width_) + size_t(x0 + x)) * 4];
            // White at coverage a, premultiplied, has all four channels equal to a.
            p[0] = p[1] = p[2] = p[3] = a;
        }
    }
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    dirty_ = true;
    image.rect = Rect(float(x0), float(y0), float(w), float(h));
    return image;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    Glyph g;
    if (auto fill = face_->render(codePoint, 0)) {
        g.advance = fill->advance;
        g.fill = pack(*fill);
    }
    if (outline_ > 0) {
        if (auto ring = face_->render(codePoint, outline_)) g.outline = pack(*ring);
    }
    // A glyph that failed to render or to fit is stored too, with an empty rectangle, so it is not
    // tried again. unordered_map keeps references to its elements valid when it grows, so later
    // calls do not spoil this one.
    return glyphs_.emplace(codePoint, g).first->second;
}

Texture2D* FontAtlas::texture() {
    // dirty_ starts true, so the first call makes a texture even when nothing is packed yet.
    if (dirty_) {
        if (!texture_) {
            texture_ = Texture2D::newWithPixels(width_, height_, pixels_, true);
            if (texture_) texture_->release();  // newWithPixels gave the one reference the RefPtr now holds
        } else {
            texture_->updatePixels(width_, height_, pixels_, true);
        }
        dirty_ = false;
    }
    return texture_.get();
}

}  // namespace eng

// Label: creation for each font kind, font fall-backs, effects, and laying glyphs out into quads.
#include "platform/engine/render/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SystemFont.h"

namespace eng {
namespace {

// Turns a string and a font into positioned quads and hands them to the renderer. The font setters
// choose a glyph atlas or a bitmap font, and updateContent() then rebuilds what follows from it:
// the lines, the content size and, through buildQuads(), the quads. draw() starts from those quads
// and works out colours and texture coordinates on each call. So a change to font, text or box
// needs updateContent() after it, while blend, tint and opacity do not. TTF and system fonts use
// atlas_, bitmap fonts use bmfont_, and setting one kind clears the other.
uint8_t scale(uint8_t value, uint8_t by) {
    return uint8_t(value * by / 255);
}

// room is the free space and may be negative: text 20 wider than its box gives -10 when centred,
// so it sticks out equally on both sides.
float alignOffset(float room, int alignment) {
    // 0, 1, 2: start, centre, end, for both directions.
    return alignment == 1 ? room / 2 : alignment == 2 ? room : 0;
}

}  // namespace

Label* Label::create() {
    return createInit<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // init() runs first to put the system font in place as the starting state. The fields after
    // setTTFConfig() are set directly, so that one updateContent() lays the text out in place of
    // one per setter.
    return createWith<Label>([&](Label& l) {
        l.init();
        if (!l.setTTFConfig({fontFile, fontSize, 0})) return false;
        l.dimensions_ = dimensions;
        l.hAlign_ = hAlign;
        l.vAlign_ = vAlign;
        l.text_ = text;
        l.updateContent();
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    return createWith<Label>([&](Label& l) {
        l.init();
        if (!l.setTTFConfig(config)) return false;
        l.hAlign_ = hAlign;
        l.maxLineWidth_ = maxLineWidth;
        l.text_ = text;
        l.updateContent();
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWith<Label>([&](Label& l) {
        l.init();
        l.systemFontName_ = fontName;
        l.setSystemFontSize(fontSize);
        // setSystemFontSize() returns nothing, so success is judged by whether an atlas is in
        // place, which may still be the one from init().
        if (!l.atlas_) return false;
        l.dimensions_ = dimensions;
        l.hAlign_ = hAlign;
        l.vAlign_ = vAlign;
        l.text_ = text;
        l.updateContent();
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, Vec2 imageOffset) {
    return createWith<Label>([&](Label& l) {
        l.init();
        // Bitmap fonts have no fall-back: if the file cannot be loaded, createWith frees the label
        // and answers null.
        if (!l.setBMFontFilePath(fntFile, imageOffset)) return false;
        l.hAlign_ = hAlign;
        l.maxLineWidth_ = maxLineWidth;
        l.text_ = text;
        l.updateContent();
        return true;
    });
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Label::init() {
    kind_ = FontKind::System;
    // May be null when no system font is found; init() still succeeds, and updateContent() then
    // only sets the size.
    atlas_ = resolveAtlas({}, systemFontSize_, 0);
    updateContent();
    return true;
}

// ---- fonts
// ------------------------------------------------------------------------------------------------------

FontAtlas* Label::resolveAtlas(const std::string& file, float size, int outline) {
    // Atlases come in whole pixel sizes of at least 1: 17.5 becomes 18 and 0 becomes 1.
    int pixels = int(std::lround(std::max(size, 1.0f)));
    if (!file.empty()) {
        std::string full = FileUtils::getInstance().fullPathForFilename(file);
        if (FontAtlas* atlas = full.empty() ? nullptr : FontAtlas::get(full, pixels, outline)) return atlas;
        logFormat(LogLevel::Warn, kEngineTag, "Label: cannot use font '%s', falling back to '%s'",
                  file.c_str(), systemFontPath().c_str());
    }
    return systemFontPath().empty() ? nullptr : FontAtlas::get(systemFontPath(), pixels, outline);
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // An outline in the config wins; without one, the label's current outline is kept. Nothing is
    // stored until the atlas is found, so a failure leaves the label as it was.
    int outline = config.outlineSize > 0 ? config.outlineSize : outlineWidth();
    FontAtlas* atlas = resolveAtlas(config.fontFilePath, config.fontSize, outline);
    if (!atlas) {
        logFormat(LogLevel::Warn, kEngineTag, "Label: no font for '%s'", config.fontFilePath.c_str());
        return false;
    }
    kind_ = FontKind::TTF;
    ttf_ = config;
    if (config.outlineSize > 0) {
        outlineEnabled_ = true;
        outlineSize_ = config.outlineSize;
    }
    ttf_.outlineSize = outlineWidth();
    atlas_ = atlas;
    bmfont_.reset();
    updateContent();
    return true;
}

void Label::setSystemFontSize(float size) {
    systemFontSize_ = size;
    FontAtlas* atlas = resolveAtlas({}, size, outlineEnabled_ ? outlineSize_ : 0);
    if (!atlas) return;  // logged by the search
    kind_ = FontKind::System;
    atlas_ = atlas;
    bmfont_.reset();
    updateContent();
}

bool Label::setBMFontFilePath(const std::string& fntFile, Vec2 imageOffset) {
    BitmapFont* font = BitmapFont::get(fntFile);
    if (!font) return false;
    kind_ = FontKind::BMFont;
    bmfontFile_ = fntFile;
    imageOffset_ = imageOffset;
    bmfont_ = font;
    atlas_.reset();
    updateContent();
    return true;
}

const std::string& Label::getFontPath() const {
    static const std::string kNone;
    return atlas_ ? atlas_->fontPath() : kNone;
}

// The outline width is part of the key atlases are shared by, so changing it means another atlas.
// The quads still hold rectangles of the old one, so callers run updateContent() next. If no atlas
// is found the old one stays.
void Label::refreshAtlas() {
    if (kind_ == FontKind::BMFont) return;
    ttf_.outlineSize = outlineWidth();
    const std::string& file = kind_ == FontKind::TTF ? ttf_.fontFilePath : std::string();
    float size = kind_ == FontKind::TTF ? ttf_.fontSize : systemFontSize_;
    if (FontAtlas* atlas = resolveAtlas(file, size, outlineWidth())) atlas_ = atlas;
}

float Label::getLineHeight() const {
    if (kind_ == FontKind::BMFont) return bmfont_ ? bmfont_->lineHeight() : 0;
    return atlas_ ? atlas_->lineHeight() : 0;
}

// ---- text and layout settings
// -----------------------------------------------------------------------------------

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(width, 0.0f), std::max(height, 0.0f)};
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(width, 0.0f);
    updateContent();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    updateContent();
}

void Label::enableOutline(const Color4B& colour, int size) {
    outlineColour_ = colour;
    // A size below 1 means keep the last one: an earlier 3 stays 3, and the result is at least 1.
    outlineSize_ = size >= 1 ? size : std::max(outlineSize_, 1);
    outlineEnabled_ = true;
    refreshAtlas();
    updateContent();
}

void Label::enableShadow(const Color4B& colour, const Size& offset, int) {
    shadowColour_ = colour;
    shadowOffset_ = offset;
    shadowEnabled_ = true;
    updateContent();
}

void Label::disableEffect() {
    // Read before the flags are cleared; afterwards the width would no longer show that the atlas
    // must change back.
    bool hadOutline = outlineWidth() > 0;
    outlineEnabled_ = false;
    shadowEnabled_ = false;
    if (hadOutline) refreshAtlas();
    updateContent();
}

void Label::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    // From here on draw() no longer picks the blend by the texture's kind of alpha.
    blendExplicit_ = true;
}

// ---- layout
// -----------------------------------------------------------------------------------------------------

void Label::updateContent() {
    lines_.clear();
    quads_.clear();
    bool haveFont = kind_ == FontKind::BMFont ? bool(bmfont_) : bool(atlas_);
    if (!haveFont) {
        setContentSize(dimensions_);
        return;
    }
    TextMetrics metrics;
    if (kind_ == FontKind::BMFont) {
        metrics.advance = [this](char32_t c) {
            const BitmapFont::Glyph* g = bmfont_->glyph(c);
            return g ? g->advance : 0.0f;
        };
        metrics.kerning = [this](char32_t a, char32_t b) { return bmfont_->kerning(a, b); };
    } else {
        // Measuring renders each new glyph into the atlas, so the layout fills the page that
        // draw() later uploads.
        metrics.advance = [this](char32_t c) { return atlas_->glyph(c).advance; };
        metrics.kerning = [this](char32_t a, char32_t b) { return atlas_->kerning(a, b); };
    }
    float padding = float(outlineWidth());
    // The outline takes room on both sides: a 200-wide box with outline 2 wraps at 196. A set box
    // width overrides maxLineWidth_.
    float wrap = dimensions_.width > 0 ? std::max(dimensions_.width - 2 * padding, 1.0f) : maxLineWidth_;
    lines_ = layoutText(utf8ToUtf32(text_), metrics, wrap);

    float widest = 0;
    for (const TextLine& line : lines_)
        widest = std::max(widest, line.width);
    float lineHeight = getLineHeight();
    float blockHeight = lineHeight * float(lines_.size());
    // A dimension left at 0 follows the text: a widest line of 150 with outline 2 gives 154, and
    // no lines give 0.
    Size size(dimensions_.width > 0 ? dimensions_.width
              : lines_.empty()      ? 0
                                    : widest + 2 * padding,
              dimensions_.height > 0 ? dimensions_.height
              : lines_.empty()       ? 0
                                     : blockHeight + 2 * padding);
    setContentSize(size);
    float innerHeight = size.height - 2 * padding;
    // y runs up, and this is the top of the first line. Height 100, outline 2 and two lines of 30
    // leave 36 of room; centred, top is 100 - 2 - 18 = 80.
    float top = size.height - padding - alignOffset(innerHeight - blockHeight, int(vAlign_));
    buildQuads(padding, size.width - 2 * padding, top);
}

void Label::buildQuads(float padding, float innerWidth, float top) {
    using Layer = GlyphQuad::Layer;
    std::vector<GlyphQuad> outlines, fills;
    float lineHeight = getLineHeight();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TextLine& line = lines_[i];
        float lineTop = top - float(i) * lineHeight;
        float x0 = padding + alignOffset(innerWidth - line.width, int(hAlign_));
        for (size_t j = 0; j < line.glyphs.size(); ++j) {
            float pen = x0 + line.x[j];
            if (kind_ == FontKind::BMFont) {
                const BitmapFont::Glyph* g = bmfont_->glyph(line.glyphs[j]);
                if (!g || g->rect.size.width <= 0 || g->rect.size.height <= 0) continue;
                // The offset runs down from the line's top: with lineTop 80, offset 5 and height
                // 20 the quad spans 55 to 75.
                Rect area(pen + g->offset.x, lineTop - g->offset.y - g->rect.size.height, g->rect.size.width,
                          g->rect.size.height);
                fills.push_back(
                    {area, Rect(g->rect.origin + imageOffset_, g->rect.size), Layer::Fill, g->page});
                continue;
            }
            const FontAtlas::Glyph& g = atlas_->glyph(line.glyphs[j]);
            float baseline = lineTop - atlas_->ascender();
            auto add = [&](const FontAtlas::GlyphImage& image, Layer layer, std::vector<GlyphQuad>& into) {
                const Size& s = image.rect.size;
                if (s.width <= 0 || s.height <= 0) return;
                // bearing.y runs up from the baseline to the image's top: baseline 56, bearing 18
                // and height 20 give 54 to 74.
                Rect area(pen + image.bearing.x, baseline + image.bearing.y - s.height, s.width, s.height);
                // The source stays in atlas pixels, not texture coordinates, so the quad remains
                // right when the page grows.
                into.push_back({area, image.rect, layer, 0});
            };
            if (outlineWidth() > 0) add(g.outline, Layer::Outline, outlines);
            add(g.fill, Layer::Fill, fills);
        }
    }
    // The order in quads_ is the drawing order within a page: shadows lowest, then the outlines,
    // then the fills, so that no outline covers a neighbour's fill.
    if (shadowEnabled_) {
        for (const auto* source : {&outlines, &fills}) {
            for (GlyphQuad q : *source) {
                q.area.origin += Vec2(shadowOffset_.width, shadowOffset_.height);
                q.layer = Layer::Shadow;
                quads_.push_back(q);
            }
        }
    }
    quads_.insert(quads_.end(), outlines.begin(), outlines.end());
    quads_.insert(quads_.end(), fills.begin(), fills.end());
}

// ---- drawing
// ----------------------------------------------------------------------------------------------------

Texture2D* Label::pageTexture(int page) const {
    if (kind_ == FontKind::BMFont) return bmfont_ ? bmfont_->page(page) : nullptr;
    return atlas_ ? atlas_->texture() : nullptr;
}

Color4B Label::layerColour(GlyphQuad::Layer layer, bool premultiplied) const {
    Color3B tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    Color4B c;
    if (layer == GlyphQuad::Layer::Shadow) {
        c = {shadowColour_.r, shadowColour_.g, shadowColour_.b, scale(shadowColour_.a, opacity)};
    } else {
        const Color4B& base = layer == GlyphQuad::Layer::Outline ? outlineColour_ : textColour_;
        c = {scale(base.r, tint.r), scale(base.g, tint.g), scale(base.b, tint.b), scale(base.a, opacity)};
    }
    // With alpha 128, {200, 100, 50} becomes {100, 50, 25}. This has to come last, when c.a
    // already includes the opacity.
    if (premultiplied) c = {scale(c.r, c.a), scale(c.g, c.a), scale(c.b, c.a), c.a};
    return c;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    // Quads are built only when there is a font, so bmfont_ is not null below.
    if (quads_.empty()) return;
    int pages = kind_ == FontKind::BMFont ? int(bmfont_->pageCount()) : 1;
    ProgramId program = program_.resolve(getProgramName());
    for (int page = 0; page < pages; ++page) {
        // For an atlas this uploads glyphs packed since the last draw and may change the texture's
        // size, so w and h are read after it: source row 64 is v 0.5 on a 128-high page and 0.25
        // once it is 256.
        Texture2D* texture = pageTexture(page);
        if (!texture) continue;
        bool premultiplied = texture->hasPremultipliedAlpha();
        float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
        scratch_.clear();
        for (const GlyphQuad& g : quads_) {
            if (g.page != page) continue;
            Color4B colour = layerColour(g.layer, premultiplied);
            float u0 = g.source.getMinX() / w, u1 = g.source.getMaxX() / w;
            float v0 = g.source.getMinY() / h, v1 = g.source.getMaxY() / h;
            Quad q;
            // v1, the lower edge in the picture, goes to the bottom corners, since source rows
            // count down while node space counts up.
            q.bl = {{g.area.getMinX(), g.area.getMinY()}, colour, {u0, v1}};
            q.br = {{g.area.getMaxX(), g.area.getMinY()}, colour, {u1, v1}};
            q.tl = {{g.area.getMinX(), g.area.getMaxY()}, colour, {u0, v0}};
            q.tr = {{g.area.getMaxX(), g.area.getMaxY()}, colour, {u1, v0}};
            scratch_.push_back(transformed(q, transform));
        }
        if (scratch_.empty()) continue;
        // An explicit blend wins; otherwise it must match what layerColour() did with the alpha.
        BlendFunc blend = blendExplicit_  ? blend_
                          : premultiplied ? BlendFunc::alphaPremultiplied()
                                          : BlendFunc::alphaNonPremultiplied();
        renderer.addQuads({texture, program, blend}, getGlobalZOrder(), scratch_.data(), scratch_.size());
    }
}

}  // namespace eng

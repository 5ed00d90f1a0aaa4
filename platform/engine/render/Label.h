// A text label: TrueType text through FreeType, the system font, or a bitmap font (.fnt), laid out in lines.
//
// Fonts. A TTF label uses its font file at its size; when the file is missing or unreadable it falls back to
// the system font (SystemFont.h) with a log line naming the file, and creation fails (null) only when no font
// can be read at all. System-font labels always use the system font; the name is kept for whoever asks.
// setSystemFontSize switches a label to the system font at that size, and setTTFConfig back to a font file.
// Bitmap-font labels draw from the font's page pictures, offset by the image offset. A fresh label (create())
// uses the system font at 12.
//
// Layout. Lines break at '\n' and, with a width (dimensions or maximum line width), wrap at spaces. A line is
// the font's line height tall. The content size is the dimensions where given, otherwise the widest line by
// the number of lines (zero for empty text); an outline adds its width on every side. Lines are aligned in
// the content box: left, centre, right; top, centre, bottom (the enumerations' values are 0, 1, 2 in that
// order). Text taller than fixed dimensions overflows the box. The size is right without any GL: glyphs are
// rendered into the atlas on the CPU as soon as the text or font changes.
//
// Colour. The text colour (RGBA) fills the glyphs, the outline colour their rings, and the shadow colour a
// copy of both at the shadow offset; each is multiplied by the node's displayed colour and opacity, so a
// label tints and fades like any node. Outlines apply to TTF and system-font labels, shadows to every kind;
// bitmap-font glyphs keep their pictures' colours, tinted by the text colour. Drawing is one quad per glyph
// image, shadow first, then outline, then fill: one draw call per atlas page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/FontAtlas.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/TextLayout.h"
#include "platform/engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
};

class Label : public Node {
public:
    enum class FontKind { System, TTF, BMFont };
    // One glyph image as drawn, in node space, with its source rectangle in its page's pixels (top left).
    struct GlyphQuad {
        enum class Layer : uint8_t { Shadow, Outline, Fill };
        Rect area;
        Rect source;
        Layer layer = Layer::Fill;
        int page = 0;
    };

    static constexpr float kDefaultFontSize = 12;

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0,
                                   Vec2 imageOffset = Vec2());

    Label();
    bool init() override;

    // Fonts; false (and the label unchanged) when no font can be read.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttf_; }
    bool setBMFontFilePath(const std::string& fntFile, Vec2 imageOffset = Vec2());
    const std::string& getBMFontFilePath() const { return bmfontFile_; }
    void setSystemFontName(const std::string& name) { systemFontName_ = name; }
    const std::string& getSystemFontName() const { return systemFontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return systemFontSize_; }
    FontKind getFontKind() const { return kind_; }
    // The font file in use (the fallback when the asked-for one could not be read); empty for bitmap fonts.
    const std::string& getFontPath() const;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return int(lines_.size()); }
    float getLineHeight() const;

    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void setTextColor(const Color4B& colour) { textColour_ = colour; }
    const Color4B& getTextColor() const { return textColour_; }
    // An outline `size` pixels wide (TTF and system font); a size below 1 keeps the current width, or 1.
    void enableOutline(const Color4B& colour, int size = -1);
    void enableShadow(const Color4B& colour = {0, 0, 0, 255}, const Size& offset = {2, -2},
                      int blurRadius = 0);
    void disableEffect();
    bool isOutlineEnabled() const { return outlineEnabled_; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColour_; }
    const Color4B& getShadowColor() const { return shadowColour_; }
    Size getShadowOffset() const { return shadowOffset_; }

    // Until set, the blend function follows each page's alpha (premultiplied or straight).
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

    // What draw submits, in node space.
    const std::vector<GlyphQuad>& getGlyphQuads() const { return quads_; }
    const std::vector<TextLine>& getLines() const { return lines_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The atlas of the font file (empty: the system font) at a size and outline; falls back as described.
    static FontAtlas* resolveAtlas(const std::string& file, float size, int outline);
    int outlineWidth() const { return outlineEnabled_ && kind_ != FontKind::BMFont ? outlineSize_ : 0; }
    // After an outline change: the atlas of the current font with the new outline width.
    void refreshAtlas();
    // Lays the text out again and rebuilds the glyph quads and the content size.
    void updateContent();
    void buildQuads(float padding, float innerWidth, float top);
    Color4B layerColour(GlyphQuad::Layer layer, bool premultiplied) const;
    Texture2D* pageTexture(int page) const;

    FontKind kind_ = FontKind::System;
    TTFConfig ttf_;
    std::string systemFontName_;
    float systemFontSize_ = kDefaultFontSize;
    std::string bmfontFile_;
    Vec2 imageOffset_;
    RefPtr<FontAtlas> atlas_;
    RefPtr<BitmapFont> bmfont_;

    std::string text_;
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;

    Color4B textColour_{255, 255, 255, 255};
    bool outlineEnabled_ = false;
    int outlineSize_ = 0;
    Color4B outlineColour_{0, 0, 0, 255};
    bool shadowEnabled_ = false;
    Color4B shadowColour_{0, 0, 0, 255};
    Size shadowOffset_{2, -2};
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    bool blendExplicit_ = false;
    ProgramSelection program_;

    std::vector<TextLine> lines_;
    std::vector<GlyphQuad> quads_;
    std::vector<Quad> scratch_;
};

}  // namespace eng

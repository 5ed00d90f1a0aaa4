// Scale9Sprite: creation from each source, cap insets, the nine slices and their texture coordinates.
#include "platform/engine/render/Scale9Sprite.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {
namespace {

// Cuts `length` picture pixels into caps `low` and `high` around a centre, for a drawn length `drawn`:
// the three picture spans and the three drawn spans, each as (start, size).
struct Cut {
    float picture[3][2];
    float drawn[3][2];
};

// Gives the drawn length to the caps first and the centre takes what is left. With length 30, low
// 10 and centre 10, the high cap is 10: drawn at 100 the spans are 10, 80, 10; drawn at 15 the
// caps' 20 shrink by 0.75 to 7.5 each and the centre is 0.
Cut cut(float length, float low, float centre, float drawn) {
    // Clamping low first, then the centre against what remains, keeps the three picture spans
    // non-negative and adding up to length, whatever insets were set. Insets reaching past the
    // picture simply leave a smaller centre or high cap.
    low = std::clamp(low, 0.0f, length);
    centre = std::clamp(centre, 0.0f, length - low);
    float high = length - low - centre;
    float caps = low + high;
    // The caps > 0 test keeps a cut without caps from dividing by zero.
    float scale = caps > drawn && caps > 0 ? drawn / caps : 1.0f;
    float lowDrawn = low * scale, highDrawn = high * scale;
    // When the caps were shrunk, rounding can leave this difference slightly below zero, so it is
    // held at 0.
    float centreDrawn = std::max(0.0f, drawn - lowDrawn - highDrawn);
    return {{{0, low}, {low, centre}, {low + centre, high}},
            {{0, lowDrawn}, {lowDrawn, centreDrawn}, {lowDrawn + centreDrawn, highDrawn}}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createInit<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithTexture(texture, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWith<Scale9Sprite>(
        [&](Scale9Sprite& s) { return s.initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Scale9Sprite::init() {
    // Returns the sprite to its empty form: without a frame getSlices gives no cells and draw
    // submits nothing. The state, the nine-slice flag and the blend settings stay as they were.
    frame_.reset();
    capInsets_ = {};
    setContentSize({});
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logFormat(LogLevel::Warn, kEngineTag, "Scale9Sprite: cannot create from '%s'", file.c_str());
        return false;
    }
    return initWithTexture(texture, capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& capInsets) {
    if (!texture) {
        logWrite(LogLevel::Warn, kEngineTag, "Scale9Sprite: cannot create without a texture");
        return false;
    }
    // Wrapping the texture in a frame that spans all of it lets every source share
    // initWithSpriteFrame. The local reference holds the new frame until frame_ takes its own.
    RefPtr<SpriteFrame> frame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
    return initWithSpriteFrame(frame.get(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // Checked here as well as in setSpriteFrame so that a failed call returns before capInsets_ is
    // overwritten.
    if (!frame || !frame->getTexture()) {
        logWrite(LogLevel::Warn, kEngineTag, "Scale9Sprite: cannot create without a sprite frame");
        return false;
    }
    capInsets_ = capInsets;
    return setSpriteFrame(frame);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logFormat(LogLevel::Warn, kEngineTag, "Scale9Sprite: no sprite frame '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        logWrite(LogLevel::Warn, kEngineTag, "Scale9Sprite::setSpriteFrame: no frame");
        return false;
    }
    frame_ = frame;
    bool premultiplied = frame->getTexture()->hasPremultipliedAlpha();
    // Follows the texture only until setBlendFunc has been called; after that neither a new
    // picture nor init() changes the blend function.
    if (!blendExplicit_) {
        blend_ = premultiplied ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
    }
    // Each new picture overwrites a value given to setOpacityModifyRGB, so a caller that wants its
    // own must set it afterwards.
    opacityModifyRGB_ = premultiplied;
    // Also replaces any preferred size, so set that after the picture. A frame trimmed from 32 x
    // 32 to 20 x 20 has its 20 x 20 pixels spread over a 32 x 32 content size.
    setContentSize(frame->getOriginalSize());
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    // Stored as given; cut clamps them when the slices are made. Slices are not cached, so the
    // next draw uses the new insets.
    capInsets_ = insets;
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    scale9Enabled_ = enabled;
}

void Scale9Sprite::setState(State state) {
    state_ = state;
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    blendExplicit_ = true;
}

Rect Scale9Sprite::effectiveInsets() const {
    // Both dimensions must be positive. Insets with width 10 and height 0 are replaced as a whole,
    // origin included; a 30 x 60 picture then gets origin (10, 20) and size 10 x 20.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
    Size picture = frame_ ? frame_->getRect().size : Size();
    return {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
    if (!frame_) return {};
    Size picture = frame_->getRect().size;
    Size size = getContentSize();
    if (!scale9Enabled_) return {{Rect(Vec2(), size), Rect(Vec2(), picture)}};

    Rect insets = effectiveInsets();
    Cut columns = cut(picture.width, insets.origin.x, insets.size.width, size.width);
    // Picture rows run from the top, drawn rows from the bottom: picture row 2 - i is drawn as row i.
    Cut rows = cut(picture.height, insets.origin.y, insets.size.height, size.height);
    std::vector<Slice> slices;
    // Cells of zero area stay in the list, so the cell at a given row and column is always entry
    // row * 3 + column; draw is what skips them.
    slices.reserve(9);
    for (int row = 0; row < 3; ++row) {
        const float* pictureRow = rows.picture[2 - row];
        // Drawn rows are cut from the top too; mirror them so row 0 is the bottom one.
        const float* drawnRow = rows.drawn[2 - row];
        // Turns a distance from the top into a y from the bottom. For a 30-pixel-high picture cut
        // in thirds and drawn 50 high, the bottom span (40, 10) gives y = 0 and the top span (0,
        // 10) gives y = 40.
        float drawnY = size.height - drawnRow[0] - drawnRow[1];
        for (int column = 0; column < 3; ++column) {
            slices.push_back(
                {Rect(columns.drawn[column][0], drawnY, columns.drawn[column][1], drawnRow[1]),
                 Rect(columns.picture[column][0], pictureRow[0], columns.picture[column][1], pictureRow[1])});
        }
    }
    return slices;
}

Vec2 Scale9Sprite::uvAt(Vec2 p) const {
    const Rect& rect = frame_->getRect();
    Texture2D* texture = frame_->getTexture();
    // rect.size is the upright picture's size even when the sheet holds it turned, so the region
    // is size.height wide and size.width high. With origin (100, 50) and size 20 x 10, picture
    // point (0, 0) reads texel (110, 50) and (20, 10) reads (100, 70). Needs frame_ to be set.
    Vec2 texel = frame_->isRotated() ? Vec2(rect.origin.x + rect.size.height - p.y, rect.origin.y + p.x)
                                     : Vec2(rect.origin.x + p.x, rect.origin.y + p.y);
    return {texel.x / float(texture->getPixelsWide()), texel.y / float(texture->getPixelsHigh())};
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    std::vector<Slice> slices = getSlices();
    if (slices.empty()) return;
    Color3B c = getDisplayedColor();
    uint8_t a = getDisplayedOpacity();
    Color4B colour{c.r, c.g, c.b, a};
    // The products are computed as int, so they cannot overflow a byte before the division, which
    // rounds down: 200 at opacity 128 becomes 100.
    if (opacityModifyRGB_)
        colour = {uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), a};

    std::vector<Quad> quads;
    quads.reserve(slices.size());
    for (const Slice& s : slices) {
        if (s.area.size.width <= 0 || s.area.size.height <= 0) continue;
        const Rect& area = s.area;
        const Rect& pic = s.picture;
        Quad q;
        // Area y grows upwards and picture y downwards, so the bottom corners take the picture's
        // getMaxY and the top corners its getMinY.
        q.bl = {{area.getMinX(), area.getMinY()}, colour, uvAt({pic.getMinX(), pic.getMaxY()})};
        q.br = {{area.getMaxX(), area.getMinY()}, colour, uvAt({pic.getMaxX(), pic.getMaxY()})};
        q.tl = {{area.getMinX(), area.getMaxY()}, colour, uvAt({pic.getMinX(), pic.getMinY()})};
        q.tr = {{area.getMaxX(), area.getMaxY()}, colour, uvAt({pic.getMaxX(), pic.getMinY()})};
        // The renderer expects world points, so the node-space corners are transformed here.
        quads.push_back(transformed(q, transform));
    }
    if (quads.empty()) return;
    // The gray state replaces the node's own program name only for this draw, so going back to
    // Normal restores it without saving anything.
    ProgramId program =
        program_.resolve(state_ == State::Gray ? std::string(kGrayProgram) : getProgramName());
    // The cells go out as one command with one material. Equation and uniform set keep Material's
    // defaults, so the blend equation current at execution applies.
    renderer.addQuads({frame_->getTexture(), program, blend_}, getGlobalZOrder(), quads.data(), quads.size());
}

}  // namespace eng

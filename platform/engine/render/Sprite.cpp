// Sprite: creation from each source, frames and flips, cascaded colour, the quad and its material.
#include "platform/engine/render/Sprite.h"

#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {

Sprite* Sprite::create() {
    return createInit<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

// ---- initialisation
// ---------------------------------------------------------------------------------------------

void Sprite::resetForInit() {
    // Restores what an earlier use may have changed, but leaves texture_ to the caller. The flips
    // are written without marking the geometry dirty, so each caller must go on to setTextureRect,
    // which does that.
    setAnchorPoint({0.5f, 0.5f});
    setColor(Color3B::white());
    setOpacity(255);
    flippedX_ = flippedY_ = false;
    // A blend function chosen through setBlendFunc survives re-initialising.
    if (!blendExplicit_) blend_ = BlendFunc::alphaPremultiplied();
    frame_.reset();
}

bool Sprite::init() {
    resetForInit();
    texture_.reset();
    // The empty rectangle makes draw return early, so a sprite without a picture queues nothing.
    setTextureRect(Rect(), false, Size());
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logFormat(LogLevel::Warn, kEngineTag, "Sprite: cannot create from '%s'", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logFormat(LogLevel::Warn, kEngineTag, "Sprite: cannot create from '%s'", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        logWrite(LogLevel::Warn, kEngineTag, "Sprite: cannot create without a texture");
        return false;
    }
    // The single-argument form is the general one with a rectangle covering the whole texture.
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logWrite(LogLevel::Warn, kEngineTag, "Sprite: cannot create without a texture");
        return false;
    }
    resetForInit();
    texture_.reset();  // so setTexture treats the new texture as the first one
    setTexture(texture);
    // Must follow setTexture, which on a first texture selects the whole of it; this narrows the
    // selection to the requested part. The untrimmed size equals the rectangle's, meaning nothing
    // was trimmed.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        logWrite(LogLevel::Warn, kEngineTag, "Sprite: cannot create without a sprite frame");
        return false;
    }
    // The frame passed in may be the one this sprite holds, and resetForInit drops that reference,
    // so a local one keeps it alive to the end.
    RefPtr<SpriteFrame> keep(frame);
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The initialisation above knows only the trimmed rectangle. This second step puts in the
    // original size and trim offset and records the frame itself; the texture already matches, so
    // it is not set again.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logFormat(LogLevel::Warn, kEngineTag, "Sprite: no sprite frame '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// ---- texture and rectangle
// --------------------------------------------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
    // Has to be read before texture_ is assigned, or no texture would ever count as the first.
    bool first = !texture_;
    texture_ = texture;
    // The held frame describes the previous texture; getSpriteFrame builds a new one on demand.
    frame_.reset();
    if (!blendExplicit_) {
        blend_ = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                              : BlendFunc::alphaNonPremultiplied();
    }
    // Decides whether the vertex colours are multiplied by opacity, which is why the colour is
    // marked dirty below. It overwrites an earlier setOpacityModifyRGB.
    opacityModifyRGB_ = !texture || texture->hasPremultipliedAlpha();
    colourDirty_ = true;
    // Only the first texture picks its own rectangle; a later one keeps the current rectangle and
    // content size.
    if (first && texture) setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTexture(const std::string& file) {
    // When loading fails, the sprite keeps the texture it has.
    if (Texture2D* texture = TextureCache::getInstance().addImage(file)) {
        setTexture(texture);
    } else {
        logFormat(LogLevel::Warn, kEngineTag, "Sprite::setTexture: cannot load '%s'", file.c_str());
    }
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    // The size is that of the upright picture, also when rotated is set; updateGeometry swaps
    // width and height when it reads the texture.
    rect_ = rect;
    rotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    // Offset and frame are cleared because a plain rectangle has neither. Code that has them, such
    // as setSpriteFrame, must assign them after this call.
    unflippedOffset_ = {};
    frame_.reset();
    setContentSize(untrimmedSize);
    geometryDirty_ = true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWrite(LogLevel::Warn, kEngineTag, "Sprite::setSpriteFrame: no frame");
        return;
    }
    // setTexture and setTextureRect both reset frame_, which may hold the last reference to this
    // very frame.
    RefPtr<SpriteFrame> keep(frame);
    // Frames sharing a sheet skip setTexture, so stepping through them keeps the opacity mode the
    // user set and does not recompute the blend function.
    if (frame->getTexture() != texture_.get()) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    unflippedOffset_ = frame->getOffset();
    frame_ = frame;
}

void Sprite::setSpriteFrame(const std::string& name) {
    // An unknown name leaves the current picture in place.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // After a plain texture or rectangle was set there is no frame, so one is made from the
    // current values on first request and kept until the next change of either. Without a texture
    // the result is null. The sprite holds the reference to the frame returned.
    if (!frame_ && texture_) {
        frame_ = SpriteFrame::create(texture_.get(), rect_, rotated_, unflippedOffset_, untrimmedSize_);
    }
    return frame_.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares contents rather than pointers, so a separately created frame with the same texture,
    // rectangle, rotation and offset counts as displayed.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_ && frame->getOffset() == unflippedOffset_;
}

void Sprite::setDisplayFrame(Ref* frame) {
    // The cast also yields null for a null argument, so that takes the warning branch too and the
    // picture stays.
    if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) {
        setSpriteFrame(spriteFrame);
    } else {
        logWrite(LogLevel::Warn, kEngineTag, "Sprite::setDisplayFrame: not a sprite frame");
    }
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    // Only marks the quad for rebuilding; several changes before the next draw cost one rebuild.
    // The flip stays inside the untrimmed box, so the content size does not change.
    geometryDirty_ = true;
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    geometryDirty_ = true;
}

// ---- colour and blending
// ----------------------------------------------------------------------------------------

void Sprite::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    // From now on setTexture and resetForInit leave blend_ alone.
    blendExplicit_ = true;
}

void Sprite::setOpacityModifyRGB(bool modify) {
    opacityModifyRGB_ = modify;
    colourDirty_ = true;
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    // The displayed colour and opacity are baked into the quad's vertices, so without this mark a
    // parent's fade would not reach a sprite already drawn once. The same holds for the colour
    // below.
    colourDirty_ = true;
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    colourDirty_ = true;
}

// ---- drawing
// ----------------------------------------------------------------------------------------------------

void Sprite::updateGeometry() const {
    // Positions and texture coordinates have one dirty flag and colour another, so a fade
    // recomputes only the colour and a flip only the geometry.
    if (geometryDirty_) {
        // The trim offset mirrors with the picture, so a flipped trimmed frame still fills its untrimmed box.
        Vec2 offset(flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                    flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y);
        // Centres the trimmed picture in its untrimmed box, then shifts it by the offset. For a 60
        // x 40 picture in a 100 x 80 box with offset (5, -3) the corner is (25, 17), leaving
        // margins of 25 left and 15 right; flipped in x it is (15, 17) and the margins change
        // sides.
        offsetPosition_ = {(untrimmedSize_.width - rect_.size.width) / 2 + offset.x,
                           (untrimmedSize_.height - rect_.size.height) / 2 + offset.y};
        float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
        float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
        quad_.bl.position = {x1, y1};
        quad_.br.position = {x2, y1};
        quad_.tl.position = {x1, y2};
        quad_.tr.position = {x2, y2};

        // Without a texture the divisor is 1, which avoids both a null access and a division by
        // zero.
        float w = texture_ ? float(texture_->getPixelsWide()) : 1;
        float h = texture_ ? float(texture_->getPixelsHigh()) : 1;
        if (rotated_) {
            // Stored a quarter turn clockwise: the picture's left edge runs along the region's top.
            float left = rect_.origin.x / w, right = (rect_.origin.x + rect_.size.height) / w;
            // With origin (100, 50), size 20 x 10 and a 200 x 200 texture, u runs from 0.5 to 0.55
            // over the picture's height and v from 0.25 to 0.35 over its width.
            float top = rect_.origin.y / h, bottom = (rect_.origin.y + rect_.size.width) / h;
            // Picture x runs along v here, so a horizontal flip swaps top and bottom, the reverse
            // of the upright case.
            if (flippedX_) std::swap(top, bottom);
            if (flippedY_) std::swap(left, right);
            quad_.bl.uv = {left, top};
            quad_.br.uv = {left, bottom};
            quad_.tl.uv = {right, top};
            quad_.tr.uv = {right, bottom};
        } else {
            float left = rect_.origin.x / w, right = (rect_.origin.x + rect_.size.width) / w;
            float top = rect_.origin.y / h, bottom = (rect_.origin.y + rect_.size.height) / h;
            if (flippedX_) std::swap(left, right);
            if (flippedY_) std::swap(top, bottom);
            // v grows downwards from the texture's first row while node y grows upwards, so the
            // lower corners take bottom.
            quad_.bl.uv = {left, bottom};
            quad_.br.uv = {right, bottom};
            quad_.tl.uv = {left, top};
            quad_.tr.uv = {right, top};
        }
        geometryDirty_ = false;
    }
    if (colourDirty_) {
        Color3B c = getDisplayedColor();
        uint8_t a = getDisplayedOpacity();
        Color4B colour{c.r, c.g, c.b, a};
        if (opacityModifyRGB_) {
            // Integer arithmetic rounding down: a channel of 200 at opacity 128 becomes 100, and
            // opacity 0 clears all three channels.
            colour = {uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), a};
        }
        quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = colour;
        colourDirty_ = false;
    }
}

const Quad& Sprite::getQuad() const {
    // The stored quad may be out of date after a setter, so it is refreshed before being handed
    // out. Its positions are in node space, without the transform that draw applies.
    updateGeometry();
    return quad_;
}

Material Sprite::material() {
    // The values follow the order of Material's fields. Building it at each draw picks up changes
    // of program, blending or uniforms without a dirty flag.
    return {texture_.get(), program_.resolve(getProgramName()), blend_, equation_, uniforms_.get()};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    // An empty picture queues no command. The dirty flags stay set, so the quad is still built
    // once there is something to draw.
    if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
    updateGeometry();
    // The transform is applied to a copy and quad_ stays in node space, so moving the node needs
    // no geometry rebuild.
    renderer.addQuad(material(), getGlobalZOrder(), transformed(quad_, transform));
}

}  // namespace eng

// SpriteFrame: creation and copies.
#include "platform/engine/render/SpriteFrame.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {

// Makes frames from a texture or a file; every form here ends in the five-argument create, whose
// init refuses a null texture before it stores anything. The short form passes no offset and the
// rectangle's own size as original size, which describes an untrimmed picture.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture ? create(texture, rect) : nullptr;
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) {
        logWrite(LogLevel::Warn, kEngineTag, "SpriteFrame: no texture");
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// The copy shares the texture but has its own rectangle, offset and sizes, so setters on one leave
// the other alone.
SpriteFrame* SpriteFrame::clone() const {
    return create(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace eng

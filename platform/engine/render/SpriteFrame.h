// A sprite frame: which part of a texture a sprite shows, as sprite sheets describe it.
//
// The rectangle is in texture pixels with the origin at the top left (as the sheet tools write it) and the
// size of the picture as shown. A rotated frame is stored in the texture turned a quarter turn clockwise, so
// it occupies height x width pixels there. Sheets trim transparent borders: the original size is the
// untrimmed picture, and the offset (y up) is how far the trimmed rectangle's centre lies from the original's
// centre. A frame retains its texture.
#pragma once

#include <string>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // The whole rectangle, untrimmed and upright. Null (and a log line) without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The texture comes from the texture cache; null when the file cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);

    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    Vec2 getOffset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    Size getOriginalSize() const { return originalSize_; }
    void setOriginalSize(Size size) { originalSize_ = size; }

    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng

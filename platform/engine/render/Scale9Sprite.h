// A nine-slice sprite: a picture cut into a 3 x 3 grid by its cap insets and stretched to any size, corners
// kept.
//
// Slicing. The cap insets are the centre cell's rectangle in the picture's pixels, origin at its top left
// (the way layout editors write them). An empty cap-insets rectangle (zero width or height) means the middle
// third each way. Drawing at a content size w x h keeps the left and right columns and the top and bottom
// rows at their natural size and stretches the centre; when the content is narrower (or lower) than the two
// caps together, the caps shrink in proportion and the centre vanishes. Cells of zero area are not drawn.
// Trimmed sheet frames are sliced as their trimmed rectangle; rotated frames are read through their rotation.
//
// With nine-slicing off the picture is one quad stretched over the content size, like a sprite whose content
// size was changed. The original size is the picture's natural (untrimmed) size; a new picture sets the
// content size to it, as does (re)initialising.
//
// Colour and opacity: every cell has the displayed colour and opacity (so they cascade from the parent like
// any node's), premultiplied when the texture is. The blend function follows the texture until set
// explicitly. The gray state draws through the program registered as "gray"; drawing otherwise goes through
// the node's program.
//
// Creation fails (null, with a log line) when the file, texture or frame is missing; an empty nine-slice
// sprite from create() draws nothing until it gets a picture.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/SpriteFrame.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    enum class State { Normal, Gray };
    static constexpr const char* kGrayProgram = "gray";

    // One cell: where it is drawn (node space) and which picture pixels it shows (origin top left).
    struct Slice {
        Rect area;
        Rect picture;
    };

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    Scale9Sprite();
    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets = Rect());
    bool initWithTexture(Texture2D* texture, const Rect& capInsets = Rect());
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    // A new picture keeps the cap insets and nine-slice flag, and takes the picture's natural size.
    bool setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void setState(State state);
    State getState() const { return state_; }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

    void setOpacityModifyRGB(bool modify) override { opacityModifyRGB_ = modify; }
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }

    // The cells as drawn now: nine (bottom row first, left to right) when slicing, else one.
    std::vector<Slice> getSlices() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The cap insets in use: the set ones, or the middle third.
    Rect effectiveInsets() const;
    // The picture pixel's texture coordinate, for a point given from the picture's top left.
    Vec2 uvAt(Vec2 picturePoint) const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
    State state_ = State::Normal;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    bool blendExplicit_ = false;
    bool opacityModifyRGB_ = true;
    ProgramSelection program_;
};

}  // namespace eng

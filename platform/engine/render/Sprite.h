// A sprite: a node that shows a rectangle of a texture, or a sprite frame, as one quad.
//
// Geometry. The content size is the frame's untrimmed (original) size; the texture rectangle is placed inside
// it at the frame's offset, so trimmed sheet frames line up with their untrimmed pictures. The anchor is the
// centre. Flipping mirrors the picture (and the trim offset) inside the content box; it does not move the
// node.
//
// Colour. The quad's colour is the displayed colour and opacity. With a premultiplied texture the sprite is
// "opacity modifies RGB": colour channels are multiplied by opacity, as premultiplied blending needs. The
// blend function follows the texture (premultiplied or straight alpha) until setBlendFunc sets one
// explicitly.
//
// Re-initialising (initWithTexture, initWithSpriteFrame and the file forms) resets texture, rectangle, frame,
// anchor, colour, opacity, flips and a blend function that was not set explicitly; it keeps position, scale,
// rotation, z, children and everything else about the node, so a sprite can be given a new picture in place.
//
// Creation fails (create answers null, with a log line) when the file, texture or frame is missing. A sprite
// without a texture but with a rectangle draws it untextured in its colour. Drawing goes through the node's
// program name (empty: the standard textured program), its uniform set when it has one, and its blend
// equation (kBlendEquationCurrent unless set).
#pragma once

#include <string>

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteFrame.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/UniformSet.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class Sprite : public Node, public FrameDisplayTarget, public Flippable {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Texture. Setting one on a sprite that had none also takes its whole rectangle; otherwise the rectangle
    // is kept. The file form loads through the texture cache and leaves the sprite alone when that fails.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    virtual void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // Where the texture rectangle sits in the content box (after flips).
    Vec2 getOffsetPosition() const { return offsetPosition_; }

    // Frames.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // The frame shown: the one set, or one describing the current texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    void setDisplayFrame(Ref* frame) override;
    Ref* getDisplayFrame() const override { return getSpriteFrame(); }

    // Flips.
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Blending.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendEquation(uint32_t equation) { equation_ = equation; }
    uint32_t getBlendEquation() const { return equation_; }
    // Values for the program's own uniforms; retained. Null for none.
    void setUniforms(UniformSet* uniforms) { uniforms_ = uniforms; }
    UniformSet* getUniforms() const { return uniforms_.get(); }

    // Colour.
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // The quad in node space, as draw transforms it.
    const Quad& getQuad() const;

protected:
    // The material draw submits; subclasses may change program or uniforms per draw.
    Material material();

private:
    void resetForInit();
    void updateGeometry() const;

    RefPtr<Texture2D> texture_;
    mutable RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 unflippedOffset_;
    Size untrimmedSize_;
    mutable Vec2 offsetPosition_;
    bool flippedX_ = false, flippedY_ = false;

    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    bool blendExplicit_ = false;
    uint32_t equation_ = kBlendEquationCurrent;
    RefPtr<UniformSet> uniforms_;
    bool opacityModifyRGB_ = true;

    ProgramSelection program_;

    mutable Quad quad_;
    mutable bool geometryDirty_ = true;
    mutable bool colourDirty_ = true;
};

}  // namespace eng

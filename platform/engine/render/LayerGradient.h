// A colour layer whose colour runs from a start colour to an end colour along a direction vector.
//
// The start colour is the node's colour (so tints and cascading act on it); start and end have opacities of
// their own, both multiplied by the node's displayed opacity. The default vector (0, -1) puts the start
// colour at the top. With compressed interpolation (the default) the whole range fits the rectangle whatever
// the direction: the corner furthest back along the vector gets exactly the start colour and the furthest
// ahead exactly the end colour. Without it the range spans the rectangle's circumscribed circle, so only a
// diagonal gradient reaches the pure colours. A zero vector fills the layer with the start colour.
#pragma once

#include "platform/engine/render/LayerColor.h"

namespace eng {

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector = {0, -1});

    void setStartColor(const Color3B& colour) { setColor(colour); }
    const Color3B& getStartColor() const { return getColor(); }
    void setEndColor(const Color3B& colour) { endColour_ = colour; }
    const Color3B& getEndColor() const { return endColour_; }
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(const Vec2& vector) { vector_ = vector; }
    const Vec2& getVector() const { return vector_; }
    void setCompressedInterpolation(bool compressed) { compressed_ = compressed; }
    bool isCompressedInterpolation() const { return compressed_; }

protected:
    void cornerColours(Color4B out[4]) const override;

private:
    Color3B endColour_ = Color3B::black();
    uint8_t startOpacity_ = 255;
    uint8_t endOpacity_ = 255;
    Vec2 vector_{0, -1};
    bool compressed_ = true;
};

}  // namespace eng

// LayerColor: creation, the corner colours and the quad.
#include "platform/engine/render/LayerColor.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create() {
    return createInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& colour) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(colour); });
}

LayerColor* LayerColor::create(const Color4B& colour, float width, float height) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(colour, width, height); });
}

bool LayerColor::init() {
    return initWithColor({0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& colour) {
    Size win = Director::getInstance().getWinSize();
    return initWithColor(colour, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& colour, float width, float height) {
    if (!Layer::init()) return false;
    // The alpha is kept as the node's opacity: {255, 0, 0, 128} becomes red at opacity 128, and
    // cornerColours joins the two again.
    setColor({colour.r, colour.g, colour.b});
    setOpacity(colour.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::cornerColours(Color4B out[4]) const {
    Color3B c = getDisplayedColor();
    Color4B colour{c.r, c.g, c.b, getDisplayedOpacity()};
    for (int i = 0; i < 4; ++i)
        out[i] = colour;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    Size size = getContentSize();
    // A zero or negative side submits no quad.
    if (size.width <= 0 || size.height <= 0) return;
    Color4B colours[4];
    cornerColours(colours);
    Quad quad;
    // These indices fix the corner order that every cornerColours override must follow.
    quad.bl = {{0, 0}, colours[0], {}};
    quad.br = {{size.width, 0}, colours[1], {}};
    quad.tl = {{0, size.height}, colours[2], {}};
    quad.tr = {{size.width, size.height}, colours[3], {}};
    Material material{nullptr, program_.resolve(getProgramName()), blend_};
    renderer.addQuad(material, getGlobalZOrder(), transformed(quad, transform));
}

}  // namespace eng

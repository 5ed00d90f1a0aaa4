// LayerGradient: creation and the corner colours along the direction vector.
#include "platform/engine/render/LayerGradient.h"

#include <cmath>

#include "platform/engine/base/Ref.h"

namespace eng {

LayerGradient* LayerGradient::create() {
    return createInit<LayerGradient>();
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, {0, -1});
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return createWith<LayerGradient>([&](LayerGradient& l) { return l.initWithColor(start, end, vector); });
}

bool LayerGradient::init() {
    return initWithColor({0, 0, 0, 255}, {0, 0, 0, 255});
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    // Node opacity starts at 255 because the start alpha is kept in startOpacity_. Storing it in
    // both would apply it twice: 128 would come out as about 64.
    if (!LayerColor::initWithColor({start.r, start.g, start.b, 255})) return false;
    endColour_ = {end.r, end.g, end.b};
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    vector_ = vector;
    return true;
}

void LayerGradient::cornerColours(Color4B out[4]) const {
    float opacity = getDisplayedOpacity() / 255.0f;
    Color3B s = getDisplayedColor();
    float start[4] = {float(s.r), float(s.g), float(s.b), startOpacity_ * opacity};
    // The end colour is used as set; only its opacity follows the node.
    float end[4] = {float(endColour_.r), float(endColour_.g), float(endColour_.b), endOpacity_ * opacity};
    float length = vector_.length();
    Vec2 u = length > 0 ? vector_ / length : Vec2();
    // Position along the vector: 0 at the start side, 1 at the end side, linear over the rectangle, so the
    // two triangles' interpolation of the corner colours is exact.
    float reach = compressed_ ? std::fabs(u.x) + std::fabs(u.y) : std::sqrt(2.0f);
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        // With vector (0, -1) and reach 1, the top corners get t = 0 and the bottom ones t = 1.
        // Uncompressed, they get about 0.15 and 0.85.
        float t = length > 0 ? 0.5f + 0.5f * corners[i].dot(u) / reach : 0;
        uint8_t c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = uint8_t(std::lround(start[k] + (end[k] - start[k]) * t));
        out[i] = {c[0], c[1], c[2], c[3]};
    }
}

}  // namespace eng

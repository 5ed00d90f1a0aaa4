// TQLayerJson2x: the value objects of version-2 files (points, sizes, scales, colours, files, blending and
// text alignment) and the two-decimal cut.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kit/TQLayerJson2x.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/Label.h"

namespace {

// A missing channel counts as 255. Clamping comes before the cast, which would otherwise wrap: 300
// would become 44 instead of 255.
uint8_t byteOf(const eng::JsonValue& json, const char* key) {
    return uint8_t(std::clamp(json.getInt(key, 255), 0, 255));
}

// A missing object gives the fallback for both halves, and a missing or non-numeric member gives
// it for that half alone.
eng::Vec2 pairOf(const eng::JsonValue* json, const char* x, const char* y, float fallback) {
    if (!json) return {fallback, fallback};
    return {TQLayerJson2x::Json_getFloatRound2(*json, x, fallback),
            TQLayerJson2x::Json_getFloatRound2(*json, y, fallback)};
}

}  // namespace

// Cuts toward zero to two decimals, so 1.239 gives 1.23 and -1.239 gives -1.23.
float TQLayerJson2x::round2(double value) {
    // The editor writes single-precision values in full (0.29 as 0.28999999165534973), and 0.29 itself is
    // slightly below 0.29 as a double: a value within float rounding of a two-decimal step is that step.
    double scaled = value * 100;
    // The relative part takes over once the scaled value passes about 417, where float rounding
    // outgrows the fixed 1e-4. For the 0.29 above, 28.9999992 plus 0.0001 passes 29 and is cut to
    // 29, while 0.2999 becomes 29.9901 and is still cut to 29.
    double tolerance = std::max(1e-4, std::fabs(scaled) * 2.4e-7);
    // The tolerance takes the sign of the value, so negative values are also pushed away from zero
    // before the cut.
    double cut = std::trunc(scaled + std::copysign(tolerance, scaled)) / 100;
    // A double outside the float range can't be converted with a defined result, so it is held at
    // the largest float.
    return float(std::clamp(cut, double(-FLT_MAX), double(FLT_MAX)));
}

// A number written as a string is not a number here and gives the fallback, which is returned as
// it is, without the cut.
float TQLayerJson2x::Json_getFloatRound2(const eng::JsonValue& json, const char* key, float fallback) {
    const eng::JsonValue* value = json.find(key);
    return value && value->isNumber() ? round2(value->asDouble()) : fallback;
}

eng::Color3B TQLayerJson2x::parseJsonColor(const eng::JsonValue& json, const char* key) {
    const eng::JsonValue* colour = json.getObject(key);
    if (!colour) return eng::Color3B::white();
    return {byteOf(*colour, "R"), byteOf(*colour, "G"), byteOf(*colour, "B")};
}

// Only the path is read; a missing object gives an empty string.
std::string TQLayerJson2x::parseJsonFilePath(const eng::JsonValue& json, const char* key) {
    const eng::JsonValue* file = json.getObject(key);
    return file ? file->getString("Path") : std::string();
}

eng::Vec2 TQLayerJson2x::parseJsonPosition(const eng::JsonValue& json, const char* key) {
    return pairOf(json.getObject(key), "X", "Y", 0);
}

// Unlike the position, a missing size is reported as such, so the caller can tell it from a size
// of 0 by 0.
std::optional<eng::Size> TQLayerJson2x::parseJsonSize(const eng::JsonValue& json, const char* key) {
    const eng::JsonValue* size = json.getObject(key);
    if (!size) return std::nullopt;
    eng::Vec2 xy = pairOf(size, "X", "Y", 0);
    return eng::Size(xy.x, xy.y);
}

eng::Vec2 TQLayerJson2x::parseJsonScale(const eng::JsonValue& json, const char* key) {
    return pairOf(json.getObject(key), "ScaleX", "ScaleY", 1);
}

// Uses the same member names as the scale, but a missing half is 0 here and 1 there.
eng::Vec2 TQLayerJson2x::parseJsonAnchorPoint(const eng::JsonValue& json, const char* key) {
    return pairOf(json.getObject(key), "ScaleX", "ScaleY", 0);
}

eng::BlendFunc TQLayerJson2x::parseJsonBlendFunc(const eng::JsonValue& json, const char* key) {
    eng::BlendFunc blend = eng::BlendFunc::alphaPremultiplied();
    const eng::JsonValue* factors = json.getObject(key);
    if (!factors) return blend;
    // A negative factor is no GL factor at all; it keeps the default.
    int src = factors->getInt("Src", int(blend.src)), dst = factors->getInt("Dst", int(blend.dst));
    if (src >= 0) blend.src = uint32_t(src);
    if (dst >= 0) blend.dst = uint32_t(dst);
    return blend;
}

// A missing key means left; a value other than HT_Center means right.
eng::TextHAlignment TQLayerJson2x::parseJsonTextHAlignment(const eng::JsonValue& json) {
    const eng::JsonValue* value = json.find("HorizontalAlignmentType");
    if (!value) return eng::TextHAlignment::Left;
    return value->asString() == "HT_Center" ? eng::TextHAlignment::Center : eng::TextHAlignment::Right;
}

// Works like the horizontal case: a missing key means top, and a value other than VT_Center means
// bottom.
eng::TextVAlignment TQLayerJson2x::parseJsonTextVAlignment(const eng::JsonValue& json) {
    const eng::JsonValue* value = json.find("VerticalAlignmentType");
    if (!value) return eng::TextVAlignment::Top;
    return value->asString() == "VT_Center" ? eng::TextVAlignment::Center : eng::TextVAlignment::Bottom;
}

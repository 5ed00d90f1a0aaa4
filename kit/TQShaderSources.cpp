// The kit's fragment sources, assembled once from shared pieces (the declarations, the HSL conversions).
#include "kit/TQShaderSources.h"

#include <string>

namespace tq::shaders {
namespace {

// The precision line must stand before any float is declared, because GLSL ES 1.00 gives fragment
// shaders no default float precision; every source here therefore starts with this piece.
constexpr const char* kHeader = R"(precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
uniform sampler2D u_texture;
)";

// Kept apart from the header so that only the blends that sample a mask declare u_mask.
constexpr const char* kMask = "uniform sampler2D u_mask;\n";

// Components in [0, 1]; hue in turns.
constexpr const char* kHsl = R"(
vec3 rgbToHsl(vec3 c) {
    float hi = max(max(c.r, c.g), c.b);
    float lo = min(min(c.r, c.g), c.b);
    float l = (hi + lo) * 0.5;
    if (hi == lo) return vec3(0.0, 0.0, l);
    float d = hi - lo;
    float s = l < 0.5 ? d / (hi + lo) : d / (2.0 - hi - lo);
    float h;
    if (hi == c.r) {
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
    } else if (hi == c.g) {
        h = (c.b - c.r) / d + 2.0;
    } else {
        h = (c.r - c.g) / d + 4.0;
    }
    return vec3(h / 6.0, s, l);
}

float hueToComponent(float p, float q, float t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

vec3 hslToRgb(vec3 hsl) {
    if (hsl.y == 0.0) return vec3(hsl.z);
    float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;
    float p = 2.0 * hsl.z - q;
    return vec3(hueToComponent(p, q, hsl.x + 1.0 / 3.0), hueToComponent(p, q, hsl.x),
                hueToComponent(p, q, hsl.x - 1.0 / 3.0));
}
)";

// `pick` combines the texel's HSL (t) and the mask's (m) into the HSL drawn.
std::string hslBlend(const char* pick) {
    // `pick` is pasted in as the argument of hslToRgb, so it must be a single vec3 expression over
    // th and mh, with no semicolon. The early return keeps transparent texels out of the
    // conversion, and the texel's alpha is kept on both paths.
    return std::string(kHeader) + kMask + kHsl + R"(
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    vec4 m = texture2D(u_mask, v_uv);
    if (m.a == 0.0 || t.a == 0.0) {
        gl_FragColor = v_colour * t;
        return;
    }
    vec3 th = rgbToHsl(t.rgb);
    vec3 mh = rgbToHsl(m.rgb);
    gl_FragColor = v_colour * vec4(hslToRgb()" +
           pick + R"(), t.a);
}
)";
}

// `body` computes vec4 `c` from the texel t and the mask texel m; the vertex colour is applied after it.
std::string maskBlend(const char* body) {
    // `body` is pasted in as whole statements and must declare `c` itself. Nothing here tests the
    // mask's alpha, so a transparent mask texel still takes part in the blend.
    return std::string(kHeader) + kMask + R"(
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    vec4 m = texture2D(u_mask, v_uv);
)" + body + R"(
    gl_FragColor = v_colour * c;
}
)";
}

}  // namespace

const char* gray() {
    // Built on the first call and kept, so the returned pointer stays the same afterwards. The
    // vertex colour goes in before the dot product, so a tint changes only the brightness: a white
    // texel under pure red comes out as gray 0.299.
    static const std::string source = std::string(kHeader) + R"(
void main() {
    vec4 c = v_colour * texture2D(u_texture, v_uv);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
}
)";
    return source.c_str();
}

const char* hue() {
    // A gray mask texel counts as hue 0, since rgbToHsl returns 0 where all components are equal.
    // A pure blue texel (2/3, 1, 0.5) under it becomes (0, 1, 0.5), which is red.
    static const std::string source = hslBlend("vec3(mh.x, th.y, th.z)");
    return source.c_str();
}

const char* saturation() {
    // A gray texel has hue 0, so it turns red, not the mask's colour, when it takes saturation
    // from a coloured mask.
    static const std::string source = hslBlend("vec3(th.x, mh.y, th.z)");
    return source.c_str();
}

const char* luminosity() {
    static const std::string source = hslBlend("vec3(th.x, th.y, mh.z)");
    return source.c_str();
}

const char* color() {
    // With both hue and saturation from the mask, a gray mask turns the texel gray at its own
    // lightness, unlike hue().
    static const std::string source = hslBlend("vec3(mh.x, mh.y, th.z)");
    return source.c_str();
}

const char* multiply() {
    // Alpha is multiplied along with the colour, so the mask's transparency also cuts the sprite's
    // shape.
    static const std::string source = maskBlend("    vec4 c = t * m;");
    return source.c_str();
}

const char* screen() {
    // Only the colour is screened, 0.5 with 0.5 giving 0.75; a black mask changes nothing, and
    // alpha stays the texel's.
    static const std::string source =
        maskBlend("    vec4 c = vec4(1.0 - (1.0 - t.rgb) * (1.0 - m.rgb), t.a);");
    return source.c_str();
}

const char* overlay() {
    // step() picks the formula for each component by the texel: 0.25 with mask 0.5 takes dark and
    // gives 0.25, 0.75 with mask 0.8 takes light and gives 0.9. At 0.5 both formulas give the
    // mask's value, so there is no jump.
    static const std::string source = maskBlend(R"(    vec3 dark = 2.0 * t.rgb * m.rgb;
    vec3 light = 1.0 - 2.0 * (1.0 - t.rgb) * (1.0 - m.rgb);
    vec4 c = vec4(mix(dark, light, step(0.5, t.rgb)), t.a);)");
    return source.c_str();
}

const char* colorHsl() {
    // Saturation and lightness are products, so the scales make up for what a mask colour takes
    // away: a texel and a mask both of lightness 0.5 give 0.25, and l_scale 2 brings back 0.5.
    static const std::string source = std::string(kHeader) + R"(uniform float s_scale;
uniform float l_scale;
uniform vec3 c_mask;
)" + kHsl + R"(
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    vec3 th = rgbToHsl(t.rgb);
    vec3 mh = rgbToHsl(c_mask);
    vec3 rgb = hslToRgb(vec3(mh.x, mh.y * th.y * s_scale, th.z * mh.z * l_scale));
    gl_FragColor = v_colour * vec4(rgb, t.a);
}
)";
    return source.c_str();
}

// Radius 5 with step 5/3 gives offsets -10/3 to 10/3, five each way; k = 6 would land on 5 and
// ends the loop. The step must be at least blurRadius / kBlurMaxSamples, or the loop runs out
// before reaching the far side. Radius and step must be above zero, since otherwise `total` stays
// 0 and is divided by.
const char* blur() {
    // Offsets -R + k s for k = 1, 2, ... while below R; the margin keeps k = 2N out when rounding lands just
    // short.
    static const std::string source = std::string(kHeader) + R"(uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleStep;
const int kSteps = )" + std::to_string(2 * kBlurMaxSamples) +
                                      R"(;
void main() {
    float limit = blurRadius - 0.001 * sampleStep;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 1; i <= kSteps; i++) {
        float x = -blurRadius + float(i) * sampleStep;
        if (x >= limit) break;
        for (int j = 1; j <= kSteps; j++) {
            float y = -blurRadius + float(j) * sampleStep;
            if (y >= limit) break;
            float w = (blurRadius - abs(x)) * (blurRadius - abs(y));
            sum += w * texture2D(u_texture, v_uv + vec2(x, y) * resolution);
            total += w;
        }
    }
    gl_FragColor = sum / total * v_colour;
}
)";
    return source.c_str();
}

// Along one axis the weights are 5/3, 10/3, 5, 10/3 and 5/3, which add up to 15, hence 15 * 15 =
// 225. Changing the radius or the spacing means working out that divisor again.
const char* blurQuick() {
    // Offsets -10/3 ... 10/3 texels, weights (5 - |dx|)(5 - |dy|), which total 225.
    static const std::string source = std::string(kHeader) + R"(uniform vec2 resolution;
void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 5; i++) {
        float x = float(i - 2) * (5.0 / 3.0);
        for (int j = 0; j < 5; j++) {
            float y = float(j - 2) * (5.0 / 3.0);
            sum += (5.0 - abs(x)) * (5.0 - abs(y)) * texture2D(u_texture, v_uv + vec2(x, y) * resolution);
        }
    }
    gl_FragColor = sum / 225.0 * v_colour;
}
)";
    return source.c_str();
}

// With mosaic 4, a fragment at x = 10.5 has offset 2.5 and steps back to the block edge at 8, as
// do its neighbours from 8.5 to 11.5, so they all average the same texels. The added 0.5 samples
// texel centres. `mosaic` must be above zero, as it divides in mod().
const char* mosaic() {
    // Blocks follow the window's pixel grid; the offset into the block is taken in texels, which matches an
    // unscaled sprite. Window y grows upwards while the texture's v grows downwards, hence the signs.
    static const std::string source = std::string(kHeader) + R"(uniform vec2 resolution;
uniform float mosaic;
const int kBlock = )" + std::to_string(kMosaicMaxBlock) +
                                      R"(;
void main() {
    vec2 o = mod(gl_FragCoord.xy, mosaic);
    vec2 corner = v_uv + vec2(-o.x, o.y) / resolution;
    vec4 sum = vec4(0.0);
    float count = 0.0;
    for (int i = 0; i < kBlock; i++) {
        if (float(i) >= mosaic) break;
        for (int j = 0; j < kBlock; j++) {
            if (float(j) >= mosaic) break;
            sum += texture2D(u_texture, corner + vec2(float(i) + 0.5, -float(j) - 0.5) / resolution);
            count += 1.0;
        }
    }
    gl_FragColor = sum / count;
}
)";
    return source.c_str();
}

}  // namespace tq::shaders

// Skeleton nodes: drawing the runtime's draw list through the renderer, with the blend functions each slot
// blend mode needs for premultiplied and straight pages, and the two-colour program.
//
// Pages whose pixels are premultiplied (a texture the cache premultiplied on loading, or a page image stored
// premultiplied) take premultiplied vertex colours and the premultiplied factors. Straight pages take
// straight colours; for multiply and screen, which are only right for premultiplied sources, the two-colour
// program premultiplies in the fragment shader and the premultiplied factors follow. The same program draws
// slots with a dark colour: out = C·light + (1 − C)·dark (in the premultiplied form, (C.a − C)·dark).
#include <cmath>

#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonData.h"
#include "kit/TQSkeletonTextures.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/UniformSet.h"
#include "platform/skeleton/Atlas.h"

namespace {

constexpr const char* kDarkUniform = "u_dark";
constexpr const char* kPremultiplyUniform = "u_premultiply";
constexpr const char* kTwoColourFragment = R"(
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
uniform sampler2D u_texture;
uniform lowp vec4 u_dark;
uniform lowp float u_premultiply;
void main() {
    lowp vec4 texel = texture2D(u_texture, v_uv);
    lowp vec4 colour;
    colour.a = texel.a * v_colour.a;
    colour.rgb = ((texel.a - 1.0) * u_dark.a + 1.0 - texel.rgb) * u_dark.rgb + texel.rgb * v_colour.rgb;
    colour.rgb *= mix(1.0, colour.a, u_premultiply);
    gl_FragColor = colour;
}
)";

eng::ProgramId twoColourProgram() {
    eng::ProgramRegistry& registry = eng::ProgramRegistry::getInstance();
    if (!registry.has(TQSkeletonAnimation::kTwoColourProgram)) {
        registry.add(
            TQSkeletonAnimation::kTwoColourProgram,
            eng::ProgramRegistry::spriteProgram(kTwoColourFragment, {kDarkUniform, kPremultiplyUniform}));
    }
    return registry.idFor(TQSkeletonAnimation::kTwoColourProgram);
}

eng::Color4B toBytes(const eng::Color4F& c) {
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

eng::BlendFunc TQSkeletonAnimation::blendFor(skel::BlendMode mode, bool premultipliedSource) {
    using namespace eng::gl;
    switch (mode) {
        case skel::BlendMode::Additive:
            return {premultipliedSource ? kOne : kSrcAlpha, kOne};
        case skel::BlendMode::Multiply:
            return {kDstColor, kOneMinusSrcAlpha};
        case skel::BlendMode::Screen:
            return {kOne, kOneMinusSrcColor};
        case skel::BlendMode::Normal:
            break;
    }
    return premultipliedSource ? eng::BlendFunc::alphaPremultiplied()
                               : eng::BlendFunc::alphaNonPremultiplied();
}

void TQSkeletonAnimation::setPremultipliedAtlas(const std::string& atlasFile, bool premultiplied) {
    tq::setPremultipliedAtlas(atlasFile, premultiplied);
}

bool TQSkeletonAnimation::isPremultipliedAlpha() const {
    const skel::Atlas* atlas = holder_ ? holder_->getAtlas() : nullptr;
    if (!atlas && holder_) {
        if (auto* loader = dynamic_cast<const skel::AtlasAttachmentLoader*>(holder_->getAttachmentLoader()))
            atlas = &loader->atlas();
    }
    if (!atlas) return false;
    for (const auto& page : atlas->pages()) {
        if (page->premultipliedAlpha) return true;
    }
    return false;
}

void TQSkeletonAnimation::draw(eng::Renderer& renderer, const eng::AffineTransform& transform) {
    skel::DrawOptions options;
    options.tint = eng::Color4F::from(getDisplayedColor(), getDisplayedOpacity());
    drawList_.build(*skeleton_, options);
    const auto& points = drawList_.vertices();
    const auto& indices = drawList_.indices();
    vertices_.resize(points.size());
    size_t uniformsUsed = 0;
    for (const skel::DrawCommand& command : drawList_.commands()) {
        auto* texture = static_cast<eng::Texture2D*>(command.texture);
        // A page whose picture is missing shows nothing rather than flat rectangles.
        if (!texture) continue;
        bool premultiplied =
            texture->hasPremultipliedAlpha() || (command.page && command.page->premultipliedAlpha);
        eng::Color4F colour = command.color, dark = command.dark;
        if (!premultiplied && colour.a > 0) {
            // The list premultiplies its colours; a straight-alpha page wants them as they were.
            colour = {colour.r / colour.a, colour.g / colour.a, colour.b / colour.a, colour.a};
            dark = {dark.r / colour.a, dark.g / colour.a, dark.b / colour.a, 1};
        }
        eng::Color4B bytes = toBytes(colour);
        for (uint32_t i = command.firstVertex; i < command.firstVertex + command.vertexCount; ++i) {
            const skel::DrawVertex& p = points[i];
            vertices_[i] = {transform.apply({p.x, p.y}), bytes, {p.u, p.v}};
        }
        bool tinted = command.tinted && (dark.r > 0 || dark.g > 0 || dark.b > 0);
        bool shaderPremultiplies = !premultiplied && (command.blendMode == skel::BlendMode::Multiply ||
                                                      command.blendMode == skel::BlendMode::Screen);
        eng::Material material{texture, program_.resolve(getProgramName()),
                               blendFor(command.blendMode, premultiplied || shaderPremultiplies),
                               eng::kBlendEquationCurrent, nullptr};
        if (tinted || shaderPremultiplies) {
            // Each command keeps its own values until the renderer has drawn the frame.
            if (uniformsUsed == uniforms_.size()) uniforms_.emplace_back(eng::UniformSet::create());
            eng::UniformSet* uniforms = uniforms_[uniformsUsed++].get();
            uniforms->setVec4(kDarkUniform, tinted ? dark.r : 0, tinted ? dark.g : 0, tinted ? dark.b : 0,
                              premultiplied ? 1 : 0);
            uniforms->setFloat(kPremultiplyUniform, shaderPremultiplies ? 1 : 0);
            material.program = twoColourProgram();
            material.uniforms = uniforms;
        }
        renderer.addTriangles(material, getGlobalZOrder(), vertices_.data() + command.firstVertex,
                              command.vertexCount, indices.data() + command.firstIndex, command.indexCount);
    }
}

// The kit's program cache, the shader sprites' parameters and uniforms, and the order of the blend-equation
// sprite's equation changes, on the null backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/TQShaderCache.h"
#include "kit/TQSpriteBlendEquation.h"
#include "kit/TQSpriteShaderBlends.h"
#include "kit/TQSpriteShaderBlur.h"
#include "kit/TQSpriteShaderColorHSL.h"
#include "kit/TQSpriteShaderGray.h"
#include "kit/TQSpriteShaderMosaic.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;

// The two sources differ in one constant, so comparing the registered text shows which of them was
// kept.
constexpr const char* kSource = "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";
constexpr const char* kOtherSource = "precision mediump float;\nvoid main() { gl_FragColor = vec4(0.0); }\n";

// A new texture on each call, so two calls can stand for a sprite's own picture and its mask.
// Width and height differ, 4 and 2, so that a value computed from the wrong side shows up. The
// vector holds 4 bytes for each of the 8 pixels.
eng::Texture2D* picture() {
    return eng::Texture2D::createWithPixels(4, 2, std::vector<uint8_t>(4 * 2 * 4, 200), true);
}

// Adding a known name returns the existing entry and ignores the new source, also when the call
// goes through TQSpriteShader. The cache is reached through static calls, so the tests use names
// of their own: an entry made elsewhere under the same name would win here.
TEST(TQShaderCache, FirstSourceForANameWinsAndTheEngineDrawsThatOne) {
    const TQShaderProgram* first = TQShaderCache::addShader("cache-test-first", kSource);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TQShaderCache::addShader("cache-test-first", kOtherSource), first);
    EXPECT_EQ(TQSpriteShader::addShader("cache-test-first", kOtherSource), first);
    const eng::ProgramDesc* desc = eng::ProgramRegistry::getInstance().find(first->name);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->fragmentSource, kSource);
    EXPECT_EQ(first->id, eng::ProgramRegistry::getInstance().idFor("cache-test-first"));
}

// Checked in both places: neither the kit's cache nor the engine's registry may gain an entry from
// a lookup. After addShader the lookup gives the very same pointer.
TEST(TQShaderCache, LookingUpNeverBuilds) {
    EXPECT_EQ(TQShaderCache::getShader("cache-test-unbuilt"), nullptr);
    EXPECT_FALSE(eng::ProgramRegistry::getInstance().has("cache-test-unbuilt"));
    const TQShaderProgram* built = TQShaderCache::addShader("cache-test-unbuilt", kSource);
    EXPECT_EQ(TQSpriteShader::getShader("cache-test-unbuilt"), built);
}

// An empty name, an empty source and a null name are each refused with a null result. The lookup
// afterwards shows that a refused name leaves no half-made entry behind.
TEST(TQShaderCache, ANameAndASourceAreNeeded) {
    eng::clearLogLines();
    EXPECT_EQ(TQShaderCache::addShader("", kSource), nullptr);
    EXPECT_EQ(TQShaderCache::addShader("cache-test-empty", ""), nullptr);
    EXPECT_EQ(TQShaderCache::addShader(nullptr, kSource), nullptr);
    EXPECT_EQ(TQShaderCache::getShader("cache-test-empty"), nullptr);
    EXPECT_TRUE(eng::logContains("a program needs a name and a fragment source", "TQUtils"));
}

// The result lists names in source order. u_texture and u_projection are left out, precision words
// are skipped, "a, b" gives two names and "weights[4]" gives "weights". Comments do not count,
// "uniform" must stand as a whole word, and a declaration without its semicolon gives nothing.
TEST(TQShaderCache, DeclaredUniformsAreReadFromTheSource) {
    struct Case {
        const char* source;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"uniform sampler2D u_texture;\nuniform sampler2D u_mask;\n", {"u_mask"}},
        {"uniform mediump vec2 resolution; uniform lowp float a, b;", {"resolution", "a", "b"}},
        {"uniform vec3 weights[4];\nuniform float after;", {"weights", "after"}},
        {"// uniform float commented;\n/* uniform float block; */ uniform float kept;", {"kept"}},
        {"uniform mat4 u_projection; float myuniform; uniforms x;", {}},
        {"uniform float unterminated", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQShaderCache::declaredUniforms(c.source), c.names) << c.source;
}

// The name serves three purposes: it is the program name the sprite must use, the label in
// failures and the last part of the test's name. GoogleTest allows only letters, digits and
// underscores there.
struct ShaderCase {
    const char* name;
    std::function<TQSpriteShader*(eng::Texture2D*)> create;
};

// Hides the concrete sprite type behind a function that returns the base pointer, so sprites of
// different classes fit in one table.
template <class T>
ShaderCase shaderCase(const char* name) {
    return {name,
            [](eng::Texture2D* t) -> TQSpriteShader* { return TQSpriteShader::createWithTexture<T>(t); }};
}

// A shader sprite gets the program and uniform checks below only if it has a row here.
const ShaderCase kShaders[] = {
    shaderCase<TQSpriteShaderHue>("hue"),
    shaderCase<TQSpriteShaderSaturation>("saturation"),
    shaderCase<TQSpriteShaderLuminosity>("luminosity"),
    shaderCase<TQSpriteShaderColor>("color"),
    shaderCase<TQSpriteShaderMultiply>("multiply"),
    shaderCase<TQSpriteShaderScreen>("screen"),
    shaderCase<TQSpriteShaderOverlay>("overlay"),
    shaderCase<TQSpriteShaderColorHSL>("colorhsl"),
    shaderCase<TQSpriteShaderBlur>("blur"),
    shaderCase<TQSpriteShaderBlurQuick>("blurQuick"),
    shaderCase<TQSpriteShaderMosaic>("mosaic"),
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShaderCase. Without it, failures would print the parameter's raw bytes.
void PrintTo(const ShaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ShaderSprites : public ::testing::TestWithParam<ShaderCase> {};

// What a sprite hands its program each frame must be exactly what the program declares: a name set but not
// declared would be dropped silently by GL, one declared but not set would read zero.
TEST_P(ShaderSprites, DrawWithTheirCachedProgramAndSetEveryUniformItDeclares) {
    Harness h;
    TQSpriteShader* sprite = GetParam().create(picture());
    ASSERT_NE(sprite, nullptr);
    const TQShaderProgram* program = sprite->getProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->name, GetParam().name);
    EXPECT_EQ(sprite->getProgramName(), program->name);
    EXPECT_EQ(TQSpriteShader::getShader(GetParam().name), program);
    // Set on every kind, including those whose program has no mask. Such a sprite must not pass
    // u_mask on, or the comparison at the end fails.
    sprite->setMaskTexture(picture());
    h.scene()->addChild(sprite);
    // The uniforms are filled in while the sprite is drawn, so one frame has to run before they
    // can be read.
    h.step();
    ASSERT_NE(sprite->getUniforms(), nullptr);
    std::vector<std::string> set;
    for (const auto& value : sprite->getUniforms()->values())
        set.push_back(value.name);
    std::vector<std::string> declared = program->uniforms;
    // The order of uniforms carries no meaning, so both lists are sorted. They stay vectors, so a
    // name set twice would still count as a difference.
    std::sort(set.begin(), set.end());
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(set, declared);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShaderSprites, ::testing::ValuesIn(kShaders),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that declares u_mask needs some texture there, and the sprite's own picture fills in
// until a mask is given. A mask set later takes effect with the next frame drawn, hence the second
// step.
TEST(TQSpriteShader, AMaskSpriteWithoutAMaskReadsItsOwnPicture) {
    Harness h;
    eng::Texture2D* own = picture();
    auto* sprite = TQSpriteShader::createWithTexture<TQSpriteShaderMultiply>(own);
    h.scene()->addChild(sprite);
    h.step();
    const eng::UniformSet::Value* mask = sprite->getUniforms()->find("u_mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->texture.get(), own);
    eng::Texture2D* other = picture();
    sprite->setMaskTexture(other);
    h.step();
    EXPECT_EQ(sprite->getUniforms()->find("u_mask")->texture.get(), other);
}

// Setter and getter are wrapped as functions on the base class, so one test body covers fields of
// different sprites. The valid value has to differ from the initial one, or the reset check at the
// end would prove nothing.
struct SetterCase {
    const char* name;
    std::function<TQSpriteShader*()> create;
    std::function<void(TQSpriteShader*, float)> set;
    std::function<float(TQSpriteShader*)> get;
    float initial, valid;
    std::vector<float> ignored;
};

void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class ShaderSetters : public ::testing::TestWithParam<SetterCase> {};

// The steps build on each other: the valid value is set first, each bad value must then leave it
// standing, and initialising the same sprite again must bring the initial value back. For the blur
// radius that is 5, then 0.5, still 0.5 after 0 and -2, and 5 again.
TEST_P(ShaderSetters, KeepTheOldValueForOutOfRangeInputAndResetAtInitialisation) {
    Harness h;
    const SetterCase& c = GetParam();
    TQSpriteShader* sprite = c.create();
    EXPECT_FLOAT_EQ(c.get(sprite), c.initial);
    c.set(sprite, c.valid);
    EXPECT_FLOAT_EQ(c.get(sprite), c.valid);
    for (float bad : c.ignored) {
        c.set(sprite, bad);
        EXPECT_FLOAT_EQ(c.get(sprite), c.valid) << "after " << bad;
    }
    ASSERT_TRUE(sprite->initWithTexture(picture()));
    EXPECT_FLOAT_EQ(c.get(sprite), c.initial);
}

// Shared by the two blur rows. The return type is deduced from the lambda, so this must be defined
// before the table that calls it.
auto blur() {
    return [] { return TQSpriteShader::createWithTexture<TQSpriteShaderBlur>(picture()); };
}

// The rows mark the limits: a radius and a mosaic size must be above 0, and a sample number above
// 1. So 1 sample is ignored while 1.5 is taken, and a radius of 0 is ignored while 0.5 is taken.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShaderSetters,
    ::testing::Values(
        SetterCase{"blurRadius",
                   blur(),
                   [](TQSpriteShader* s, float v) { static_cast<TQSpriteShaderBlur*>(s)->setBlurRadius(v); },
                   [](TQSpriteShader* s) { return static_cast<TQSpriteShaderBlur*>(s)->getBlurRadius(); },
                   5,
                   0.5f,
                   {0, -2}},
        SetterCase{
            "blurSamples",
            blur(),
            [](TQSpriteShader* s, float v) { static_cast<TQSpriteShaderBlur*>(s)->setBlurSampleNum(v); },
            [](TQSpriteShader* s) { return static_cast<TQSpriteShaderBlur*>(s)->getBlurSampleNum(); },
            3,
            1.5f,
            {1, 0.5f, -3}},
        SetterCase{"mosaic",
                   [] { return TQSpriteShader::createWithTexture<TQSpriteShaderMosaic>(picture()); },
                   [](TQSpriteShader* s, float v) { static_cast<TQSpriteShaderMosaic*>(s)->setMosaic(v); },
                   [](TQSpriteShader* s) { return static_cast<TQSpriteShaderMosaic*>(s)->getMosaic(); },
                   12,
                   3,
                   {0, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The step is the radius divided by the number of samples, with that number capped first: 8 /
// kBlurMaxSamples and not 8 / 100. The cap applies to what the program receives, not to the field,
// so the getter still answers 100.
TEST(TQSpriteShader, ABlurPassesItsStepCappedAtTheProgramsSampleLimit) {
    Harness h;
    auto* sprite = TQSpriteShader::createWithTexture<TQSpriteShaderBlur>(picture());
    sprite->setBlurRadius(8);
    sprite->setBlurSampleNum(100);
    h.scene()->addChild(sprite);
    h.step();
    const eng::UniformSet* uniforms = sprite->getUniforms();
    EXPECT_FLOAT_EQ(uniforms->find("sampleStep")->f[0], 8.0f / float(tq::shaders::kBlurMaxSamples));
    // The resolution uniform holds the size of one pixel in texture coordinates: 1 / 4 across and
    // 1 / 2 down for the 4 by 2 picture.
    EXPECT_FLOAT_EQ(uniforms->find("resolution")->f[0], 1.0f / 4);
    EXPECT_FLOAT_EQ(uniforms->find("resolution")->f[1], 1.0f / 2);
    EXPECT_FLOAT_EQ(sprite->getBlurSampleNum(), 100);
}

// Each factory reports failure by returning null, for a file that is not there as well as for a
// null texture, so callers must check before using the sprite.
TEST(TQSpriteShader, PicturesThatCannotBeLoadedGiveNoSprite) {
    Harness h;
    eng::clearLogLines();
    EXPECT_EQ(TQSpriteBlendEquation::create("missing/none-such.png"), nullptr);
    EXPECT_EQ(TQSpriteShader::create<TQSpriteShaderHue>("missing/none-such.png"), nullptr);
    EXPECT_EQ(TQSpriteShaderGray::create("missing/none-such.png"), nullptr);
    EXPECT_EQ(TQSpriteShader::createWithTexture<TQSpriteShaderBlur>(nullptr), nullptr);
    EXPECT_TRUE(eng::logContains("missing/none-such.png"));
}

// Records the renderer's current blend equation when its command runs.
class EquationProbe : public eng::Node {
public:
    // The vector is borrowed, not owned: it must live until the frame's commands have run.
    static EquationProbe* create(std::vector<uint32_t>* seen) {
        auto* probe = eng::createInit<EquationProbe>();
        probe->seen_ = seen;
        return probe;
    }
    // Reading the equation directly in draw would be too early, because at that point commands are
    // only being queued and none of the changes before this one has run. The queued command uses
    // the node's own global z order, like its neighbours, so it runs at its place among them. It
    // captures this, so the node must still exist then.
    void draw(eng::Renderer& renderer, const eng::AffineTransform&) override {
        renderer.addCustom(getGlobalZOrder(),
                           [this, &renderer] { seen_->push_back(renderer.getBlendEquation()); });
    }

private:
    std::vector<uint32_t>* seen_ = nullptr;
};

// Sets the current equation when its command runs, as an enclosing node would.
class EquationSetter : public eng::Node {
public:
    static EquationSetter* create(uint32_t equation) {
        auto* setter = eng::createInit<EquationSetter>();
        setter->equation_ = equation;
        return setter;
    }
    void draw(eng::Renderer& renderer, const eng::AffineTransform&) override {
        // The equation is copied into the command, so unlike the probe's it does not need the node
        // when it runs.
        renderer.addCustom(getGlobalZOrder(), [&renderer, e = equation_] { renderer.setBlendEquation(e); });
    }

private:
    uint32_t equation_ = eng::gl::kFuncAdd;
};

// One mode and the equations expected around it. The mode is a member function pointer, called on
// the sprite before it is drawn.
struct ModeCase {
    const char* name;
    void (TQSpriteBlendEquation::*mode)();
    uint32_t enclosing;     // in force before the sprite
    uint32_t child, after;  // the equation a child's command and the next sibling's command see
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendEquationOrder : public ::testing::TestWithParam<ModeCase> {};

// The add mode leaves an enclosing equation alone entirely.
TEST_P(BlendEquationOrder, SwitchesForTheChildrenAndRestoresAddAfterThem) {
    // The scene draws in the order the nodes are added: the setter, then the sprite with a probe
    // inside, then a probe beside it. The first value seen is therefore the child's and the second
    // the sibling's. In subtract mode they are subtract and add: what comes back afterwards is
    // add, not the enclosing reverse subtract.
    Harness h;
    std::vector<uint32_t> seen;
    h.scene()->addChild(EquationSetter::create(GetParam().enclosing));
    TQSpriteBlendEquation* sprite = TQSpriteBlendEquation::createWithTexture(picture());
    (sprite->*GetParam().mode)();
    sprite->addChild(EquationProbe::create(&seen));
    h.scene()->addChild(sprite);
    h.scene()->addChild(EquationProbe::create(&seen));
    h.step();
    EXPECT_EQ(seen, (std::vector<uint32_t>{GetParam().child, GetParam().after}));
}

// In the two switching rows the enclosing equation differs from the child's, so a sprite that
// changed nothing would fail. In the add row it is reverse subtract throughout, so a sprite that
// did set add would fail as well.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendEquationOrder,
    ::testing::Values(ModeCase{"add", &TQSpriteBlendEquation::setBlendGlFuncAdd,
                               eng::gl::kFuncReverseSubtract, eng::gl::kFuncReverseSubtract,
                               eng::gl::kFuncReverseSubtract},
                      ModeCase{"subtract", &TQSpriteBlendEquation::setBlendGlFuncSubtract,
                               eng::gl::kFuncReverseSubtract, eng::gl::kFuncSubtract, eng::gl::kFuncAdd},
                      ModeCase{"reverseSubtract", &TQSpriteBlendEquation::setBlendGlFuncReverseSutract,
                               eng::gl::kFuncSubtract, eng::gl::kFuncReverseSubtract, eng::gl::kFuncAdd}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

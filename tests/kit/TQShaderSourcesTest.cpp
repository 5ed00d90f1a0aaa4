// The kit's programs are GLSL ES 1.00 that every GL ES 2.0 driver must accept: checked by the reference
// compiler with the language's minimum guarantees enforced (loops with constant bounds and an integer index,
// no while loops, indexing by constants only) and with GL ES 2.0's minimum limits. Drivers such as Mesa
// accept more than that, so the pixel tests alone would not notice a program that breaks on a stricter
// device.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "kit/TQShaderSources.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "tests/support/TempDir.h"

namespace {

// Exit status and everything the command printed.
std::pair<int, std::string> run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "cannot run " + command};
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        output += buffer.data();
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class StrictGlslEs100 : public ::testing::Test {
protected:
    void SetUp() override {
        auto [found, where] = run("command -v glslangValidator");
        if (found != 0) GTEST_SKIP() << "glslangValidator (Debian package glslang-tools) is not installed";
        auto [status, defaults] = run("glslangValidator -c");
        ASSERT_EQ(status, 0) << defaults;
        // GL ES 2.0's minimum limits, and every limitation of the language's Appendix A switched on.
        const std::map<std::string, int> strict = {
            {"MaxVertexAttribs", 8},
            {"MaxVertexUniformVectors", 128},
            {"MaxVaryingVectors", 8},
            {"MaxVertexTextureImageUnits", 0},
            {"MaxCombinedTextureImageUnits", 8},
            {"MaxTextureImageUnits", 8},
            {"MaxFragmentUniformVectors", 16},
            {"MaxDrawBuffers", 1},
            {"nonInductiveForLoops", 0},
            {"whileLoops", 0},
            {"doWhileLoops", 0},
            {"generalUniformIndexing", 0},
            {"generalAttributeMatrixVectorIndexing", 0},
            {"generalVaryingIndexing", 0},
            {"generalSamplerIndexing", 0},
            {"generalVariableIndexing", 0},
            {"generalConstantMatrixVectorIndexing", 0},
        };
        std::istringstream lines(defaults);
        std::ostringstream config;
        size_t replaced = 0;
        for (std::string line; std::getline(lines, line);) {
            std::string key = line.substr(0, line.find(' '));
            auto it = strict.find(key);
            if (it != strict.end()) {
                line = key + " " + std::to_string(it->second);
                ++replaced;
            }
            config << line << "\n";
        }
        ASSERT_EQ(replaced, strict.size()) << "the compiler's configuration has other keys:\n" << defaults;
        config_ = dir_.write("strict.conf", config.str());
        vertex_ = dir_.write("sprite.vert", eng::ProgramRegistry::spriteProgram("unused").vertexSource);
    }

    // Compiles and links the fragment source with the engine's sprite vertex shader.
    std::pair<int, std::string> check(const std::string& name, const char* fragment) {
        std::string path = dir_.write(name + ".frag", fragment);
        return run("glslangValidator -l " + config_ + " " + vertex_ + " " + path);
    }

    eng::testing::TempDir dir_;
    std::string config_, vertex_;
};

TEST_F(StrictGlslEs100, EveryKitProgramCompilesAndLinks) {
    const std::pair<const char*, const char*> programs[] = {
        {"gray", tq::shaders::gray()},
        {"hue", tq::shaders::hue()},
        {"saturation", tq::shaders::saturation()},
        {"luminosity", tq::shaders::luminosity()},
        {"color", tq::shaders::color()},
        {"multiply", tq::shaders::multiply()},
        {"screen", tq::shaders::screen()},
        {"overlay", tq::shaders::overlay()},
        {"colorhsl", tq::shaders::colorHsl()},
        {"blur", tq::shaders::blur()},
        {"blurQuick", tq::shaders::blurQuick()},
        {"mosaic", tq::shaders::mosaic()},
    };
    for (auto [name, source] : programs) {
        auto [status, output] = check(name, source);
        EXPECT_EQ(status, 0) << name << ":\n" << output << "\n" << source;
    }
}

// The check itself: a loop bounded by a uniform, which lenient drivers compile, is refused.
TEST_F(StrictGlslEs100, ALoopBoundedByAUniformIsRefused) {
    auto [status, output] = check("uniform-bound", R"(precision mediump float;
varying mediump vec2 v_uv;
uniform sampler2D u_texture;
uniform float count;
void main() {
    vec4 sum = vec4(0.0);
    for (float x = 0.0; x < count; x += 1.0) sum += texture2D(u_texture, v_uv + vec2(x, 0.0));
    gl_FragColor = sum;
}
)");
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("inductive-loop"), std::string::npos) << output;
}

}  // namespace

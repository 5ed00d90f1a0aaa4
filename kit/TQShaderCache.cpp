// The kit's program cache: names to registered sprite programs.
#include "kit/TQShaderCache.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include "kit/TQLog.h"
#include "platform/engine/base/ResetRegistry.h"

namespace {

// Entries are heap objects so the pointers handed out stay valid while the map grows.
std::unordered_map<std::string, std::unique_ptr<TQShaderProgram>>& cache() {
    // The map is created on first use and never destroyed, so calls made while static objects are
    // torn down at exit still find a valid map.
    static auto* programs = new std::unordered_map<std::string, std::unique_ptr<TQShaderProgram>>();
    return *programs;
}
// Clearing destroys each cached program, so a pointer kept from addShader or getShader dangles
// after this reset. The engine's registry is not touched here.
const eng::ResetHook kResetShaders("kit shader cache", eng::ResetStage::Game, [] { cache().clear(); });

// Blanks comments so that a "uniform" or ";" inside one cannot mislead the scan. An unclosed
// comment drops the rest of the text.
std::string withoutComments(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            // Lands on the newline, which is then appended below, so the lines stay separate.
            i = source.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            ++i;
            out += ' ';
            continue;
        }
        out += source[i];
    }
    return out;
}

bool isIdentifierChar(char c) {
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

bool TQShaderProgram::hasUniform(std::string_view uniform) const {
    return std::find(uniforms.begin(), uniforms.end(), uniform) != uniforms.end();
}

std::vector<std::string> TQShaderCache::declaredUniforms(std::string_view source) {
    static constexpr std::string_view kStandard[] = {"u_texture", "u_projection", "u_mvp"};
    std::string text = withoutComments(source);
    std::vector<std::string> names;
    constexpr std::string_view kKeyword = "uniform";
    for (size_t at = text.find(kKeyword); at != std::string::npos; at = text.find(kKeyword, at + 1)) {
        bool wordStart = at == 0 || !isIdentifierChar(text[at - 1]);
        size_t after = at + kKeyword.size();
        // Skips names that merely contain the keyword, such as "my_uniform" or "uniforms".
        if (!wordStart || after >= text.size() || isIdentifierChar(text[after])) continue;
        size_t end = text.find(';', after);
        if (end == std::string::npos) break;
        // "uniform [precision] type name [, name]...;" with optional array sizes.
        std::vector<std::string> words;
        std::string word;
        for (size_t i = after; i <= end; ++i) {
            char c = text[i];
            if (c == '[') {
                // Jumps over the array size, so a constant in "w[N]" is not taken for a name. As c
                // still holds '[', the word before it is flushed below.
                i = text.find(']', i);
                if (i == std::string::npos || i > end) i = end;
            }
            if (isIdentifierChar(c)) {
                word += c;
            } else if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        }
        // Precision words go first so that the type is at index 0: "uniform mediump vec2 a, b[4];"
        // gives mediump, vec2, a, b, then vec2, a, b, and yields a and b.
        std::erase_if(words,
                      [](const std::string& w) { return w == "lowp" || w == "mediump" || w == "highp"; });
        for (size_t i = 1; i < words.size(); ++i) {  // words[0] is the type
            if (std::find(std::begin(kStandard), std::end(kStandard), words[i]) == std::end(kStandard)) {
                names.push_back(words[i]);
            }
        }
        at = end;
    }
    return names;
}

const TQShaderProgram* TQShaderCache::addShader(const char* name, const char* source) {
    // A hit returns before the source is looked at, so a different source under a cached name is
    // ignored. getShader accepts a null name, which is rejected just below.
    if (const TQShaderProgram* cached = getShader(name)) return cached;
    if (!name || !*name || !source || !*source) {
        TQ_LOG("a program needs a name and a fragment source (name '%s')", name ? name : "");
        return nullptr;
    }
    eng::ProgramRegistry& registry = eng::ProgramRegistry::getInstance();
    // A name the engine already knows keeps its description; the cache then describes that program.
    registry.add(name, eng::ProgramRegistry::spriteProgram(source, declaredUniforms(source)));
    auto program = std::make_unique<TQShaderProgram>();
    program->name = name;
    program->id = registry.idFor(name);
    // Taken from the registry rather than from the source, because add may have kept an earlier
    // description.
    if (const eng::ProgramDesc* desc = registry.find(program->id)) program->uniforms = desc->uniforms;
    return cache().emplace(name, std::move(program)).first->second.get();
}

const TQShaderProgram* TQShaderCache::getShader(const char* name) {
    if (!name) return nullptr;
    auto it = cache().find(name);
    return it == cache().end() ? nullptr : it->second.get();
}

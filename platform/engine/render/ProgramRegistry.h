// The named shader-program registry: every program a node can draw with, by name, as source text.
//
// A program is described here and compiled by the GL backend the first time a command uses it, so registering
// is cheap, needs no GL context and works the same under the null backend. A name is registered once: a
// second add under the same name keeps the first description (the kit's program cache relies on that). Names
// are interned to small ids so commands compare programs as integers; an id exists for any name asked about,
// registered or not, and a command whose program is not registered is drawn by the backend with the standard
// textured program.
//
// The standard programs share one vocabulary, which custom fragment sources must use as well:
//   attributes  a_position (location 0, vec4 from two floats), a_colour (1, normalised bytes), a_uv (2)
//   varyings    v_colour (lowp vec4), v_uv (mediump vec2)
//   uniforms    u_texture (sampler on unit 0), u_projection (world points to clip space), and u_mvp,
//               the same matrix: vertices arrive in world space, so the model-view part is the identity
// Extra uniforms of a program are set per command through a UniformSet; extra samplers use units 1 and up.
// Main thread and workers may both call in; the registry is guarded by a mutex.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

using ProgramId = uint32_t;

struct ProgramDesc {
    std::string vertexSource;
    std::string fragmentSource;
    // Attribute names by location; the standard three unless a program says otherwise.
    std::vector<std::string> attributes{"a_position", "a_colour", "a_uv"};
    // The uniforms the program declares beyond the standard ones, for callers that ask what it takes.
    std::vector<std::string> uniforms;

    bool hasUniform(std::string_view name) const;
};

class ProgramRegistry {
public:
    static constexpr const char* kPositionTextureColour = "position-texture-colour";
    static constexpr const char* kPositionTextureColourNoMVP = "position-texture-colour-noMVP";
    static constexpr const char* kPositionColour = "position-colour";
    static constexpr ProgramId kNoProgram = 0;

    static ProgramRegistry& getInstance();

    // False (and the old description kept) when the name is taken or the description has no source.
    bool add(const std::string& name, ProgramDesc desc);
    bool has(std::string_view name) const;
    ProgramId idFor(std::string_view name);
    const std::string& nameOf(ProgramId id) const;
    // Null when nothing is registered under the name or id.
    const ProgramDesc* find(ProgramId id) const;
    const ProgramDesc* find(std::string_view name) const;

    // Forgets every program but the standard ones; names keep their ids, so nodes holding one stay valid.
    void removeCustomPrograms();

    // A description from the standard sprite vertex shader (world-space positions, projection only) and the
    // given fragment source: the form custom sprite programs take.
    static ProgramDesc spriteProgram(std::string fragmentSource, std::vector<std::string> uniforms = {});

private:
    ProgramRegistry();
    ProgramId intern(std::string_view name);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, ProgramId> ids_;
    std::deque<std::string> names_;                   // by id; index 0 is the empty name
    std::deque<std::unique_ptr<ProgramDesc>> descs_;  // by id; null until registered
};

// A node's program name resolved to its id, looked up again only when the name changes.
class ProgramSelection {
public:
    ProgramId resolve(const std::string& name) {
        if (name != name_) {
            name_ = name;
            id_ = ProgramRegistry::getInstance().idFor(name_);
        }
        return id_;
    }

private:
    std::string name_;
    ProgramId id_ = ProgramRegistry::kNoProgram;
};

}  // namespace eng

// The kit's process-wide cache of sprite programs by name, shared by the gray switch and the shader sprites.
//
// A program is the engine's standard sprite vertex shader (world-space positions, projection only; attributes
// position 0, colour 1, texture coordinate 2) with a fragment source of the kit's. Adding one registers it in
// the engine's program registry, which the GL backend compiles from the first time something draws with it,
// so every sprite of that name shares one compiled program and a renderer made after a lost context rebuilds
// it from the registry. The first source given for a name wins; entries are never removed and live until the
// process ends. Main (GL) thread only; not locked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/ProgramRegistry.h"

struct TQShaderProgram {
    std::string name;  // the registry name, for Node::setProgramName
    eng::ProgramId id = eng::ProgramRegistry::kNoProgram;
    // The uniforms the fragment source declares beyond the standard ones.
    std::vector<std::string> uniforms;

    bool hasUniform(std::string_view uniform) const;
};

class TQShaderCache {
public:
    // The program cached under `name`, built from `source` first when there is none. Null (with a log line)
    // only when the name or the source is empty.
    static const TQShaderProgram* addShader(const char* name, const char* source);
    // The cached program, or null; never builds one.
    static const TQShaderProgram* getShader(const char* name);

    // The names of the uniforms a GLSL source declares, in order, without the standard u_texture and
    // u_projection.
    static std::vector<std::string> declaredUniforms(std::string_view source);
};

// The GL side of the program registry: compiles and links each registered program the first time a draw uses
// it, and keeps it for the backend's lifetime with its uniform locations.
//
// A program whose sources do not compile or link is logged once (with the driver's message) and stays failed;
// draws with it are skipped, so a broken custom shader shows nothing rather than something wrong. An id with
// no registered description falls back to the standard textured program.
#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/render/ProgramRegistry.h"

namespace eng {

class GLPrograms {
public:
    struct Program {
        GLuint id = 0;
        bool failed = false;
        GLint projection = -1;
        GLint mvp = -1;
        GLint texture = -1;
        std::unordered_map<std::string, GLint> uniforms;  // looked up on first use

        GLint location(std::string_view name);
    };

    ~GLPrograms();
    // Null when the program cannot be built.
    Program* get(ProgramId id);
    // How many programs were compiled and linked (successfully or not).
    size_t buildCount() const { return builds_; }
    void deleteAll();

private:
    Program build(const ProgramDesc& desc, const std::string& name);

    std::unordered_map<ProgramId, Program> programs_;
    size_t builds_ = 0;
};

}  // namespace eng

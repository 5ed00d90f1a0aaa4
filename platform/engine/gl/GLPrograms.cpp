// GLPrograms: compiling and linking on first use, the failure log, and uniform locations.
#include "platform/engine/gl/GLPrograms.h"

#include <vector>

#include "platform/engine/base/Log.h"

namespace eng {
namespace {

// Builds GL programs on demand and caches the result, good or bad. GLPrograms::get() settles which
// id to use, looks it up and calls build() on a miss; build() compiles both shaders, links them
// and stores the common uniform locations. Other locations are cached by Program::location() as
// they are asked for. These calls need the GL context to be current.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zero byte is kept, so an empty log still ends as a valid string.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 after logging the driver's message.
GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    logFormat(LogLevel::Error, kEngineTag, "GL program '%s': %s shader does not compile: %s", name.c_str(),
              type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLint GLPrograms::Program::location(std::string_view name) {
    auto it = uniforms.find(std::string(name));
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, std::string(name).c_str());
    // A missing uniform is cached too, as -1, so the driver is asked just once per name.
    uniforms.emplace(std::string(name), loc);
    return loc;
}

GLPrograms::~GLPrograms() {
    deleteAll();
}

void GLPrograms::deleteAll() {
    for (auto& [id, program] : programs_) {
        if (program.id) glDeleteProgram(program.id);
    }
    programs_.clear();
}

GLPrograms::Program GLPrograms::build(const ProgramDesc& desc, const std::string& name) {
    ++builds_;
    Program program;
    GLuint vs = compile(GL_VERTEX_SHADER, desc.vertexSource, name);
    // The fragment shader is tried only after the vertex shader compiles, so on failure the vertex
    // shader is the one that may need deleting.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, desc.fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        program.failed = true;
        return program;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    for (size_t i = 0; i < desc.attributes.size(); ++i)
        glBindAttribLocation(id, GLuint(i), desc.attributes[i].c_str());
    glLinkProgram(id);
    // GL keeps attached shaders alive until the program is deleted, so their names can be given up
    // now, whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        logFormat(LogLevel::Error, kEngineTag, "GL program '%s' does not link: %s", name.c_str(),
                  infoLog(id, true).c_str());
        glDeleteProgram(id);
        program.failed = true;
        return program;
    }
    program.id = id;
    program.projection = glGetUniformLocation(id, "u_projection");
    program.mvp = glGetUniformLocation(id, "u_mvp");
    program.texture = glGetUniformLocation(id, "u_texture");
    return program;
}

GLPrograms::Program* GLPrograms::get(ProgramId id) {
    ProgramRegistry& registry = ProgramRegistry::getInstance();
    // The id is replaced before the cache lookup, so all unregistered ids share one built program.
    if (!registry.find(id)) id = registry.idFor(ProgramRegistry::kPositionTextureColourNoMVP);
    auto it = programs_.find(id);
    if (it == programs_.end()) {
        const ProgramDesc* desc = registry.find(id);
        // A failed build is stored as well, which stops it from being compiled again on each draw.
        // Pointers to map entries survive later insertions and stay valid until deleteAll().
        it = programs_.emplace(id, build(*desc, registry.nameOf(id))).first;
    }
    return it->second.failed ? nullptr : &it->second;
}

}  // namespace eng

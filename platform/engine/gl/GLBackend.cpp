// GLBackend: the screen and target frame buffers, scissor, uniforms, batched draws and read-back.
#include "platform/engine/gl/GLBackend.h"

#include <cstddef>
#include <cstring>

#include "platform/engine/base/Log.h"
#include "platform/engine/gl/EglContext.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/UniformSet.h"

namespace eng {

// Turns the renderer's calls into GL calls. A frame runs from beginFrame(), which frees dead
// textures and prepares the screen storage, through bindTarget(), which sets the frame buffer,
// viewport and projection, to endFrame(), which flushes and logs errors. clear(), setScissor() and
// draw() act on the target bound last. The constructor makes the context current before it creates
// the two buffers that draw() refills for each batch.
GLBackend::GLBackend(std::unique_ptr<GLContext> context, Screen screen)
    : context_(std::move(context)), screenKind_(screen) {
    if (context_) context_->makeCurrent();
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

GLBackend::~GLBackend() {
    // The deletions below, and those in the destructor of textures_, need this context current.
    // Deleting the programs here leaves their map empty, so the GLPrograms destructor finds
    // nothing more to do.
    if (context_) context_->makeCurrent();
    programs_.deleteAll();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    if (offscreenFbo_) glDeleteFramebuffers(1, &offscreenFbo_);
    if (offscreenTexture_) glDeleteTextures(1, &offscreenTexture_);
    // textures_ and then the context go after this body, in that order.
}

std::unique_ptr<GLBackend> GLBackend::createHeadless(std::string* error) {
    std::unique_ptr<EglContext> context = EglContext::create(error);
    if (!context) return nullptr;
    return std::make_unique<GLBackend>(std::move(context), Screen::Offscreen);
}

std::string GLBackend::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Returns 0, GL's name for the default frame buffer, when drawing to a window. Otherwise it reuses
// the off-screen frame buffer while the size stays the same, and on a new size gives the same
// texture new storage, which drops the old picture. That path leaves the off-screen frame buffer
// bound, so callers bind the one they want afterwards.
GLuint GLBackend::screenFramebuffer(const RenderView& view) {
    if (screenKind_ == Screen::DefaultFramebuffer) return 0;
    if (offscreenFbo_ && offscreenWidth_ == view.width && offscreenHeight_ == view.height)
        return offscreenFbo_;
    if (!offscreenFbo_) {
        glGenFramebuffers(1, &offscreenFbo_);
        glGenTextures(1, &offscreenTexture_);
    }
    glBindTexture(GL_TEXTURE_2D, offscreenTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, view.width, view.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture does not have; without this
    // it would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreenTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logFormat(LogLevel::Error, kEngineTag, "GL: no off-screen frame buffer of %d x %d", view.width,
                  view.height);
    }
    offscreenWidth_ = view.width;
    offscreenHeight_ = view.height;
    return offscreenFbo_;
}

void GLBackend::beginFrame(const RenderView& screen) {
    textures_.collect();
    screenFramebuffer(screen);
}

void GLBackend::endFrame() {
    glFlush();
    // GL can hold several error flags, and each call returns and clears one. The limit of eight
    // log lines keeps the loop finite if the driver goes on reporting errors.
    for (GLenum e = glGetError(), n = 0; e != GL_NO_ERROR && n < 8; e = glGetError(), ++n) {
        logFormat(LogLevel::Error, kEngineTag, "GL error 0x%04x during the frame", e);
    }
}

void GLBackend::bindTarget(Texture2D* target, const RenderView& view) {
    textures_.collect();
    GLuint fbo = target ? textures_.framebufferFor(target) : screenFramebuffer(view);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, view.width, view.height);
    glDisable(GL_SCISSOR_TEST);
    // A scissor box belongs to the target it was set for, so each bind starts without one.
    scissor_ = {};
    // World points to clip space: pixel = offset + world * scale, then pixels to [-1, 1]; column-major.
    std::memset(projection_, 0, sizeof(projection_));
    // An empty view counts as one pixel wide or high, which avoids dividing by zero.
    float w = float(view.width > 0 ? view.width : 1), h = float(view.height > 0 ? view.height : 1);
    // With a width of 800, scaleX 2 and offsetX 0, this is 2 * 2 / 800 = 0.005 and element 12 is
    // -1. World x = 200 lands on pixel 400 and gives 0.005 * 200 - 1 = 0, the middle of the view.
    projection_[0] = 2 * view.scaleX / w;
    projection_[5] = 2 * view.scaleY / h;
    projection_[10] = 1;
    projection_[12] = 2 * view.offsetX / w - 1;
    projection_[13] = 2 * view.offsetY / h - 1;
    projection_[15] = 1;
}

void GLBackend::clear(const Color4F& colour) {
    // glClear obeys the scissor test, so the test is lifted for a moment to clear the whole
    // target. scissor_ tells whether to turn it back on; the box itself stays set in GL.
    if (scissor_.enabled) glDisable(GL_SCISSOR_TEST);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor_.enabled) glEnable(GL_SCISSOR_TEST);
}

void GLBackend::setScissor(const ScissorState& state) {
    scissor_ = state;
    if (!state.enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(state.box.x, state.box.y, state.box.width, state.box.height);
}

void GLBackend::applyUniforms(GLPrograms::Program& program, const UniformSet& uniforms) {
    for (const UniformSet::Value& v : uniforms.values()) {
        GLint loc = program.location(v.name);
        // The location is -1 when the linked program has no active uniform of this name, so one
        // set can serve programs that use only part of it.
        if (loc < 0) continue;
        switch (v.kind) {
            case UniformSet::Kind::Float:
                glUniform1f(loc, v.f[0]);
                break;
            case UniformSet::Kind::Vec2:
                glUniform2f(loc, v.f[0], v.f[1]);
                break;
            case UniformSet::Kind::Vec3:
                glUniform3f(loc, v.f[0], v.f[1], v.f[2]);
                break;
            case UniformSet::Kind::Vec4:
                glUniform4f(loc, v.f[0], v.f[1], v.f[2], v.f[3]);
                break;
            case UniformSet::Kind::Int:
                glUniform1i(loc, v.i);
                break;
            case UniformSet::Kind::Texture:
                // Binding works on the active unit, so the unit is selected first. Unit 0 is
                // selected again afterwards because other binds here rely on it.
                glActiveTexture(GLenum(GL_TEXTURE0 + v.unit));
                if (v.texture) {
                    textures_.bind(v.texture.get());
                } else {
                    textures_.bindWhite();
                }
                glUniform1i(loc, v.unit);
                glActiveTexture(GL_TEXTURE0);
                break;
        }
    }
}

// Draws one batch as indexed triangles, or nothing when its program failed to build. glUseProgram
// has to come first, since the uniform calls write to the program in use. The batch's own uniforms
// are applied last, so they win over the projection and texture values set here if the names are
// the same.
void GLBackend::draw(const DrawBatch& batch) {
    GLPrograms::Program* program = programs_.get(batch.program);
    if (!program) return;
    glUseProgram(program->id);
    if (program->projection >= 0) glUniformMatrix4fv(program->projection, 1, GL_FALSE, projection_);
    if (program->mvp >= 0) glUniformMatrix4fv(program->mvp, 1, GL_FALSE, projection_);
    glActiveTexture(GL_TEXTURE0);
    if (batch.texture) {
        textures_.bind(batch.texture);
    } else {
        textures_.bindWhite();
    }
    if (program->texture >= 0) glUniform1i(program->texture, 0);
    if (batch.uniforms) applyUniforms(*program, *batch.uniforms);

    glBlendFunc(batch.blend.src, batch.blend.dst);
    glBlendEquation(batch.equation);

    // Both buffers are filled anew for each draw, so the batch's arrays are not needed once the
    // call returns.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertexCount * sizeof(Vertex)), batch.vertices,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indexCount * sizeof(uint16_t)), batch.indices,
                 GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Locations 0, 1 and 2 take position, colour and uv, so a program's attribute list has to
    // follow that order; GLPrograms::build() binds names to locations by their index.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    // The colour bytes are normalised: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // With an index buffer bound, the null pointer means offset 0 in it. Indices are 16-bit, so a
    // batch can address vertices 0 to 65535 at most.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_SHORT, nullptr);
}

// Reads a target, or the screen when target is null, as an image with its top row first. An empty
// view gives an empty image. For an off-screen screen the view must have the size that was drawn,
// because another size makes screenFramebuffer() replace the storage.
Image GLBackend::readPixels(Texture2D* target, const RenderView& view) {
    Image image;
    if (view.width <= 0 || view.height <= 0) return image;
    GLint previous = 0;
    // Saved before the lookups below, which may bind another frame buffer, and restored after the
    // read so that drawing can go on where it was.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = target ? textures_.framebufferFor(target) : screenFramebuffer(view);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    auto rowBytes = size_t(view.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * size_t(view.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, view.width, view.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    std::vector<uint8_t> upright(bottomUp.size());
    // GL returns the bottom row first. With a height of 3, output rows 0, 1 and 2 come from rows
    // 2, 1 and 0.
    for (int y = 0; y < view.height; ++y) {
        std::memcpy(upright.data() + size_t(y) * rowBytes,
                    bottomUp.data() + size_t(view.height - 1 - y) * rowBytes, rowBytes);
    }
    image.initWithRgba(std::move(upright), view.width, view.height, true);
    return image;
}

}  // namespace eng

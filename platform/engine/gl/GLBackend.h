// The GL ES 2.0 backend: executes the renderer's batches with real GL on a context it owns.
//
// The screen is either the context's default frame buffer (a window, which the host presents after the frame)
// or an off-screen frame buffer of the frame size that the backend creates and resizes itself (headless runs
// on EGL, whose screenshots are read back from it). Every draw sets the program, the texture on unit 0, the
// projection (u_projection and u_mvp), the uniform set's values and the blend state; programs compile on
// first use and textures upload on first use. Blending is always on; a blend function of (one, zero)
// overwrites.
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "platform/engine/gl/GLContext.h"
#include "platform/engine/gl/GLPrograms.h"
#include "platform/engine/gl/GLTextures.h"
#include "platform/engine/render/RenderBackend.h"

namespace eng {

class GLBackend : public RenderBackend {
public:
    enum class Screen { DefaultFramebuffer, Offscreen };

    GLBackend(std::unique_ptr<GLContext> context, Screen screen);
    ~GLBackend() override;

    // A backend on a headless EGL context with an off-screen screen; null, with the reason, when EGL cannot
    // give a GL ES 2.0 context on this machine.
    static std::unique_ptr<GLBackend> createHeadless(std::string* error = nullptr);

    void beginFrame(const RenderView& screen) override;
    void endFrame() override;
    void bindTarget(Texture2D* target, const RenderView& view) override;
    void clear(const Color4F& colour) override;
    void setScissor(const ScissorState& state) override;
    void draw(const DrawBatch& batch) override;
    Image readPixels(Texture2D* target, const RenderView& view) override;

    size_t programBuildCount() const { return programs_.buildCount(); }
    size_t textureUploadCount() const { return textures_.uploadCount(); }
    // The driver's renderer string, e.g. "llvmpipe (...)".
    std::string rendererName() const;

private:
    GLuint screenFramebuffer(const RenderView& view);
    void applyUniforms(GLPrograms::Program& program, const UniformSet& uniforms);

    std::unique_ptr<GLContext> context_;
    Screen screenKind_;
    GLPrograms programs_;
    GLTextures textures_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint offscreenFbo_ = 0;
    GLuint offscreenTexture_ = 0;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
    float projection_[16] = {};
    ScissorState scissor_;
};

}  // namespace eng

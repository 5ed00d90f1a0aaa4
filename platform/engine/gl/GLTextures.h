// The GPU copies of textures: uploads CPU pixels on first use (and again when they change), allocates storage
// and a frame buffer for render targets, and frees both when a texture goes away.
//
// Textures die on whatever thread drops the last reference; their GL objects are queued and deleted on the
// main thread at the next collect(), which the backend runs at every frame and target change.
#pragma once

#include <GLES2/gl2.h>

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/Texture2D.h"

namespace eng {

class GLTextures : public TextureGpuOwner {
public:
    GLTextures() = default;
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    // The GL texture, uploaded or updated first; bound to GL_TEXTURE_2D on the active unit.
    GLuint bind(Texture2D* texture);
    // A 1 x 1 white texture, bound, for untextured geometry drawn with a textured program.
    GLuint bindWhite();
    // The frame buffer drawing into a render-target texture; 0 (and a log line) when it cannot be made.
    GLuint framebufferFor(Texture2D* target);
    void collect();
    size_t uploadCount() const { return uploads_; }

    void textureDestroyed(Texture2D* texture, uint32_t gpuName) override;

private:
    std::mutex mutex_;
    std::vector<GLuint> deadTextures_;
    std::vector<GLuint> deadFramebuffers_;
    std::unordered_map<const Texture2D*, GLuint> framebuffers_;
    GLuint white_ = 0;
    size_t uploads_ = 0;
};

}  // namespace eng

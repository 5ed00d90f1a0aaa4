// GLTextures: uploads, render-target storage and the main-thread queue of GL objects to delete.
#include "platform/engine/gl/GLTextures.h"

#include "platform/engine/base/Log.h"

namespace eng {

// Keeps GL textures and frame buffers in step with Texture2D objects. bind() creates or refreshes
// a texture's GL copy, and framebufferFor() builds on it for render targets. textureDestroyed()
// only queues names under the mutex, and collect() deletes them where the context is current. The
// destructor detaches from the textures first, so that nothing new is queued while it empties the
// queues.
GLTextures::~GLTextures() {
    // After this no texture calls back; the GL objects themselves go with the context.
    Texture2D::detachAll(this);
    collect();
    std::lock_guard lock(mutex_);
    for (auto& [texture, fbo] : framebuffers_)
        glDeleteFramebuffers(1, &fbo);
    if (white_) glDeleteTextures(1, &white_);
}

void GLTextures::textureDestroyed(Texture2D* texture, uint32_t gpuName) {
    std::lock_guard lock(mutex_);
    deadTextures_.push_back(gpuName);
    // The entry must go now, not at the next collect(): a new texture could get the same address
    // and would then find the old frame buffer.
    auto it = framebuffers_.find(texture);
    if (it == framebuffers_.end()) return;
    deadFramebuffers_.push_back(it->second);
    framebuffers_.erase(it);
}

void GLTextures::collect() {
    std::vector<GLuint> textures, framebuffers;
    {
        std::lock_guard lock(mutex_);
        textures.swap(deadTextures_);
        framebuffers.swap(deadFramebuffers_);
    }
    if (!framebuffers.empty()) glDeleteFramebuffers(GLsizei(framebuffers.size()), framebuffers.data());
    if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
}

GLuint GLTextures::bind(Texture2D* texture) {
    GLuint name = texture->gpuName(this);
    // Equal revisions mean the GL copy is up to date, so binding is enough. Otherwise the same GL
    // name is updated, or a new one is made when there is none yet.
    if (name && texture->gpuRevision() == texture->getRevision()) {
        glBindTexture(GL_TEXTURE_2D, name);
        return name;
    }
    bool fresh = name == 0;
    if (fresh) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    if (!texture->isRenderTarget()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, texture->getPixels().data());
        ++uploads_;
    } else if (fresh) {
        // A target keeps its drawn content when only its parameters change.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    const TexParams& p = texture->getTexParameters();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(p.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(p.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(p.wrapT));
    // Hands over the GL name with the revision it now matches, the pair that the check at the top
    // compares.
    texture->attachGpu(this, name, texture->getRevision());
    return name;
}

// Created on first use and then kept. Sampling it gives 1 in each channel, so a shader that
// multiplies by the texture leaves the other factor unchanged.
GLuint GLTextures::bindWhite() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
}

GLuint GLTextures::framebufferFor(Texture2D* target) {
    {
        std::lock_guard lock(mutex_);
        auto it = framebuffers_.find(target);
        if (it != framebuffers_.end()) return it->second;
    }
    // Binding first gives the target its storage, without which the frame buffer would be
    // incomplete. mutex_ is not held here, as it is not recursive and textureDestroyed() locks it
    // too.
    GLuint texture = bind(target);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logFormat(LogLevel::Error, kEngineTag, "GL: no frame buffer for a %d x %d render target",
                  target->getPixelsWide(), target->getPixelsHigh());
        // A failure is not cached, so the next call tries again.
        glDeleteFramebuffers(1, &fbo);
        return 0;
    }
    std::lock_guard lock(mutex_);
    framebuffers_.emplace(target, fbo);
    return fbo;
}

}  // namespace eng

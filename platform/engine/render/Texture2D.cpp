// Texture2D: creation from pixels and as a render target, sampling parameters and the GPU owners' records.
#include "platform/engine/render/Texture2D.h"

#include <mutex>
#include <unordered_set>

#include "platform/engine/base/Log.h"

namespace eng {
namespace {

// Attachment changes come from the backend (main thread) and from destructors (any thread); one lock covers
// both the textures' fields and the set of attached textures, so there is no lock order to get wrong.
std::mutex& gpuMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<Texture2D*>& attachedTextures() {
    // Never deleted, so textures destroyed during static destruction still find a valid set.
    static auto* textures = new std::unordered_set<Texture2D*>();
    return *textures;
}

bool validPixels(int width, int height, const std::vector<uint8_t>& rgba) {
    // The tests for positive sizes come before the casts, and size_t keeps a large product from
    // overflowing int. A 2 x 2 picture needs 16 bytes.
    if (width <= 0 || height <= 0 || size_t(width) * size_t(height) * 4 != rgba.size()) {
        logFormat(LogLevel::Warn, kEngineTag, "Texture2D: %d x %d pixels do not match %zu bytes", width,
                  height, rgba.size());
        return false;
    }
    return true;
}

}  // namespace

Texture2D* Texture2D::newWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    if (!validPixels(width, height, rgba)) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->premultiplied_ = premultiplied;
    return texture;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    return autoreleased(newWithPixels(width, height, std::move(rgba), premultiplied));
}

Texture2D* Texture2D::newRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        logFormat(LogLevel::Warn, kEngineTag, "Texture2D: a render target cannot be %d x %d", width, height);
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    // Makes updatePixels refuse this texture; pixels_ stays empty.
    texture->renderTarget_ = true;
    texture->premultiplied_ = true;  // what blending into a cleared target produces
    return texture;
}

Texture2D::~Texture2D() {
    std::lock_guard lock(gpuMutex());
    if (!gpuOwner_) return;
    // The owner is called with the lock held and the mutex is not recursive, so textureDestroyed
    // must not call back into attachGpu, detachAll or gpuName.
    gpuOwner_->textureDestroyed(this, gpuName_);
    // Done under the same lock, so detachAll cannot meet a pointer to a destroyed texture.
    attachedTextures().erase(this);
}

void Texture2D::setTexParameters(const TexParams& params) {
    // Setting equal parameters leaves the revision alone, so it does not signal a change.
    if (params == params_) return;
    params_ = params;
    ++revision_;
}

void Texture2D::setAntiAliasTexParameters() {
    TexParams p = params_;
    p.minFilter = p.magFilter = gl::kLinear;
    setTexParameters(p);
}

void Texture2D::setAliasTexParameters() {
    TexParams p = params_;
    p.minFilter = p.magFilter = gl::kNearest;
    setTexParameters(p);
}

bool Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    // The checks run before a field is touched, so a refused update leaves the texture as it was.
    if (renderTarget_ || !validPixels(width, height, rgba)) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    premultiplied_ = premultiplied;
    ++revision_;
    return true;
}

// The owner is kept as a raw pointer that the destructor calls through, so an owner must run
// detachAll before it goes away. Attaching again just overwrites the record, as the set holds a
// texture once.
void Texture2D::attachGpu(TextureGpuOwner* owner, uint32_t gpuName, uint32_t revision) {
    std::lock_guard lock(gpuMutex());
    gpuOwner_ = owner;
    gpuName_ = gpuName;
    gpuRevision_ = revision;
    attachedTextures().insert(this);
}

void Texture2D::detachAll(const TextureGpuOwner* owner) {
    std::lock_guard lock(gpuMutex());
    auto& textures = attachedTextures();
    for (auto it = textures.begin(); it != textures.end();) {
        Texture2D* texture = *it;
        if (texture->gpuOwner_ != owner) {
            ++it;
            continue;
        }
        // Clearing the owner makes the destructor return early instead of calling an owner that
        // may be gone.
        texture->gpuOwner_ = nullptr;
        texture->gpuName_ = 0;
        texture->gpuRevision_ = 0;
        // erase returns the next valid iterator, hence no increment on this path.
        it = textures.erase(it);
    }
}

uint32_t Texture2D::gpuName(const TextureGpuOwner* owner) const {
    std::lock_guard lock(gpuMutex());
    // A name means something only to the owner that attached it; a different owner gets 0.
    return gpuOwner_ == owner ? gpuName_ : 0;
}

}  // namespace eng

// A 2D texture: an RGBA8888 picture on the CPU side, uploaded to the GPU by the GL backend when first drawn.
//
// Creation touches no GL and no shared state, so workers decode and create textures while the main thread
// plays; the upload happens on the main thread inside the GL backend, before the first draw that samples the
// texture. The CPU pixels are kept after the upload, so a texture outlives the backend that uploaded it and
// can be uploaded again by the next one (tests switch backends; the desktop player may re-create its
// context). The null backend never uploads. Sizes are in pixels; one pixel is one design point (the engine
// has no content scale).
//
// A render-target texture has no CPU pixels: the backend allocates its storage and draws into it
// (RenderTexture). Its rows are stored bottom row first, as GL renders them, so a sprite showing it is
// flipped vertically.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/RenderTypes.h"

namespace eng {

class Texture2D;

// The backend side of an uploaded texture, told when the texture goes away so it can free the GPU copy.
// Called on whatever thread drops the last reference; an owner defers the GL work to its own thread.
class TextureGpuOwner {
public:
    virtual void textureDestroyed(Texture2D* texture, uint32_t gpuName) = 0;

protected:
    ~TextureGpuOwner() = default;
};

class Texture2D : public Ref {
public:
    // From RGBA8888 pixels, top row first; `premultiplied` says whether colour is already multiplied by
    // alpha. Null (and a log line) when the size does not match the pixel count. The caller owns the one
    // reference; callable from any thread.
    static Texture2D* newWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);
    // The same, handed to the autorelease pool (main thread only).
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);
    // Storage for drawing into, of the given pixel size; its content starts transparent.
    static Texture2D* newRenderTarget(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    bool isRenderTarget() const { return renderTarget_; }

    // Filtering and wrapping, applied by the backend at the next bind. Repeat on a texture whose sides are
    // not powers of two is outside GLES2 and only works where the driver allows it.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering, for pixel-exact pictures

    // Replaces the pixels (same rules as newWithPixels; main thread); the backend uploads them again.
    bool updatePixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);
    // The CPU copy, top row first; empty for render targets.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // Increases whenever pixels or parameters change, so a backend knows its copy is stale.
    uint32_t getRevision() const { return revision_; }

    // Backend bookkeeping: which owner holds a GPU copy under which name, and of which revision.
    // A texture has at most one owner; attaching to another drops the first owner's claim without telling it.
    void attachGpu(TextureGpuOwner* owner, uint32_t gpuName, uint32_t revision);
    uint32_t gpuName(const TextureGpuOwner* owner) const;
    // Forgets every GPU copy held by the owner (its context is going away); textureDestroyed is not called.
    static void detachAll(const TextureGpuOwner* owner);
    uint32_t gpuRevision() const { return gpuRevision_; }  // main thread, like the backend that reads it

private:
    Texture2D() = default;

    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = true;
    bool renderTarget_ = false;
    std::vector<uint8_t> pixels_;
    TexParams params_;
    uint32_t revision_ = 1;

    TextureGpuOwner* gpuOwner_ = nullptr;
    uint32_t gpuName_ = 0;
    uint32_t gpuRevision_ = 0;
};

}  // namespace eng

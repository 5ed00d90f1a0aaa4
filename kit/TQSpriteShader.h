// The base of the kit's shader sprites: a blend-equation sprite drawn through one fragment program of the
// kit's cache, chosen by the subclass, with an optional mask texture that the blending programs read as
// u_mask.
//
// Initialising with a texture (every initialiser ends there) gets the subclass's program from the cache,
// which builds it on first use, gives the sprite that program and a fresh uniform set, and then calls
// onInitShaderEnded so the subclass can set its defaults. Each draw fills the uniform set before the sprite's
// quad is queued: the mask (on unit 1) when the program declares u_mask, then the subclass's values through
// onDrawBindParameters. The renderer reads the set when it executes the quad, so the values of the frame's
// visit are the ones drawn. Without a mask the sampler reads the sprite's own texture, as an unset sampler
// (unit 0) does in GL.
#pragma once

#include <string>

#include "kit/TQShaderCache.h"
#include "kit/TQSpriteBlendEquation.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/UniformSet.h"

class TQSpriteShader : public TQSpriteBlendEquation {
public:
    static const TQShaderProgram* addShader(const char* name, const char* source) {
        return TQShaderCache::addShader(name, source);
    }
    static const TQShaderProgram* getShader(const char* name) { return TQShaderCache::getShader(name); }

    // A shader sprite of kind T from a file (premultiplied alpha) or a texture, with onInit called; null when
    // initialisation fails.
    template <class T>
    static T* create(const std::string& file) {
        return initialised(eng::createWith<T>([&](T& s) { return s.initWithFile(file, true); }));
    }
    template <class T>
    static T* createWithTexture(eng::Texture2D* texture) {
        return initialised(eng::createWith<T>([&](T& s) { return s.initWithTexture(texture); }));
    }

    using TQSpriteBlendEquation::initWithTexture;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated = false) override;
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform) override;

    // Retained; null removes it.
    void setMaskTexture(eng::Texture2D* texture) { mask_ = texture; }
    eng::Texture2D* getMaskTexture() const { return mask_.get(); }
    // The program the sprite was initialised with; null before.
    const TQShaderProgram* getProgram() const { return program_; }

    // The fragment source and its cache key.
    virtual const char* getShaderFrag() const = 0;
    virtual const char* getShaderName() const = 0;
    // Called by the create functions after initialisation.
    virtual void onInit() {}
    virtual void onDrawBindParameters(eng::UniformSet&) {}
    virtual void onInitShaderEnded() {}
    virtual void onDraw();

private:
    template <class T>
    static T* initialised(T* sprite) {
        if (sprite) sprite->onInit();
        return sprite;
    }

    const TQShaderProgram* program_ = nullptr;
    eng::RefPtr<eng::Texture2D> mask_;
};

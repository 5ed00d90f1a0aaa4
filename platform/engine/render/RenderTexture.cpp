// RenderTexture: the target texture and its sprite, drawing groups into it, and capture to an image or file.
#include "platform/engine/render/RenderTexture.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
    return createWith<RenderTexture>(
        [&](RenderTexture& rt) { return rt.initWithWidthAndHeight(width, height); });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    Texture2D* texture = Texture2D::newRenderTarget(width, height);
    if (!texture) return false;
    texture_ = texture;
    texture->release();  // texture_ holds the reference now
    sprite_ = Sprite::createWithTexture(texture);
    if (!sprite_) return false;
    sprite_->setFlippedY(true);
    sprite_->setBlendFunc(BlendFunc::alphaPremultiplied());
    // Gives the new texture defined, transparent contents before anything is drawn into it.
    clear(0, 0, 0, 0);
    return true;
}

RenderTexture::~RenderTexture() {
    // Destroyed between begin and end, the texture must still close its group, or later commands
    // would keep landing in it.
    if (drawing_) Director::getInstance().getRenderer().popGroup();
}

void RenderTexture::beginGroup(std::optional<Color4F> clear) {
    // Ignoring the second begin keeps one pushed group per end.
    if (drawing_) {
        logWrite(LogLevel::Warn, kEngineTag, "RenderTexture: begin while already drawing is ignored");
        return;
    }
    Director::getInstance().getRenderer().pushGroup(getGlobalZOrder(), texture_.get(), clear);
    drawing_ = true;
}

void RenderTexture::begin() {
    beginGroup(std::nullopt);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginGroup(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    if (!drawing_) {
        logWrite(LogLevel::Warn, kEngineTag, "RenderTexture: end without begin is ignored");
        return;
    }
    // popGroup closes the innermost group, so render textures drawn within each other must end in
    // the reverse order of their begins.
    Director::getInstance().getRenderer().popGroup();
    drawing_ = false;
}

// Queues an empty group that only clears; it runs at the next flush. While drawing is already on,
// the begin is ignored and the end closes the drawing in progress.
void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    if (!drawing_)
        logWrite(LogLevel::Warn, kEngineTag, "RenderTexture::drawNode outside begin/end draws to screen");
    // The identity transform makes the node's own position count in texture pixels, whatever its
    // parents are.
    node->visit(Director::getInstance().getRenderer(), AffineTransform::identity(), true);
}

Image RenderTexture::newImage() {
    // Works between begin and end too: the flush inside readPixels reopens the group without
    // clearing, so drawing can go on.
    return Director::getInstance().getRenderer().readPixels(texture_.get());
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) {
    Image image = newImage();
    if (image.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "RenderTexture: nothing to save to %s", path.c_str());
        return false;
    }
    // Only a leading slash counts as absolute: "/a/b.png" is kept, "b.png" goes under the writable
    // path.
    std::string fullPath =
        !path.empty() && path[0] == '/' ? path : FileUtils::getInstance().getWritablePath() + path;
    return image.saveToFile(fullPath, withAlpha);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& transform) {
    // The sprite is not added as a child, so it is visited by hand with this node's transform.
    sprite_->visit(renderer, transform, true);
}

}  // namespace eng

// The named-texture registry and the atlas page hooks built on it.
#include "kit/TQSkeletonTextures.h"

#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/TextureCache.h"

namespace tq {

namespace {

// Captured while the program starts, before any worker exists.
const std::thread::id kEngineThread = std::this_thread::get_id();

std::unordered_map<std::string, eng::Texture2D*>& registry() {
    static std::unordered_map<std::string, eng::Texture2D*> textures;
    return textures;
}
// Before the texture cache lets its textures go, which these point at without holding them.
const eng::ResetHook kResetTextures("skeleton textures", eng::ResetStage::Game, [] { registry().clear(); });

uint32_t glFilter(skel::TextureFilter filter) {
    // Pages keep no mipmaps, so the mipmap filters sample the base level as linear would.
    return filter == skel::TextureFilter::Nearest ? eng::gl::kNearest : eng::gl::kLinear;
}

// Any wrap mode other than Repeat ends up clamped to the edge.
uint32_t glWrap(skel::TextureWrap wrap) {
    return wrap == skel::TextureWrap::Repeat ? eng::gl::kRepeat : eng::gl::kClampToEdge;
}

// Read by preloader workers as they read atlases, so guarded.
std::mutex premultipliedMutex;
std::unordered_set<std::string>& premultipliedAtlases() {
    static std::unordered_set<std::string> files;
    return files;
}

// A premultiplied page image, read as it is. The caller owns the one reference.
eng::Texture2D* readPremultipliedPage(const std::string& path) {
    eng::Image image;
    if (!image.initWithFile(path, false)) return nullptr;
    int w = image.width(), h = image.height();
    return eng::Texture2D::newWithPixels(w, h, std::move(image.pixels()), true);
}

skel::PageTexture loadPage(const skel::AtlasPage& page) {
    if (!onEngineThread()) return {};
    eng::Texture2D* texture = _getSlotAttachmentTexture(page.name);
    bool owned = false;
    if (!texture && page.premultipliedAlpha) {
        texture = readPremultipliedPage(page.path);
        owned = texture != nullptr;
    }
    if (!texture) texture = eng::TextureCache::getInstance().addImage(page.path);
    if (!texture) return {};
    if (!texture->isRenderTarget()) {
        texture->setTexParameters(
            {glFilter(page.minFilter), glFilter(page.magFilter), glWrap(page.wrapU), glWrap(page.wrapV)});
    }
    if (!owned) texture->retain();
    return {texture, texture->getPixelsWide(), texture->getPixelsHigh()};
}

void releasePage(void* handle) {
    static_cast<eng::Texture2D*>(handle)->release();
}

}  // namespace

bool onEngineThread() {
    return std::this_thread::get_id() == kEngineThread;
}

void _addSlotAttachmentTexture(const std::string& name, eng::Texture2D* texture) {
    // A null texture is ignored and does not clear the name. Registering a name again replaces the
    // pointer without releasing the old one, since the registry never retained it.
    if (texture) registry()[name] = texture;
}

eng::Texture2D* _getSlotAttachmentTexture(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void _removeSlotAttachmentTexture(const std::string& name) {
    // Only later look-ups are affected: a page that already took the texture holds its own
    // reference.
    registry().erase(name);
}

void _clearSlotAttachmentTexture() {
    registry().clear();
}

eng::Texture2D* findSkeletonTexture(const std::string& nameOrFile) {
    if (eng::Texture2D* texture = _getSlotAttachmentTexture(nameOrFile)) return texture;
    return eng::TextureCache::getInstance().addImage(nameOrFile);
}

skel::TextureHooks skeletonTextureHooks(bool premultiplied) {
    return {loadPage, releasePage, premultiplied};
}

void setPremultipliedAtlas(const std::string& atlasFile, bool premultiplied) {
    std::lock_guard lock(premultipliedMutex);
    if (premultiplied)
        premultipliedAtlases().insert(atlasFile);
    else
        premultipliedAtlases().erase(atlasFile);
}

bool isPremultipliedAtlas(const std::string& atlasFile) {
    std::lock_guard lock(premultipliedMutex);
    return premultipliedAtlases().count(atlasFile) != 0;
}

}  // namespace tq

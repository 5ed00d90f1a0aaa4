// TextureCache: synchronous and worker loads, delivering callbacks on the main thread, keys and removal.
#include "platform/engine/render/TextureCache.h"

#include "platform/engine/base/BackgroundWork.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace eng {

// Loads image files into textures, keeps one per key and hands them out at once or through
// callbacks. Synchronous loads look under mutex_, decode with the lock free, then lock again to
// store the result, so two threads may decode the same file but one texture stays. addImageAsync,
// on the main thread, lists callbacks in waiting_ and queues one request per path; the worker
// decodes it and posts finishAsync to the main thread, which stores the texture and calls deliver.
// The map owns one reference to each texture, and removal gives it back after unlocking.
TextureCache& TextureCache::getInstance() {
    // Never destroyed: its worker may still be waiting when the process ends.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

TextureCache::TextureCache() {
    // Director::purgeUnusedTextures looks for this exact hook name. Capturing this is sound
    // because the cache is never destroyed.
    Director::getInstance().addPurgeHook("textures", [this] { removeUnusedTextures(); });
}

// An empty result means there is no such file; callers test for that before they load.
std::string TextureCache::resolve(std::string_view file) const {
    if (file.empty()) return {};
    return FileUtils::getInstance().fullPathForFilename(file);
}

// The caller must hold mutex_. The pointer is borrowed: no reference is added.
Texture2D* TextureCache::find(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

// Uses no member state, so it needs no lock. The alpha switch comes in as an argument because the
// worker must use the value stored with the request, not the current one. The caller owns the
// returned reference.
Texture2D* TextureCache::decode(const std::string& fullPath, bool premultiply) {
    auto bytes = FileUtils::getInstance().getDataFromFile(fullPath);
    if (!bytes) return nullptr;
    Image image;
    if (!image.initWithData(bytes->data(), bytes->size(), premultiply, fullPath)) {
        logFormat(LogLevel::Warn, kEngineTag, "TextureCache: cannot decode %s", fullPath.c_str());
        return nullptr;
    }
    // Read the size before the pixels are moved out of the image.
    int width = image.width(), height = image.height();
    // In a picture without alpha every pixel is opaque, so multiplying by alpha changes nothing
    // and it counts as premultiplied.
    bool premultiplied = image.isPremultiplied() || !image.hasAlpha();
    return Texture2D::newWithPixels(width, height, std::move(image.pixels()), premultiplied);
}

// Takes over the caller's reference to created: it goes into the map or is released. Use only the
// returned pointer afterwards, since created may be gone.
Texture2D* TextureCache::insert(const std::string& key, Texture2D* created) {
    std::lock_guard lock(mutex_);
    if (Texture2D* existing = find(key)) {
        // Someone else loaded the same key meanwhile; theirs stays.
        created->release();
        return existing;
    }
    textures_.emplace(key, created);
    return created;
}

Texture2D* TextureCache::addImage(std::string_view file) {
    std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "TextureCache: no image file '%.*s'", int(file.size()),
                  file.data());
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        if (Texture2D* cached = find(fullPath)) return cached;
    }
    Texture2D* created = decode(fullPath, premultiply_);
    return created ? insert(fullPath, created) : nullptr;
}

// Repeats the steps of addImage instead of calling it, because the caller's reference must be
// taken while the lock is held. Otherwise another thread could remove the texture between the
// look-up and the retain.
RefPtr<Texture2D> TextureCache::loadTexture(std::string_view file) {
    std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "TextureCache: no image file '%.*s'", int(file.size()),
                  file.data());
        return {};
    }
    {
        std::lock_guard lock(mutex_);
        if (Texture2D* cached = find(fullPath)) return RefPtr<Texture2D>(cached);
    }
    Texture2D* created = decode(fullPath, premultiply_);
    if (!created) return {};
    std::lock_guard lock(mutex_);
    // Another thread may have stored the same file during the decode, so look again before adding.
    if (Texture2D* existing = find(fullPath)) {
        created->release();
        return RefPtr<Texture2D>(existing);
    }
    textures_.emplace(fullPath, created);
    // The map keeps the reference from creation and the RefPtr adds a second, so
    // removeUnusedTextures cannot see a count of 1 in between.
    return RefPtr<Texture2D>(created);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (key.empty() || image.empty()) {
        logWrite(LogLevel::Warn, kEngineTag, "TextureCache::addImage: needs an image and a key");
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        if (Texture2D* cached = find(key)) return cached;
    }
    Texture2D* created =
        Texture2D::newWithPixels(image.width(), image.height(), image.pixels(), image.isPremultiplied());
    return created ? insert(key, created) : nullptr;
}

// ---- asynchronous loading
// ---------------------------------------------------------------------------------------

void TextureCache::addImageAsync(std::string_view file, SuccessCallback onSuccess,
                                 FailureCallback onFailure) {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "TextureCache: no image file '%.*s'", int(file.size()),
                  file.data());
        std::vector<Waiter> waiters{{std::move(onSuccess), std::move(onFailure)}};
        // Even a known failure goes through the queue, so the callback runs after addImageAsync
        // has returned.
        scheduler.performFunctionInMainThread(
            [w = std::move(waiters)]() mutable { deliver(std::move(w), nullptr); });
        return;
    }
    if (RefPtr<Texture2D> cached = RefPtr<Texture2D>(getTextureForKey(fullPath))) {
        std::vector<Waiter> waiters{{std::move(onSuccess), std::move(onFailure)}};
        // The lambda holds its own reference, so the texture survives a removal from the cache
        // before the callback runs.
        scheduler.performFunctionInMainThread(
            [w = std::move(waiters), cached]() mutable { deliver(std::move(w), cached.get()); });
        return;
    }
    auto& waiters = waiting_[fullPath];
    waiters.push_back({std::move(onSuccess), std::move(onFailure)});
    // Only the first request for a path reaches the queue. A later one shares its decode, and with
    // it the alpha setting read for the first.
    if (waiters.size() > 1) return;  // already on its way
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({fullPath, premultiply_});
        // Counted before the worker can take the request, so started comes before the matching
        // finished.
        BackgroundWork::started();
        // The thread starts with the first request and is kept for all later ones.
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    queueReady_.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(queueMutex_);
            // The condition is tested before sleeping too, so a request queued before the thread
            // got here is not missed.
            queueReady_.wait(lock, [this] { return !queue_.empty(); });
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        Texture2D* created = decode(request.fullPath, request.premultiply);
        // A failed decode is posted as well, with a null texture, so that its waiters hear about
        // it.
        Director::getInstance().getScheduler().performFunctionInMainThread(
            [this, path = request.fullPath, created] { finishAsync(path, created); });
        // Called after the result is posted, so when the work counts as finished the report is
        // already in the main-thread queue.
        BackgroundWork::finished();
    }
}

void TextureCache::finishAsync(const std::string& fullPath, Texture2D* created) {
    RefPtr<Texture2D> texture;
    if (created) {
        // The RefPtr keeps the texture alive through the callbacks, even if one of them removes it
        // from the cache.
        texture = insert(fullPath, created);
    } else {
        texture = getTextureForKey(fullPath);  // a synchronous load may have succeeded meanwhile
    }
    auto it = waiting_.find(fullPath);
    if (it == waiting_.end()) return;
    std::vector<Waiter> waiters = std::move(it->second);
    // The entry goes before any callback runs, so a callback may ask for the same path again and
    // start a new list.
    waiting_.erase(it);
    deliver(std::move(waiters), texture.get());
}

// Each waiter gets at most one call, and an empty callback is skipped.
void TextureCache::deliver(std::vector<Waiter> waiters, Texture2D* texture) {
    for (Waiter& w : waiters) {
        if (texture && w.onSuccess) {
            w.onSuccess(texture);
        } else if (!texture && w.onFailure) {
            w.onFailure();
        }
    }
}

// Counts requests, not files: three waiting requests for one path count as 3.
size_t TextureCache::getPendingAsyncCount() const {
    size_t count = 0;
    for (const auto& [path, waiters] : waiting_)
        count += waiters.size();
    return count;
}

// ---- look-up and removal
// ----------------------------------------------------------------------------------------

Texture2D* TextureCache::getTextureForKey(std::string_view key) const {
    if (key.empty()) return nullptr;
    {
        std::lock_guard lock(mutex_);
        // The key is tried as given first, which finds caller-chosen keys and full paths without a
        // file look-up.
        if (Texture2D* texture = find(std::string(key))) return texture;
    }
    std::string fullPath = resolve(key);
    if (fullPath.empty()) return nullptr;
    std::lock_guard lock(mutex_);
    return find(fullPath);
}

// Walks the whole map, because textures are indexed by key only.
std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    std::lock_guard lock(mutex_);
    for (const auto& [key, cached] : textures_) {
        if (cached == texture) return key;
    }
    return {};
}

// Drops every key that holds this texture, with one release for each entry.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::vector<Texture2D*> dropped;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(textures_, [&](const auto& entry) {
            if (entry.second != texture) return false;
            dropped.push_back(entry.second);
            return true;
        });
    }
    for (Texture2D* t : dropped)
        t->release();  // outside the lock: a destructor may call back into a backend
}

void TextureCache::removeTextureForKey(std::string_view key) {
    Texture2D* texture = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = textures_.find(std::string(key));
        // Falls back to the resolved path, so a short file name also finds a texture cached by
        // addImage.
        if (it == textures_.end()) it = textures_.find(resolve(key));
        if (it == textures_.end()) return;
        texture = it->second;
        textures_.erase(it);
    }
    texture->release();
}

size_t TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> dropped;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(textures_, [&](const auto& entry) {
            // A count of 1 is the map's own reference. With two holders, say the cache and a
            // sprite, the count is 2 and the texture stays.
            if (entry.second->getReferenceCount() != 1) return false;
            dropped.push_back(entry.second);
            return true;
        });
    }
    for (Texture2D* t : dropped)
        t->release();
    return dropped.size();
}

namespace {
// Scenes have ended by this stage, so their exit callbacks still found the cache filled.
const ResetHook kResetTextures("texture cache", ResetStage::Engine,
                               [] { TextureCache::getInstance().removeAllTextures(); });
}  // namespace

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture2D*> dropped;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the map in one step under the lock; the releases follow outside it, as
        // in removeTexture.
        dropped.swap(textures_);
    }
    for (auto& [key, texture] : dropped)
        texture->release();
}

size_t TextureCache::getTextureCount() const {
    std::lock_guard lock(mutex_);
    return textures_.size();
}

}  // namespace eng

// The texture cache: one texture per image file (keyed by its full path) or per caller-given key.
//
// Loading decodes through FileUtils (so scrambled files are unscrambled) and the image decoder,
// premultiplying alpha unless switched off with setPremultiplyAlpha; the switch is read when a load is asked
// for, so turning it off around an asynchronous request affects that request. A missing or undecodable file
// gives no texture and a log line, never a crash.
//
// Asynchronous loads decode on one worker thread and report on the main thread, through the scheduler's
// main-thread queue, at the start of a later frame: success with the texture, or failure. The report never
// comes from inside addImageAsync, not even when the texture is already cached, so a caller's state is
// settled by the time its callback runs. Requests for a file already being loaded share the one decode; their
// callbacks run in the order they were asked for.
//
// The map is guarded by a mutex: workers of the preloader may load and look up textures while the main thread
// plays. Pointers returned by addImage and getTextureForKey stay valid while the texture is cached; a worker
// that keeps one should use loadTexture, which hands out its own reference. removeUnusedTextures drops
// textures only the cache holds; it runs from Director::purgeCachedData (hook "textures").
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/Texture2D.h"

namespace eng {

class TextureCache {
public:
    using SuccessCallback = std::function<void(Texture2D*)>;
    using FailureCallback = std::function<void()>;

    static TextureCache& getInstance();

    // The cached texture of the file, loading it first when needed; null when it cannot be loaded.
    Texture2D* addImage(std::string_view file);
    // The same, with a reference of the caller's own (safe to keep on any thread).
    RefPtr<Texture2D> loadTexture(std::string_view file);
    // A texture of the image under `key`; when the key is taken, the texture already there.
    Texture2D* addImage(const Image& image, const std::string& key);
    // Main thread only; callbacks run on the main thread (see above). The failure callback may be empty.
    void addImageAsync(std::string_view file, SuccessCallback onSuccess, FailureCallback onFailure = {});

    // By key, or by file name resolved to its full path.
    Texture2D* getTextureForKey(std::string_view key) const;
    // The key a texture is cached under; empty when it is not cached.
    std::string getKeyForTexture(const Texture2D* texture) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(std::string_view key);
    // Drops every texture nobody but the cache holds; answers how many went.
    size_t removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const;
    // Asynchronous loads asked for and not yet reported.
    size_t getPendingAsyncCount() const;

    void setPremultiplyAlpha(bool premultiply) { premultiply_ = premultiply; }
    bool isPremultiplyAlpha() const { return premultiply_; }

private:
    struct Request {
        std::string fullPath;
        bool premultiply;
    };
    struct Waiter {
        SuccessCallback onSuccess;
        FailureCallback onFailure;
    };

    TextureCache();
    std::string resolve(std::string_view file) const;
    Texture2D* find(const std::string& key) const;
    // Decodes outside the lock; null (and a log line) on failure.
    static Texture2D* decode(const std::string& fullPath, bool premultiply);
    Texture2D* insert(const std::string& key, Texture2D* created);
    void workerLoop();
    void finishAsync(const std::string& fullPath, Texture2D* created);
    static void deliver(std::vector<Waiter> waiters, Texture2D* texture);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Texture2D*> textures_;  // each holds one reference
    std::atomic<bool> premultiply_{true};

    // Asynchronous loading. The waiter lists are touched on the main thread only; the queue under
    // queueMutex_.
    std::unordered_map<std::string, std::vector<Waiter>> waiting_;
    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<Request> queue_;
    std::thread worker_;
};

}  // namespace eng

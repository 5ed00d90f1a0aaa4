// TQLayerJsonPreload: the workers and their queues, the main-thread check that starts nested layouts and
// image batches, the skeleton phase, and the completion callbacks.
#include "kit/TQLayerJsonPreload.h"

#include <cstdlib>

#include "kit/TQSkeletonDataCache.h"
#include "platform/engine/base/BackgroundWork.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace {

constexpr const char* kCheckKey = "onCheckPreloadTimer";
constexpr const char* kAllCompletedKey = "onAsyncLoadImageAllCompleted";

eng::Scheduler& scheduler() {
    return eng::Director::getInstance().getScheduler();
}

void dispatch(const char* name, void* userData) {
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name, userData);
}

}  // namespace

void TQLayerJsonPreload::PreloadJsonResourceInfo::addImage(const std::string& path) {
    if (!path.empty() && eng::FileUtils::getInstance().isFileExist(path)) images.insert(path);
}

TQLayerJsonPreload* TQLayerJsonPreload::getInstance() {
    // Never destroyed, but its workers are stopped when the process ends: they read files and log, and the
    // file layer and the log are statics that die at exit. Made before the exit handler is registered, those
    // die after it has run, so no worker is left using them.
    static TQLayerJsonPreload* instance = [] {
        eng::FileUtils::getInstance();
        (void)eng::logContains("");
        auto* preload = new TQLayerJsonPreload();
        std::atexit([] { getInstance()->stopWorkers(); });
        // Its workers stop with the scenes, before the caches they fill are emptied.
        eng::ResetRegistry::getInstance().add("layout preloader", eng::ResetStage::Scenes, [preload] {
            preload->shutdownForTesting();
            preload->setWorkerCount(2);
        });
        return preload;
    }();
    return instance;
}

TQLayerJsonPreload::TQLayerJsonPreload() {
    startWorkers();
}

// Clears stopping_ before the threads exist; a new worker would otherwise leave at once after an
// earlier shutdown.
void TQLayerJsonPreload::startWorkers() {
    std::lock_guard lock(requestMutex_);
    stopping_ = false;
    for (int i = 0; i < workerCount_; ++i)
        workers_.emplace_back([this] { workerLoop(); });
}

void TQLayerJsonPreload::asyncPreload(const std::string& file, void* userData, Callback done) {
    // Each top-level request starts with an empty set, so a layout loaded by an earlier request is
    // scanned again.
    startRequest(file, userData, std::move(done), std::make_shared<std::set<std::string>>());
}

// Shared by top-level and nested requests, so nested ones send the notifications too, with null
// user data. The file enters the set before it is queued, which is what stops a layout that nests
// itself.
void TQLayerJsonPreload::startRequest(const std::string& file, void* userData, Callback done,
                                      std::shared_ptr<std::set<std::string>> requested) {
    dispatch(kStartNotification, userData);
    requested->insert(file);
    auto request = std::make_unique<PreloadInfo>();
    request->file = file;
    request->userData = userData;
    request->done = std::move(done);
    request->requested = std::move(requested);
    asyncPreload(std::move(request));
}

// The atlas name is what marks the request as a spine one for the worker. No set is made here; the
// timer supplies one if it is needed.
void TQLayerJsonPreload::asyncPreloadSpine(const std::string& skeletonFile, const std::string& atlasFile,
                                           void* userData, Callback done) {
    dispatch(kStartNotification, userData);
    auto request = std::make_unique<PreloadInfo>();
    request->file = skeletonFile;
    request->atlasFile = atlasFile;
    request->userData = userData;
    request->done = std::move(done);
    asyncPreload(std::move(request));
}

void TQLayerJsonPreload::asyncPreload(std::unique_ptr<PreloadInfo> request) {
    if (workers_.empty()) startWorkers();
    {
        std::lock_guard lock(requestMutex_);
        requests_.push_back(std::move(request));
        eng::BackgroundWork::started();
    }
    requestReady_.notify_one();
    if (taskCount_++ == 0) {
        scheduler().schedule([this](float dt) { onCheckPreloadTimer(dt); }, this, 0, false, kCheckKey);
    }
}

void TQLayerJsonPreload::workerLoop() {
    for (;;) {
        std::unique_ptr<PreloadInfo> request;
        {
            std::unique_lock lock(requestMutex_);
            requestReady_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        std::unique_ptr<PreloadJsonResourceInfo> result;
        if (PreloadJsonResourceInfo* record = request->record) {
            // The skeleton phase: the record owns the request that carried it back here.
            for (const auto& [skeleton, atlas] : record->skeletons) {
                TQSkeletonDataCache::getInstance()->addSkeletonData(skeleton, atlas);
            }
            record->done = true;
            result.reset(record);
            request.reset();
        } else {
            result = std::make_unique<PreloadJsonResourceInfo>();
            bool spine = !request->atlasFile.empty();
            result->request = std::move(request);
            if (spine) {
                parseSpineJson(*result);
            } else {
                parseJson(*result);
            }
            decodeImages(*result);
        }
        std::lock_guard lock(resultMutex_);
        results_.push_back(std::move(result));
        eng::BackgroundWork::finished();
    }
}

void TQLayerJsonPreload::decodeImages(const PreloadJsonResourceInfo& record) {
    // Decoding is the bulk of a preload. The texture cache's asynchronous loads decode on one thread of its
    // own and the main thread hands them one record at a time, so left to them the pictures of every layout
    // would be decoded one after another whatever the number of workers. Decoded here, on the worker that
    // scanned the layout, they are in the cache by the time the main thread asks for them, and its
    // asynchronous loads report them (still on the main thread, a frame later) without decoding again.
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    for (const std::string& image : record.images)
        (void)cache.loadTexture(image);
}

void TQLayerJsonPreload::onCheckPreloadTimer(float) {
    // batch_ and batchFinished_ hold a single batch, so further results wait in the queue until
    // its images are done.
    if (batchInProgress_) return;
    std::unique_ptr<PreloadJsonResourceInfo> record;
    {
        std::lock_guard lock(resultMutex_);
        if (results_.empty()) return;
        record = std::move(results_.front());
        results_.pop_front();
    }
    std::set<std::string> nested;
    // Emptying the set matters because a record with skeletons comes through here twice; the
    // second time it must not request its layouts again.
    nested.swap(record->layouts);
    auto requested =
        record->request->requested ? record->request->requested : std::make_shared<std::set<std::string>>();
    for (const std::string& file : nested) {
        if (!requested->count(file)) startRequest(file, nullptr, nullptr, requested);
    }
    if (record->done) {
        doCallback(std::move(record));
    } else {
        // The batch state is complete before the first load is asked for, so a callback finds it
        // ready however early it comes.
        batchInProgress_ = true;
        batchFinished_ = 0;
        std::vector<std::string> images(record->images.begin(), record->images.end());
        batch_ = std::move(record);
        // Captured by value, so a callback arriving after a shutdown sees a different number and
        // is not counted toward a later batch.
        uint64_t generation = generation_;
        if (images.empty()) {
            onAsyncLoadImageCallback(nullptr);
        } else {
            eng::TextureCache& cache = eng::TextureCache::getInstance();
            for (const std::string& image : images) {
                cache.addImageAsync(
                    image,
                    [this, generation](eng::Texture2D* t) {
                        if (generation == generation_) onAsyncLoadImageCallback(t);
                    },
                    [this, generation] {
                        if (generation == generation_) onAsyncLoadImageFailCallback();
                    });
            }
        }
    }
    // Counted down last, after nested layouts and the callback had their chance to queue more.
    // With a count of 1 and one nested layout it goes to 2 and back to 1, and the timer stays. The
    // count can reach 0 while images still load; a skeleton phase then starts the timer again.
    if (--taskCount_ == 0) scheduler().unschedule(kCheckKey, this);
}

void TQLayerJsonPreload::onAsyncLoadImageCallback(eng::Texture2D*) {
    imageFinished();
}

void TQLayerJsonPreload::onAsyncLoadImageFailCallback() {
    imageFinished();
}

// Successes and failures count alike: with two images and one failure, the second finish still
// completes the batch. Completion is left to the scheduler, so the record is not released inside a
// texture callback.
void TQLayerJsonPreload::imageFinished() {
    ++batchFinished_;
    // A batch of no images counts one finish against zero images: ">=" keeps it from waiting for ever.
    if (batch_ && batchFinished_ >= batch_->images.size()) {
        scheduler().scheduleOnce([this](float dt) { onAsyncLoadImageAllCompleted(dt); }, this, 0,
                                 kAllCompletedKey);
    }
}

void TQLayerJsonPreload::onAsyncLoadImageAllCompleted(float) {
    std::unique_ptr<PreloadJsonResourceInfo> record = std::move(batch_);
    // Cleared before the user callback runs, so the timer can take the next result whichever way
    // this one goes on.
    batchInProgress_ = false;
    if (!record) return;
    if (record->skeletons.empty()) {
        doCallback(std::move(record));
        return;
    }
    auto phase = std::make_unique<PreloadInfo>();
    // The record still holds the original request with its callback and user data; this new
    // request only transports it.
    phase->record = record.release();  // owned by the request until the worker hands it back
    asyncPreload(std::move(phase));
}

// Holding the record by value keeps the request alive through both reports. The callback comes
// before the notification.
void TQLayerJsonPreload::doCallback(std::unique_ptr<PreloadJsonResourceInfo> record) {
    PreloadInfo& request = *record->request;
    if (request.done) request.done(request.file, request.userData);
    dispatch(kCompleteNotification, request.userData);
}

void TQLayerJsonPreload::stopWorkers() {
    {
        std::lock_guard lock(requestMutex_);
        stopping_ = true;
    }
    requestReady_.notify_all();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
}

void TQLayerJsonPreload::shutdownForTesting() {
    stopWorkers();
    for (auto& request : requests_) {
        delete request->record;
        eng::BackgroundWork::finished();
    }
    requests_.clear();
    results_.clear();
    batch_.reset();
    batchInProgress_ = false;
    ++generation_;
    taskCount_ = 0;
    scheduler().unscheduleAllForTarget(this);
}

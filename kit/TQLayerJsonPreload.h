// Background preloading of what a layout needs before its scene is built: images, sprite-sheet and font
// pages, skeletons with their atlas pages, and nested layouts.
//
// Two worker threads read and scan files from one request queue and decode the pictures a layout names into
// the texture cache; the main thread takes one result back per frame, loads its images through the texture
// cache's asynchronous loads (which find them decoded), queues the skeleton phase back to a
// worker, and reports through the custom events "AsyncPreloadStartNotification" (when a request is accepted)
// and "AsyncPreloadCompleteNotification" (when it has finished), each carrying the request's user data. A
// request always completes: missing files add nothing and failed loads count as done.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace eng {
class JsonValue;
class Texture2D;
}  // namespace eng

class TQLayerJsonPreload : public eng::Ref {
public:
    static constexpr const char* kStartNotification = "AsyncPreloadStartNotification";
    static constexpr const char* kCompleteNotification = "AsyncPreloadCompleteNotification";
    using Callback = std::function<void(const std::string& file, void* userData)>;

    struct PreloadJsonResourceInfo;
    struct PreloadInfo {
        std::string file;
        std::string atlasFile;  // empty for a layout
        void* userData = nullptr;
        Callback done;
        PreloadJsonResourceInfo* record = nullptr;  // set for the skeleton phase
        // Layouts already requested under the same top-level request, so a layout nesting itself (or a loop
        // of them) is loaded once instead of for ever.
        std::shared_ptr<std::set<std::string>> requested;
    };
    struct PreloadJsonResourceInfo {
        std::unique_ptr<PreloadInfo> request;
        std::set<std::string> images;
        std::map<std::string, std::string> skeletons;  // skeleton file -> atlas file
        std::set<std::string> layouts;                 // nested layouts
        bool done = false;
        // Adds the image when the file layer finds it.
        void addImage(const std::string& path);
    };

    static TQLayerJsonPreload* getInstance();

    void asyncPreload(const std::string& file, void* userData, Callback done);
    void asyncPreloadSpine(const std::string& skeletonFile, const std::string& atlasFile, void* userData,
                           Callback done);
    int getTaskCount() const { return taskCount_; }

    // Scanners the workers run (also usable on their own).
    static void parseJson(PreloadJsonResourceInfo& record);
    static void parseSpineJson(PreloadJsonResourceInfo& record);
    static bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& record);
    static void parseJsonPreloadRoot1x(PreloadJsonResourceInfo& record, const eng::JsonValue& json);
    static void parseJsonPreloadRoot2x(PreloadJsonResourceInfo& record, const eng::JsonValue& json);

    // Stops and joins the workers and drops every request; a later request starts them again. For tests.
    void shutdownForTesting();
    // The number of workers the next start uses (two unless changed); for measuring the preloader.
    void setWorkerCount(int workers) { workerCount_ = workers > 0 ? workers : 1; }

private:
    TQLayerJsonPreload();
    void startWorkers();
    // Lets each worker finish the request in its hands, then joins it.
    void stopWorkers();
    void asyncPreload(std::unique_ptr<PreloadInfo> request);
    void startRequest(const std::string& file, void* userData, Callback done,
                      std::shared_ptr<std::set<std::string>> requested);
    void workerLoop();
    static void decodeImages(const PreloadJsonResourceInfo& record);
    void onCheckPreloadTimer(float dt);
    void onAsyncLoadImageCallback(eng::Texture2D* texture);
    void onAsyncLoadImageFailCallback();
    void onAsyncLoadImageAllCompleted(float dt);
    void doCallback(std::unique_ptr<PreloadJsonResourceInfo> record);
    void imageFinished();

    std::mutex requestMutex_;
    std::condition_variable requestReady_;
    std::deque<std::unique_ptr<PreloadInfo>> requests_;
    bool stopping_ = false;
    std::mutex resultMutex_;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> results_;
    std::vector<std::thread> workers_;
    int workerCount_ = 2;

    // main thread only
    int taskCount_ = 0;
    bool batchInProgress_ = false;
    std::unique_ptr<PreloadJsonResourceInfo> batch_;
    size_t batchFinished_ = 0;
    uint64_t generation_ = 0;  // callbacks of a batch dropped by shutdownForTesting are ignored
};

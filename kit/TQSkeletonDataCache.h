// The process-wide cache of parsed skeleton data, keyed by skeleton file name.
//
// Every entry holds one reference to its TQSkeletonData; nodes made from it hold their own, so an entry whose
// count is 1 is used by nobody and removeUnusedSkeletonData drops it (scenes call that when they are left).
//
// Threads. Preloader workers fill the cache while the engine's thread plays, so the map is guarded by one
// mutex, held for look-up, insertion, removal and the sweep, never while a file is parsed. Two threads
// reading the same new file therefore both parse it; the first to insert wins, and the other disposes its own
// copy and answers the winner's. A pointer answered here stays valid on the engine's thread until that thread
// removes the entry (nodes retain it at once); other threads must not keep it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

class TQSkeletonData;

class TQSkeletonDataCache {
public:
    using AsyncCallback =
        std::function<void(const std::string& skeletonFile, const std::string& atlasFile, void* userData)>;

    static TQSkeletonDataCache* getInstance();

    // The cached entry, else the files read (atlas pages through the kit's texture hooks) and cached; null,
    // with the reason logged, when they cannot be read.
    TQSkeletonData* addSkeletonData(const std::string& skeletonFile, const std::string& atlasFile);
    TQSkeletonData* getSkeletonData(const std::string& skeletonFile) const;
    void removeSkeletonData(const std::string& skeletonFile);
    void removeUnusedSkeletonData();
    void removeAllSkeletonData();
    size_t getSkeletonDataCount() const;

    // Hands the files to the layout preloader, which loads the atlas pages and then reads the data on a
    // worker; `done` runs on the engine's thread once the data is in the cache (or could not be read, which
    // is logged). Engine thread only.
    void addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile, void* userData,
                              AsyncCallback done);

private:
    TQSkeletonDataCache() = default;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, TQSkeletonData*> entries_;
};

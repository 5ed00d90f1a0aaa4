// Reading skeleton files into the shared cache, and dropping what nobody uses.
#include "kit/TQSkeletonDataCache.h"

#include <memory>
#include <vector>

#include "kit/TQLayerJsonPreload.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonData.h"
#include "kit/TQSkeletonTextures.h"
#include "platform/engine/base/ResetRegistry.h"

namespace {

// Releases outside the lock: disposing data frees its atlas and page textures, which need not block readers.
void releaseAll(const std::vector<TQSkeletonData*>& dropped) {
    // Gives up only the cache's reference; data that a node still retains lives on until that node
    // lets go.
    for (TQSkeletonData* data : dropped)
        data->release();
}

// Constructed at namespace scope, so the hook exists without anyone calling into this file.
const eng::ResetHook kResetSkeletons("skeleton cache", eng::ResetStage::Game,
                                     [] { TQSkeletonDataCache::getInstance()->removeAllSkeletonData(); });

}  // namespace

TQSkeletonDataCache* TQSkeletonDataCache::getInstance() {
    // Never destroyed: a worker may still be filling it while the process ends.
    static TQSkeletonDataCache* cache = new TQSkeletonDataCache();
    return cache;
}

TQSkeletonData* TQSkeletonDataCache::addSkeletonData(const std::string& skeletonFile,
                                                     const std::string& atlasFile) {
    // Only the skeleton file is the key: a hit returns the cached data even when a different atlas
    // file is passed.
    if (TQSkeletonData* cached = getSkeletonData(skeletonFile)) return cached;

    std::string error;
    std::unique_ptr<skel::Atlas> atlas = skel::Atlas::loadFile(
        atlasFile, tq::skeletonTextureHooks(tq::isPremultipliedAtlas(atlasFile)), &error);
    if (!atlas) {
        TQ_LOG("create spine atlas failed: %s, %s", skeletonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    // The loader is built on the atlas object itself. Moving the unique_ptr into the holder later
    // does not move that object, so the loader stays bound to it.
    auto loader = std::make_unique<skel::AtlasAttachmentLoader>(*atlas);
    std::unique_ptr<skel::SkeletonData> data =
        TQSkeletonData::readSkeletonData(skeletonFile, atlasFile, *loader);
    // The reader has already logged the reason. Locals are destroyed in reverse, so the loader
    // goes before its atlas.
    if (!data) return nullptr;
    // The reference the object starts with becomes the cache's own once inserted, so no retain
    // follows.
    auto* created = new TQSkeletonData(std::move(data), std::move(loader), std::move(atlas));

    TQSkeletonData* winner = created;
    {
        std::lock_guard lock(mutex_);
        // emplace leaves an existing entry alone, so if another thread inserted this file during
        // parsing, its data is returned and the copy made here is released after the lock is
        // dropped.
        auto [it, inserted] = entries_.emplace(skeletonFile, created);
        if (!inserted) winner = it->second;
    }
    if (winner != created) created->release();
    return winner;
}

TQSkeletonData* TQSkeletonDataCache::getSkeletonData(const std::string& skeletonFile) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(skeletonFile);
    // The pointer is returned without a retain; a caller that keeps it must take its own
    // reference.
    return it == entries_.end() ? nullptr : it->second;
}

void TQSkeletonDataCache::removeSkeletonData(const std::string& skeletonFile) {
    std::vector<TQSkeletonData*> dropped;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(skeletonFile);
        if (it == entries_.end()) return;
        // Collected here and released after the lock's scope ends. Nodes on the old data keep it,
        // while the next addSkeletonData for this file parses it afresh.
        dropped.push_back(it->second);
        entries_.erase(it);
    }
    releaseAll(dropped);
}

void TQSkeletonDataCache::removeUnusedSkeletonData() {
    std::vector<TQSkeletonData*> dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Data shown by two nodes counts 3 and stays; a count of 1 is the cache's reference
            // alone.
            if (it->second->getReferenceCount() == 1) {
                dropped.push_back(it->second);
                // erase returns the next iterator, so only the branch that keeps an entry advances
                // by itself.
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    releaseAll(dropped);
}

void TQSkeletonDataCache::removeAllSkeletonData() {
    std::vector<TQSkeletonData*> dropped;
    {
        std::lock_guard lock(mutex_);
        // Takes every entry whatever its count, unlike the sweep above.
        for (auto& [file, data] : entries_)
            dropped.push_back(data);
        entries_.clear();
    }
    releaseAll(dropped);
}

size_t TQSkeletonDataCache::getSkeletonDataCount() const {
    std::lock_guard lock(mutex_);
    // Entries no node uses are counted too, until a removal drops them.
    return entries_.size();
}

void TQSkeletonDataCache::addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile,
                                               void* userData, AsyncCallback done) {
    // The lambda holds its own copies of both names, because the caller's strings may be gone when
    // it runs. The callback is not told whether loading succeeded; getSkeletonData with the same
    // name answers that.
    TQLayerJsonPreload::getInstance()->asyncPreloadSpine(
        skeletonFile, atlasFile, userData,
        [skeletonFile, atlasFile, done = std::move(done)](const std::string&, void* data) {
            if (done) done(skeletonFile, atlasFile, data);
        });
}

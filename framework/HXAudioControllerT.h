// The audio controller: turns sound keys into clips of the kit's effect player by the rules of a sound table.
//
// `Table` gives the rows by key (`Tem`, `Lis`); a `Row` has the members `name`, `files` (paths
// joined by ":"), `playMode`, `maxTime`, `delay`, `loop`, `blockers` (keys joined by ",") and `volume`. The
// table lives above this folder, so it comes in as a parameter.
//
// Each key has one record, made when it is first preloaded; a new start of a key replaces the id of its last
// start. Start delays and time limits run on the controller's own 0.1 s tick, scheduled on the engine's
// scheduler at the first play with the controller as target, so their resolution is one tick; the tick gets
// the time that passed since the last one. The tick is scheduled again by a later play if something dropped
// every schedule of the engine (tests reset the director between cases). A key is refused while a key it
// lists as a blocker is time-limited or its last clip still sounds or is paused. Files shared by several keys
// are preloaded once. Main thread only.
#pragma once

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/ConParam.h"
#include "framework/HXSplit.h"
#include "kit/TQHandles.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

template <class Row, class Table>
class HXAudioControllerT : public eng::Ref {
public:
    static constexpr float kTickInterval = 0.1f;
    static constexpr const char* kTickKey = "HXAudioControllerT::tick";

    HXAudioControllerT() = default;
    // The director is never destroyed, so its scheduler is still there whenever a controller goes.
    ~HXAudioControllerT() override { scheduler().unschedule(kTickKey, this); }

    // The effect player's id, or -1 for an unknown or refused key. A delayed key answers the id of its last
    // start (or -1) and starts on a later tick.
    int play(const std::string& key) {
        const Row* row = Table::Tem(key);
        if (!row) {
            reportUnknown(key);
            return -1;
        }
        return play(key, row->maxTime, row->delay, row->loop, row, row->volume);
    }

    int play(const TQSoundKey& key) { return play(key.key()); }

    // As above with the rules given; `row` may be null, then the key's row is used.
    int play(const std::string& key, float maxTime, float delay, bool loop, const Row* row, float volume) {
        startTick();
        if (!row) row = Table::Tem(key);
        if (!row) {
            reportUnknown(key);
            return -1;
        }
        if (isBlocked(*row)) return -1;
        preloadRow(key, *row);
        std::string path = getSoundFilePath(key, row);
        ConParam& record = getFreeConParam(key);
        record.state = delay > 0 ? ConParam::Waiting : maxTime > 0 ? ConParam::Limited : ConParam::Idle;
        record.effectName = TQUtils::getEffectKeyByFileName(path);
        record.timeLeft = maxTime;
        record.delayLeft = delay;
        record.loop = loop;
        record.volume = volume;
        if (record.state != ConParam::Waiting)
            start(record, record.state == ConParam::Limited ? ConParam::Limited : ConParam::Finished);
        return record.soundId;
    }

    // Hands one of the key's files to the kit's music player, which keeps music that is already playing.
    void playBackgroundMusic(const std::string& key) {
        const Row* row = Table::Tem(key);
        if (!row) {
            reportUnknown(key);
            return;
        }
        TQUtils::playBackgroundMusic(getSoundFilePath(key, row).c_str(), row->volume);
    }

    void playBackgroundMusic(const TQSoundKey& key) { playBackgroundMusic(key.key()); }

    // Every key of a group ("P001" or "P001:").
    void preload(const std::string& group) {
        for (const Row* row : Table::Lis(group))
            preloadRow(row->name, *row);
    }

    // Does nothing for a key that already has a record or has no row.
    void preloadOne(const std::string& key) {
        if (const Row* row = Table::Tem(key)) preloadRow(key, *row);
    }

    // Preloads the groups and remembers them as the ones `resetCaches` loads again.
    void preloadCommon(const std::vector<std::string>& groups) {
        commonGroups_ = groups;
        for (const std::string& group : groups)
            preload(group);
    }

    // True while the key's clip is time-limited or its last start still sounds.
    bool isPlaying(const std::string& key) const {
        const ConParam* record = findConParam(key);
        if (!record) return false;
        return record->state == ConParam::Limited || TQUtils::isEffectPlaying(record->soundId);
    }

    bool isPlaying(const TQSoundKey& key) const { return isPlaying(key.key()); }

    void stop(const TQSoundKey& key) { stop(key.key()); }
    void stop(const std::string& key) {
        auto it = records_.find(key);
        if (it == records_.end()) return;
        it->second.state = ConParam::Finished;
        TQUtils::stopEffect(it->second.soundId);
    }

    // Chooses the next file of the key by its row's mode; empty when there is no row. "Order" walks the files
    // from the first; "NoRepetitionRandom" never gives the file it gave last; any other mode draws freely.
    std::string getSoundFilePath(const std::string& key, const Row* row = nullptr) {
        if (!row) row = Table::Tem(key);
        if (!row) return "";
        std::vector<std::string> files;
        hx::split(row->files, ":", files);
        size_t n = files.size();
        size_t index = size_t(lrand48()) % n;
        auto last = lastIndex_.find(key);
        if (row->playMode == "Order") {
            index = last == lastIndex_.end() || last->second + 1 >= n ? 0 : last->second + 1;
            lastIndex_[key] = index;
        } else if (row->playMode == "NoRepetitionRandom") {
            if (last != lastIndex_.end() && n >= 2) {
                std::vector<size_t> others;
                for (size_t i = 0; i < n; ++i) {
                    if (i != last->second) others.push_back(i);
                }
                index = others[size_t(lrand48()) % others.size()];
            }
            lastIndex_[key] = index;
        }
        return files[index];
    }

    // The key's record, made fresh (no clip, idle) when it has none.
    ConParam& getFreeConParam(const std::string& key) { return records_[key]; }
    const ConParam* findConParam(const std::string& key) const {
        auto it = records_.find(key);
        return it == records_.end() ? nullptr : &it->second;
    }

    // Starts the waiting clips whose delay ran out and cuts the limited ones whose time did, in key order.
    void tick(float dt) {
        for (auto& [key, record] : records_) {
            if (record.state == ConParam::Waiting) {
                record.delayLeft -= dt;
                if (record.delayLeft <= 0)
                    start(record, record.timeLeft <= 0 ? ConParam::Finished : ConParam::Limited);
            } else if (record.state == ConParam::Limited) {
                record.timeLeft -= dt;
                if (record.timeLeft < 0) {
                    TQUtils::stopEffect(record.soundId);
                    record.state = ConParam::Finished;
                }
            }
        }
    }

    // Every record finished: waiting clips never start and nothing counts as time-limited any more. Clips
    // that sound go on until stopped.
    void markAllFinished() {
        for (auto& [key, record] : records_)
            record.state = ConParam::Finished;
    }

    // Stops every effect, forgets every record, unloads every effect and its bookkeeping, then preloads the
    // common groups again; for devices that cannot keep every effect loaded across scenes.
    void resetCaches() {
        TQUtils::stopAllEffect();
        records_.clear();
        TQUtils::clearAllEffect();
        preloaded_.clear();
        lastIndex_.clear();
        for (const std::string& group : commonGroups_)
            preload(group);
    }

    // Forgets everything, the common groups and the tick included, leaving the effect player alone.
    void resetForTests() {
        scheduler().unschedule(kTickKey, this);
        records_.clear();
        preloaded_.clear();
        lastIndex_.clear();
        commonGroups_.clear();
        reportedUnknown_.clear();
        // A fresh world seeds the generator on its first tick again, as a fresh process does; otherwise the
        // draws of a test would depend on the tests that ran before it.
        randomized_ = false;
    }

private:
    static eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }

    void startTick() {
        if (!randomized_) {
            TQUtils::randomize();
            randomized_ = true;
        }
        if (!scheduler().isScheduled(kTickKey, this))
            scheduler().schedule([this](float dt) { tick(dt); }, this, kTickInterval, false, kTickKey);
    }

    void preloadRow(const std::string& key, const Row& row) {
        if (records_.count(key)) return;
        getFreeConParam(key);
        std::vector<std::string> files;
        hx::split(row.files, ":", files);
        for (const std::string& file : files) {
            auto [it, fresh] = preloaded_.try_emplace(file, 0);
            if (fresh) TQUtils::addEffect(file);
            ++it->second;
        }
    }

    bool isBlocked(const Row& row) const {
        if (row.blockers.empty()) return false;
        std::vector<std::string> keys;
        hx::split(row.blockers, ",", keys);
        for (const std::string& key : keys) {
            const ConParam* record = findConParam(key);
            if (record &&
                (record->state == ConParam::Limited || TQUtils::isEffectPlayingOrPaused(record->soundId)))
                return true;
        }
        return false;
    }

    static void start(ConParam& record, int nextState) {
        record.soundId = TQUtils::playEffect(record.effectName, record.loop, record.volume);
        record.state = nextState;
    }

    // Scenes ask for a few keys the table does not have; they stay silent, said once each.
    void reportUnknown(const std::string& key) {
        if (reportedUnknown_.insert(key).second) TQ_LOG("no sound row for %s", key.c_str());
    }

    std::map<std::string, ConParam> records_;
    std::map<std::string, int> preloaded_;  // file -> number of keys using it
    std::map<std::string, size_t> lastIndex_;
    std::vector<std::string> commonGroups_;
    std::set<std::string> reportedUnknown_;
    bool randomized_ = false;
};

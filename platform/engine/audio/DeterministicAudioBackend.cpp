// Clock-driven clips and the call log; see DeterministicAudioBackend.h.
#include "platform/engine/audio/DeterministicAudioBackend.h"

#include <cmath>

#include "platform/engine/audio/ClipDuration.h"

namespace eng {
namespace {

// Frame steps such as 1/60 s do not sum exactly to whole seconds; a clip that is this close to its end has
// ended.
constexpr double kEndSlack = 1e-6;

}  // namespace

void DeterministicAudioBackend::setClipLength(const std::string& name, double seconds) {
    // A zero, negative or non-finite length is stored as 0 rather than refused, so the override
    // still exists: play succeeds, and a clip that does not loop ends in the next update that
    // moves time.
    overrides_[name] = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

std::optional<double> DeterministicAudioBackend::lengthOverride(const std::string& path) const {
    // The longest matching name wins, so "sound/a.mp3" beats "a.mp3" for "/res/sound/a.mp3".
    std::optional<double> found;
    size_t foundSize = 0;
    for (const auto& [name, seconds] : overrides_) {
        // The size test comes first so that the index of the preceding character cannot wrap below
        // zero. The '/' test keeps matches on whole path parts: "a.mp3" matches "/res/a.mp3" but
        // not "/res/extra.mp3".
        bool matches = path == name || (path.size() > name.size() && path.ends_with(name) &&
                                        path[path.size() - name.size() - 1] == '/');
        if (matches && (!found || name.size() > foundSize)) {
            found = seconds;
            foundSize = name.size();
        }
    }
    return found;
}

void DeterministicAudioBackend::record(AudioCallKind kind, int id, const std::string& path, float volume,
                                       bool loop) {
    // Making room before the push holds the log at kCallHistory entries, and dropped_ plus the
    // log's size stays the number of calls recorded since the last clearCalls.
    if (calls_.size() == kCallHistory) {
        calls_.pop_front();
        ++dropped_;
    }
    calls_.push_back({kind, id, path, volume, loop});
}

std::vector<AudioCall> DeterministicAudioBackend::callsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : calls_) {
        if (call.kind == kind) out.push_back(call);
    }
    return out;
}

std::optional<float> DeterministicAudioBackend::clipVolume(int id) const {
    auto it = clips_.find(id);
    if (it == clips_.end()) return std::nullopt;
    return it->second.volume;
}

std::optional<double> DeterministicAudioBackend::clipPosition(int id) const {
    auto it = clips_.find(id);
    if (it == clips_.end()) return std::nullopt;
    return it->second.position;
}

bool DeterministicAudioBackend::load(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Logged before the outcome is known, so a failed load appears in the log too.
    record(AudioCallKind::Load, -1, path);
    std::optional<double> seconds = lengthOverride(path);
    if (!seconds) seconds = clipDurationSeconds(bytes);
    if (!seconds) return false;
    loaded_[path] = *seconds;
    return true;
}

bool DeterministicAudioBackend::isLoaded(const std::string& path) const {
    return loaded_.contains(path);
}

void DeterministicAudioBackend::unload(const std::string& path) {
    record(AudioCallKind::Unload, -1, path);
    loaded_.erase(path);
}

void DeterministicAudioBackend::unloadAll() {
    record(AudioCallKind::UnloadAll, -1);
    loaded_.clear();
}

double DeterministicAudioBackend::duration(const std::string& path) const {
    // The override is asked before loaded_, so a path with one can play without being loaded, and
    // an override set after the load still wins. -1 means unknown, while 0 is a valid length.
    if (auto seconds = lengthOverride(path)) return *seconds;
    auto it = loaded_.find(path);
    return it == loaded_.end() ? -1.0 : it->second;
}

bool DeterministicAudioBackend::play(int id, const std::string& path, bool loop, float volume) {
    record(AudioCallKind::Play, id, path, volume, loop);
    double length = duration(path);
    if (length < 0) return false;
    // The length is copied into the clip, so a later unload or setClipLength does not change one
    // already playing. An id still in use starts over from position 0.
    clips_[id] = Clip{length, 0.0, volume, loop, false};
    return true;
}

void DeterministicAudioBackend::stop(int id) {
    record(AudioCallKind::Stop, id);
    clips_.erase(id);
}

void DeterministicAudioBackend::pause(int id) {
    record(AudioCallKind::Pause, id);
    if (auto it = clips_.find(id); it != clips_.end()) it->second.paused = true;
}

void DeterministicAudioBackend::resume(int id) {
    record(AudioCallKind::Resume, id);
    if (auto it = clips_.find(id); it != clips_.end()) it->second.paused = false;
}

void DeterministicAudioBackend::setVolume(int id, float volume) {
    record(AudioCallKind::SetVolume, id, {}, volume);
    if (auto it = clips_.find(id); it != clips_.end()) it->second.volume = volume;
}

void DeterministicAudioBackend::update(double dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Ids are collected first because erasing inside the loop would invalidate its iterator.
    std::vector<int> ended;
    for (auto& [id, clip] : clips_) {
        if (clip.paused) continue;
        clip.position += dt;
        if (clip.position < clip.length - kEndSlack) continue;
        if (!clip.loop) {
            ended.push_back(id);
        } else if (clip.length > 0) {
            // The remainder keeps the overshoot: length 1.0 at position 1.25 wraps to 0.25. A
            // position just short of the end, let through by kEndSlack, comes back unchanged, so
            // the next line sets it to 0.
            clip.position = std::fmod(clip.position, clip.length);
            if (clip.length - clip.position <= kEndSlack) clip.position = 0;
        }
    }
    for (int id : ended) {
        // Erased before the report, so the id no longer names a live clip by the time
        // reportFinished runs.
        clips_.erase(id);
        reportFinished(id);
    }
}

}  // namespace eng

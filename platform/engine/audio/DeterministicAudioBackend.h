// A silent backend whose clips last exactly as long as their files and move only with engine time.
//
// Tests and headless runs use it so that "is this voice still sounding" has a repeatable answer. A clip's
// length comes from its file (WAV header, MP3 frames) unless a test sets one for the name; it advances by the
// dt of each engine update, a paused clip stands still, a looping clip wraps, and a clip that reaches its end
// is reported finished in that same update. The calls the engine makes are kept in a call log, with the
// volume actually applied (after the global effect volume), so tests can assert what was played, stopped and
// how loud. The log holds the most recent kCallHistory calls only, so a headless run of millions of frames
// keeps bounded memory; droppedCalls() says how many older ones went.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"

namespace eng {

enum class AudioCallKind { Load, Unload, UnloadAll, Play, Stop, Pause, Resume, SetVolume };

struct AudioCall {
    AudioCallKind kind;
    int id = -1;        // -1 for calls about files
    std::string path;   // the resolved file, where the call names one
    float volume = 0;   // Play and SetVolume
    bool loop = false;  // Play
};

class DeterministicAudioBackend : public AudioBackend {
public:
    // Fixes the length of a file, whether or not it decodes. `name` matches a resolved path equal to it or
    // ending in "/" + name, so tests can say "sound/a.mp3" whatever the search paths. Applies to later loads
    // and plays.
    void setClipLength(const std::string& name, double seconds);

    static constexpr size_t kCallHistory = 4096;
    // Oldest first.
    const std::deque<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> callsOf(AudioCallKind kind) const;
    size_t droppedCalls() const { return dropped_; }
    void clearCalls() {
        calls_.clear();
        dropped_ = 0;
    }

    // The volume a live clip is sounding at, and how far into the file it is; nullopt for no live clip.
    std::optional<float> clipVolume(int id) const;
    std::optional<double> clipPosition(int id) const;

    bool load(const std::string& path, const std::vector<uint8_t>& bytes) override;
    bool isLoaded(const std::string& path) const override;
    void unload(const std::string& path) override;
    void unloadAll() override;
    double duration(const std::string& path) const override;
    bool play(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void update(double dt) override;

private:
    struct Clip {
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    std::optional<double> lengthOverride(const std::string& path) const;
    void record(AudioCallKind kind, int id, const std::string& path = {}, float volume = 0,
                bool loop = false);

    std::unordered_map<std::string, double> overrides_;
    std::unordered_map<std::string, double> loaded_;  // path -> decoded length
    std::map<int, Clip> clips_;                       // by id, so clips finish in start order
    std::deque<AudioCall> calls_;
    size_t dropped_ = 0;
};

}  // namespace eng

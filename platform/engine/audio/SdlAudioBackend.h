// Real sound through SDL2_mixer: every clip, music included, is a fully decoded chunk on its own mixer
// channel.
//
// Opening tries the system's audio device first and falls back to SDL's dummy driver, which consumes sound at
// the real rate without a device, so a machine without sound still plays through the same code with the same
// timing. The mixer says a channel is done on its audio thread; the channel's id is handed to the engine's
// sink there and nothing else happens on that thread. A channel is taken for a new clip only after its
// previous clip's "done" has been handed over, so an ending is never reported under the wrong id. Only one
// instance may be open at a time, because the mixer's "channel done" hook is process-wide.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    // Null (and a log line) when neither the device nor the dummy driver opens, or another instance is open.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driverName() const { return driver_; }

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

    static constexpr int kChannels = 64;

private:
    SdlAudioBackend() = default;
    static void onChannelDone(int channel);
    // The mixer channel still playing `id`, or -1 once it has ended.
    int channelOf(int id) const;

    std::string driver_;
    int bytesPerSecond_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<int, int> channels_;  // id -> channel, pruned as clips end
};

}  // namespace eng

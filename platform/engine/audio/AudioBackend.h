// What the audio engine needs from something that makes sound: load clips, start them under the engine's ids,
// and say when one has ended by itself.
//
// The engine owns ids, volumes and states; a backend only executes. Every member is called on the main
// thread. A backend reports a clip that ended by itself through `reportFinished`, from whatever thread it
// learns of it (the mixer's audio thread, say); the engine's sink only queues the id, and the engine acts on
// it in its next update on the main thread. Stopping a clip is not an ending and need not be reported.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class AudioBackend {
public:
    using FinishSink = std::function<void(int id)>;

    virtual ~AudioBackend() = default;

    // Decodes a file's bytes and keeps them under `path`; false when they are not a clip this backend can
    // play.
    virtual bool load(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
    virtual bool isLoaded(const std::string& path) const = 0;
    // The engine stops every clip of a file before unloading it.
    virtual void unload(const std::string& path) = 0;
    virtual void unloadAll() = 0;
    // Seconds of a loaded file, -1 when not loaded.
    virtual double duration(const std::string& path) const = 0;

    // Starts a loaded file under `id` at the given (already scaled) volume; false when it cannot start.
    virtual bool play(int id, const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    // Once per frame, with the frame's time step.
    virtual void update(double dt) = 0;

    // Set by the engine before the first play.
    void setFinishSink(FinishSink sink) { sink_ = std::move(sink); }

protected:
    void reportFinished(int id) const {
        if (sink_) sink_(id);
    }

private:
    FinishSink sink_;
};

}  // namespace eng

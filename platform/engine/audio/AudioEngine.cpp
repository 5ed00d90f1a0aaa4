// Ids, states, volume rules, music and the main-thread queue of the audio engine; see AudioEngine.h.
#include "platform/engine/audio/AudioEngine.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

// Keeps a record for each live sound and passes changes on to a replaceable backend. Starting a
// sound resolves and loads its file, asks the backend to play it under a new id, and records it
// only if that succeeds. Stopping or a natural end erases the record, and an id without a record
// reads as None and ignores control calls. Endings are queued from whichever thread reports them
// and handled in update, where finish callbacks run. Music is an ordinary sound whose id is
// remembered separately.
struct Sound {
    std::string file;  // as the caller named it
    std::string path;  // resolved
    float volume = 1;  // unscaled
    bool exempt = false;
    AudioState state = AudioState::Playing;
    AudioEngine::FinishCallback onFinish;
};

// The mutex guards only the queue; the other fields are unguarded and belong to the main thread.
struct Engine {
    std::unique_ptr<AudioBackend> backend;
    std::map<int, Sound> sounds;  // by id: bulk operations touch sounds in start order
    int nextId = 0;
    float globalVolume = 1;
    int musicId = AudioEngine::kInvalidId;
    std::string musicFile;
    // Kept apart from the sound, so it can be read and set while no music plays.
    float musicVolume = 1;

    // Work for the main thread, posted from any thread (the mixer's audio thread among them).
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;

    void post(std::function<void()> task) {
        std::lock_guard lock(queueMutex);
        queue.push_back(std::move(task));
    }
};

// Never destroyed: sounds may still be stopped by other objects' static destructors at exit.
Engine& engine() {
    static auto* e = new Engine;
    return *e;
}

float clamp01(float v) {
    if (!(v > 0)) return 0;  // also NaN
    return v > 1 ? 1 : v;
}

// The pointer survives adding or removing other sounds, since map nodes do not move, but forget on
// this id ends it.
Sound* find(int id) {
    auto& sounds = engine().sounds;
    auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : &it->second;
}

float applied(const Sound& s) {
    // A sound at 0.5 under a global volume of 0.4 plays at 0.2; an exempt one stays at 0.5.
    return s.exempt ? s.volume : s.volume * engine().globalVolume;
}

void forget(int id) {
    Engine& e = engine();
    e.sounds.erase(id);
    // Stop and natural end both pass through here, so the music id never points at a sound that is
    // gone.
    if (id == e.musicId) {
        e.musicId = AudioEngine::kInvalidId;
        e.musicFile.clear();
    }
}

// A sound that reached its end by itself, on the main thread.
void finished(int id) {
    Sound* s = find(id);
    if (!s) return;  // stopped since the backend reported it
    // Callback and name are moved out first because forget destroys the record. It is erased
    // before the call so that the callback reads None for this id and may start or stop sounds.
    AudioEngine::FinishCallback callback = std::move(s->onFinish);
    std::string file = std::move(s->file);
    forget(id);
    if (callback) callback(id, file);
}

std::string resolve(const std::string& file, const char* caller) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty())
        logFormat(LogLevel::Warn, kEngineTag, "%s: sound file not found: %s", caller, file.c_str());
    return path;
}

bool ensureLoaded(const std::string& path, const char* caller) {
    AudioBackend& backend = AudioEngine::backend();
    if (backend.isLoaded(path)) return true;
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) return false;  // FileUtils has said why
    if (backend.load(path, *bytes)) return true;
    logFormat(LogLevel::Warn, kEngineTag, "%s: not a playable sound file: %s", caller, path.c_str());
    return false;
}

}  // namespace

namespace {
// Every sound stopped and forgotten, volumes back to full; the next use opens a fresh deterministic backend.
const ResetHook kResetAudio("audio engine", ResetStage::Engine, [] { AudioEngine::end(); });
}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    Engine& e = engine();
    if (e.backend) {
        for (const auto& entry : e.sounds)
            e.backend->stop(entry.first);
        e.backend.reset();  // closed before the queue is emptied, so nothing is posted after
    }
    // Dropped sounds get no finish callback. nextId is left alone, so ids from before the change
    // cannot match a new sound.
    e.sounds.clear();
    e.globalVolume = 1;
    e.musicId = kInvalidId;
    e.musicFile.clear();
    e.musicVolume = 1;
    {
        std::lock_guard lock(e.queueMutex);
        e.queue.clear();
    }
    e.backend = std::move(backend);
    if (e.backend) {
        // May run on the audio thread, so it touches nothing but the locked queue and carries just
        // the id; the record is looked up later.
        e.backend->setFinishSink([](int id) { engine().post([id] { finished(id); }); });
    }
}

AudioBackend& AudioEngine::backend() {
    Engine& e = engine();
    // Even after end, the next call that needs a backend opens a new one. References returned
    // earlier do not outlive setBackend.
    if (!e.backend) setBackend(std::make_unique<DeterministicAudioBackend>());
    return *e.backend;
}

void AudioEngine::update(double dt) {
    // Runs before the queue is taken, so an ending reported during this call is handled in the
    // same frame.
    backend().update(dt);
    Engine& e = engine();
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(e.queueMutex);
        // Taken out under the lock but run without it: a task that calls preload with a callback
        // posts again, which would otherwise lock the same mutex twice and grow the vector being
        // walked.
        tasks.swap(e.queue);
    }
    for (auto& task : tasks)
        task();  // what these post runs in the next update
}

bool AudioEngine::preload(const std::string& file) {
    std::string path = resolve(file, "preload");
    return !path.empty() && ensureLoaded(path, "preload");
}

void AudioEngine::preload(const std::string& file, PreloadCallback callback) {
    bool ok = preload(file);
    // The result is fixed now and only its delivery waits; a failed load is delivered too.
    if (callback) engine().post([callback = std::move(callback), ok] { callback(ok); });
}

void AudioEngine::uncache(const std::string& file) {
    // Skips resolve and its warning, as dropping a file that cannot be found is no error.
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return;
    std::vector<int> ids;
    for (const auto& [id, sound] : engine().sounds) {
        // Compared by resolved path, so sounds started under another name for the same file are
        // stopped too. The ids are collected first because stop erases from the map.
        if (sound.path == path) ids.push_back(id);
    }
    for (int id : ids)
        stop(id);
    backend().unload(path);
}

void AudioEngine::uncacheAll() {
    stopAll();
    backend().unloadAll();
}

double AudioEngine::getDuration(const std::string& file) {
    std::string path = resolve(file, "getDuration");
    // The file stays loaded afterwards, so a later play does not read it again.
    if (path.empty() || !ensureLoaded(path, "getDuration")) return -1.0;
    return backend().duration(path);
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume, bool exemptFromGlobalVolume) {
    std::string path = resolve(file, "play2d");
    if (path.empty() || !ensureLoaded(path, "play2d")) return kInvalidId;
    Engine& e = engine();
    Sound sound{file, path, clamp01(volume), exemptFromGlobalVolume, AudioState::Playing, nullptr};
    // Used up even when the backend refuses to start, so ids can have gaps.
    int id = e.nextId++;
    if (!backend().play(id, path, loop, applied(sound))) {
        logFormat(LogLevel::Warn, kEngineTag, "play2d: could not start %s", file.c_str());
        return kInvalidId;
    }
    // Recorded after the start; even a clip that ends at once is found, as its ending waits in the
    // queue until an update.
    e.sounds.emplace(id, std::move(sound));
    return id;
}

void AudioEngine::stop(int id) {
    // Also catches kInvalidId, since real ids start at 0; stopMusic relies on this when there is
    // no music.
    if (!find(id)) return;
    backend().stop(id);
    forget(id);
}

void AudioEngine::stopAll() {
    // No sound has this id, so nothing is kept.
    stopAllExcept(kInvalidId);
}

void AudioEngine::stopAllExcept(int keep) {
    std::vector<int> ids;
    for (const auto& entry : engine().sounds) {
        if (entry.first != keep) ids.push_back(entry.first);
    }
    for (int id : ids)
        stop(id);
}

void AudioEngine::pause(int id) {
    Sound* s = find(id);
    if (!s || s->state == AudioState::Paused) return;
    backend().pause(id);
    s->state = AudioState::Paused;
}

void AudioEngine::resume(int id) {
    Sound* s = find(id);
    if (!s || s->state != AudioState::Paused) return;
    backend().resume(id);
    s->state = AudioState::Playing;
}

void AudioEngine::pauseAll() {
    // Pausing changes a record but never removes one, so the map can be walked directly, unlike in
    // stopAllExcept.
    for (const auto& entry : engine().sounds)
        pause(entry.first);
}

void AudioEngine::resumeAll() {
    for (const auto& entry : engine().sounds)
        resume(entry.first);
}

void AudioEngine::setVolume(int id, float volume) {
    if (Sound* s = find(id)) setVolume(id, volume, s->exempt);
}

void AudioEngine::setVolume(int id, float volume, bool exemptFromGlobalVolume) {
    Sound* s = find(id);
    if (!s) return;
    s->volume = clamp01(volume);
    s->exempt = exemptFromGlobalVolume;
    backend().setVolume(id, applied(*s));
}

float AudioEngine::getVolume(int id) {
    Sound* s = find(id);
    return s ? s->volume : 0.0f;
}

void AudioEngine::setVolumeAllExcept(float volume, int exceptId) {
    Engine& e = engine();
    e.globalVolume = clamp01(volume);
    for (const auto& [id, sound] : e.sounds) {
        // Ignores the exempt flag but leaves it and the remembered volume unchanged, so a later
        // setVolume puts an exempt sound back at its unscaled level. The excepted sound keeps its
        // present level for now.
        if (id != exceptId) backend().setVolume(id, sound.volume * e.globalVolume);
    }
}

void AudioEngine::setGlobalVolumeValue(float volume) {
    // Sounds already playing keep their level until their volume is next set.
    engine().globalVolume = clamp01(volume);
}

float AudioEngine::getGlobalVolume() {
    return engine().globalVolume;
}

AudioState AudioEngine::getState(int id) {
    Sound* s = find(id);
    return s ? s->state : AudioState::None;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* s = find(id)) s->onFinish = std::move(callback);
}

int AudioEngine::playMusic(const std::string& file, float volume, bool loop) {
    // Comes before loading, so if the new file fails the old music is gone as well.
    stopMusic();
    Engine& e = engine();
    e.musicVolume = clamp01(volume);
    int id = play2d(file, loop, volume, true);
    if (id != kInvalidId) {
        e.musicId = id;
        // The caller's spelling, which isMusicStillPlaying compares as plain text.
        e.musicFile = file;
    }
    return id;
}

void AudioEngine::stopMusic() {
    stop(engine().musicId);
}

void AudioEngine::pauseMusic() {
    pause(engine().musicId);
}

void AudioEngine::resumeMusic() {
    resume(engine().musicId);
}

void AudioEngine::setMusicVolume(float volume) {
    Engine& e = engine();
    e.musicVolume = clamp01(volume);
    // Without music the id is unknown and this does nothing; the stored value still answers
    // getMusicVolume until playMusic replaces it.
    setVolume(e.musicId, volume, true);
}

float AudioEngine::getMusicVolume() {
    return engine().musicVolume;
}

bool AudioEngine::isMusicPlaying() {
    AudioState state = getState(engine().musicId);
    // Paused music counts as not playing here, while isMusicStillPlaying accepts it.
    return state == AudioState::Playing || state == AudioState::Initialising;
}

bool AudioEngine::isMusicStillPlaying(const std::string& file) {
    const Engine& e = engine();
    return e.musicId != kInvalidId && e.musicFile == file;
}

int AudioEngine::musicId() {
    return engine().musicId;
}

}  // namespace eng

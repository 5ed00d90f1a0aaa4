// The one audio engine of the process: sounds are started by file name and controlled by integer ids.
//
// Ids count up from 0 and are never reused within a run, so a stale id cannot reach another sound; -1 means
// "no sound". The engine owns every id's state, its unscaled volume and whether it is exempt from the global
// effect volume; a backend (SDL2_mixer for real sound, the deterministic one for tests and headless runs)
// only executes. File names are resolved and read through FileUtils, so search paths and the data hook apply.
// Main thread only.
//
// Time: the director calls `AudioEngine::update(dt)` once per frame from its main loop. That is where the
// deterministic backend advances its clips, and where endings reported by any backend (the mixer reports them
// on its audio thread) become state -1 and run finish callbacks. Game code therefore never runs on the audio
// thread, and a sound's end is seen at a frame boundary.
//
// Rules callers rely on:
// - Volumes are clamped to [0, 1] (NaN counts as 0). A sound sounds at volume x global effect volume
//   unless it was started exempt; the unscaled volume is remembered per id. `setVolumeAllExcept(v, id)`
//   stores v as the global volume and sets every other live sound to its remembered volume x v, exempt
//   sounds included; `setGlobalVolumeValue(v)` only stores it. The global volume starts at 1.
// - Loading is synchronous: playing a file not yet loaded loads it first, so a sound that started reads
//   Playing at once. Initialising belongs to the state set callers test against; this engine never leaves
//   a sound in it.
// - A finish callback runs only when a non-looping sound reaches its end by itself, never for stop,
//   stop-all or uncache. The sound already reads None inside its callback, and the callback may start or
//   stop sounds.
// - `pauseAll` pauses every playing sound; `resumeAll` resumes every paused one, those paused singly too.
// - `uncache(file)` stops that file's sounds before dropping its data; `uncacheAll` stops every sound.
// - `preload(file, callback)` loads at once, but the callback comes in the next update, as it would from a
//   load on a worker.
// - A missing or undecodable file: play answers -1, preload false, duration -1, each with a warning (tag
//   "engine"); nothing else changes.
// - Music is a looping sound exempt from the global volume under its own id; `playMusic` replaces the
//   current music. The music id is an ordinary id, so stop-all stops it and `stopAllExcept(musicId())`
//   keeps it.
// - Until a backend is installed the engine installs a deterministic one on first use: silent but
//   consistent. Installing a backend starts afresh (no sounds, no music, global volume 1, queued callbacks
//   dropped); ids keep counting.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioBackend.h"

namespace eng {

enum class AudioState : int { None = -1, Initialising = 0, Playing = 1, Paused = 2 };

class AudioEngine {
public:
    static constexpr int kInvalidId = -1;
    using FinishCallback = std::function<void(int id, const std::string& file)>;
    using PreloadCallback = std::function<void(bool ok)>;

    // Takes over `backend` (null shuts the current one down); see "starts afresh" above.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Stops everything and closes the backend; the host calls it before the process exits.
    static void end() { setBackend(nullptr); }

    // Once per frame from the director's main loop.
    static void update(double dt);

    static bool preload(const std::string& file);
    static void preload(const std::string& file, PreloadCallback callback);
    static void uncache(const std::string& file);
    static void uncacheAll();
    // Seconds, loading the file if needed; -1 when it cannot be loaded.
    static double getDuration(const std::string& file);

    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f,
                      bool exemptFromGlobalVolume = false);
    static void stop(int id);
    static void stopAll();
    // -1 stops everything.
    static void stopAllExcept(int id);
    static void pause(int id);
    static void resume(int id);
    static void pauseAll();
    static void resumeAll();

    // Unknown ids are ignored. The two-argument form keeps the id's exemption; the three-argument form sets
    // it.
    static void setVolume(int id, float volume);
    static void setVolume(int id, float volume, bool exemptFromGlobalVolume);
    // The remembered unscaled volume; 0 for no live sound.
    static float getVolume(int id);
    static void setVolumeAllExcept(float volume, int exceptId);
    static void setGlobalVolumeValue(float volume);
    static float getGlobalVolume();

    static AudioState getState(int id);
    // Replaces the id's callback; ignored for no live sound.
    static void setFinishCallback(int id, FinishCallback callback);

    static int playMusic(const std::string& file, float volume = 1.0f, bool loop = true);
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void setMusicVolume(float volume);
    static float getMusicVolume();
    static bool isMusicPlaying();
    // True while the current music was started from `file` (the same name) and is playing or paused.
    static bool isMusicStillPlaying(const std::string& file);
    static int musicId();
};

}  // namespace eng

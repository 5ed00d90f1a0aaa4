// The sound layer: background music with a saved mute switch, the effect registry by key, and the global
// effect volume used for muting and for platform interruptions.
#include <algorithm>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "kit/TQUtilsState.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/UserDefaults.h"

using eng::AudioEngine;
using eng::AudioState;
using tq::detail::state;

namespace {

// Plays one background track and any number of registered effects through the audio engine, with a
// separate mute switch for each kind. Muting works by volume: music keeps running at 0 and its
// wanted volume is remembered, so unmuting only has to raise it. Effects are found by key in two
// parallel lists and played by index. The music id is kept in the shared state, which lets the
// calls that act on all effects leave the music alone.
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

bool readMute(int& cache, const char* key) {
    // A cache of -1 means not read yet. A missing setting, or any stored number other than 1,
    // counts as not muted.
    if (cache == -1) cache = eng::UserDefaults::getInstance().getIntegerForKey(key, 0) == 1 ? 1 : 0;
    return cache == 1;
}

// Stores the switch; false when it was already in that state.
bool writeMute(int& cache, const char* key, bool mute) {
    int value = mute ? 1 : 0;
    // An unread cache of -1 matches neither value, so a first write goes through even if the saved
    // setting is the same. The cache changes even when saving fails.
    if (cache == value) return false;
    cache = value;
    if (!eng::UserDefaults::getInstance().setIntegerForKey(key, value)) TQ_LOG("could not save %s", key);
    return true;
}

bool validId(int id) {
    return id != AudioEngine::kInvalidId;
}

bool isPlayingOrPaused(int id) {
    AudioState st = AudioEngine::getState(id);
    // A sound still initialising counts too; otherwise asking again for a track that is just
    // starting would restart it.
    return st == AudioState::Playing || st == AudioState::Paused || st == AudioState::Initialising;
}

}  // namespace

int TQUtils::playBackgroundMusic(const char* file, float volume) {
    tq::detail::UtilsState& s = state();
    std::string name = file ? file : "";
    // Asking for the track that already runs returns its id and ignores the new volume. If it has
    // ended, it is started afresh.
    if (name == s.musicFile && validId(s.musicId) && isPlayingOrPaused(s.musicId)) return s.musicId;
    s.musicFile = name;
    s.musicPlaying = true;
    s.musicVolume = volume;
    // The old track must stop before its id is overwritten, or it would loop on with no id left to
    // stop it.
    if (validId(s.musicId)) AudioEngine::stop(s.musicId);
    // A muted track is started silently, so that unmuting finds an id to raise.
    s.musicId = AudioEngine::play2d(name, true, getIsBGMusicMute() ? 0.0f : volume, true);
    return s.musicId;
}

void TQUtils::stopBackgroundMusic() {
    tq::detail::UtilsState& s = state();
    if (validId(s.musicId)) AudioEngine::stop(s.musicId);
    s.musicId = AudioEngine::kInvalidId;
    s.musicPlaying = false;
    s.musicFile.clear();
}

void TQUtils::setBackgroundMusicVolume(float volume) {
    tq::detail::UtilsState& s = state();
    // Stored even while muted, so the new volume is the one heard after unmuting.
    s.musicVolume = volume;
    if (!getIsBGMusicMute() && validId(s.musicId)) AudioEngine::setVolume(s.musicId, volume, true);
}

float TQUtils::getBackgroundMusicVolume() {
    return state().musicVolume;
}

int TQUtils::getBackgroundMusicId() {
    return state().musicId;
}

bool TQUtils::getIsBGMusicMute() {
    return readMute(state().musicMute, kMusicMuteKey);
}

void TQUtils::setIsBGMusicMute(bool mute) {
    tq::detail::UtilsState& s = state();
    // An unchanged switch ends here and leaves the current volume alone.
    if (!writeMute(s.musicMute, kMusicMuteKey, mute)) return;
    if (s.musicPlaying && validId(s.musicId))
        AudioEngine::setVolume(s.musicId, mute ? 0.0f : s.musicVolume, true);
}

std::string TQUtils::getEffectKeyByFileName(const std::string& file) {
    size_t slash = file.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder, not an extension: "sound.v2/tap" and
    // "sound.v2/tap.mp3" both give "tap".
    size_t end = (dot == std::string::npos || dot < start) ? file.size() : dot;
    return file.substr(start, end - start);
}

void TQUtils::addEffect(const std::string& file) {
    addEffect(getEffectKeyByFileName(file), file);
}

void TQUtils::addEffect(const std::string& key, const std::string& file) {
    if (!eng::FileUtils::getInstance().isFileExist(file)) {
        TQ_LOG("WARNING addEffect: Not found sound file: %s", file.c_str());
        return;
    }
    // Key and file are pushed together because an index must mean the same effect in both lists. A
    // repeated key is accepted, but lookups find the first one.
    state().effectKeys.push_back(key);
    state().effectFiles.push_back(file);
    AudioEngine::preload(file);
}

void TQUtils::addEffectOnce(const std::string& file) {
    // Judged by key rather than path, so after "a/tap.mp3" a call with "b/tap.ogg" adds nothing.
    if (getEffectIndexByKey(getEffectKeyByFileName(file)) == -1) addEffect(file);
}

int TQUtils::getEffectIndexByKey(const std::string& key) {
    const auto& keys = state().effectKeys;
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : int(it - keys.begin());
}

int TQUtils::playEffect(const std::string& key, bool loop, float volume) {
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int TQUtils::playEffectForce(const std::string& key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int TQUtils::playEffectByIndex(int index, bool loop, float volume) {
    // A muted effect is still played and gets a usable id; the global volume is set to 0 before it
    // starts.
    if (getIsEffectMute()) AudioEngine::setGlobalVolumeValue(0);
    return playEffectForceByIndex(index, loop, volume);
}

int TQUtils::playEffectForceByIndex(int index, bool loop, float volume) {
    const auto& files = state().effectFiles;
    // An unknown key arrives as -1 and ends here. The sign is checked first because -1 cast to
    // `size_t` would be a huge number.
    if (index < 0 || size_t(index) >= files.size()) return AudioEngine::kInvalidId;
    return AudioEngine::play2d(files[size_t(index)], loop, volume, false);
}

void TQUtils::stopEffect(int id) {
    AudioEngine::stop(id);
}

void TQUtils::stopAllEffect() {
    // The music is spared by its id.
    AudioEngine::stopAllExcept(state().musicId);
}

bool TQUtils::isEffectPlaying(int id) {
    AudioState st = AudioEngine::getState(id);
    return st == AudioState::Initialising || st == AudioState::Playing;
}

bool TQUtils::isEffectPaused(int id) {
    return AudioEngine::getState(id) == AudioState::Paused;
}

bool TQUtils::isEffectPlayingOrPaused(int id) {
    // Counts any state except None, whereas the local `isPlayingOrPaused` names the three it
    // accepts.
    return AudioEngine::getState(id) != AudioState::None;
}

void TQUtils::clearAllEffect() {
    clearAllEffectExcept({});
}

void TQUtils::clearAllEffectExcept(const std::vector<std::string>& files) {
    tq::detail::UtilsState& s = state();
    std::vector<std::string> keys, kept;
    // The list given holds file names, not keys. What stays keeps its order but moves up, so
    // keeping only the third of three effects changes its index from 2 to 0; indexes taken earlier
    // no longer hold.
    for (size_t i = 0; i < s.effectFiles.size(); ++i) {
        const std::string& file = s.effectFiles[i];
        if (std::find(files.begin(), files.end(), file) != files.end()) {
            keys.push_back(s.effectKeys[i]);
            kept.push_back(file);
        } else {
            AudioEngine::uncache(file);
        }
    }
    s.effectKeys.swap(keys);
    s.effectFiles.swap(kept);
}

bool TQUtils::getIsEffectMute() {
    return readMute(state().effectMute, kEffectMuteKey);
}

void TQUtils::setIsEffectMute(bool mute) {
    if (!writeMute(state().effectMute, kEffectMuteKey, mute)) return;
    // The music follows its own switch and is left out. Unmuting sets the other sounds to 1,
    // whatever volume they were started with.
    AudioEngine::setVolumeAllExcept(mute ? 0.0f : 1.0f, state().musicId);
}

const std::vector<std::string>& TQUtils::registeredEffectFiles() {
    return state().effectFiles;
}

void TQUtils::pauseSound3x() {
    AudioEngine::pauseAll();
}

void TQUtils::resumeSound() {
    AudioEngine::resumeAll();
}

void TQUtils::pauseGameSound() {
    // The invalid id exempts no sound, so the music falls silent too. Everything keeps running at
    // volume 0, unlike with `pauseSound3x`.
    AudioEngine::setVolumeAllExcept(0, AudioEngine::kInvalidId);
}

void TQUtils::resumeGameSound() {
    tq::detail::UtilsState& s = state();
    // Each kind checks its own switch, so an interruption does not undo a mute. The music gets its
    // remembered volume back, the effects get 1.
    if (!getIsBGMusicMute() && validId(s.musicId)) AudioEngine::setVolume(s.musicId, s.musicVolume, true);
    if (!getIsEffectMute()) AudioEngine::setVolumeAllExcept(1, s.musicId);
}

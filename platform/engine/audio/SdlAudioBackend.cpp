// SDL2_mixer playback with the device-or-dummy fallback and audio-thread-safe ending reports; see
// SdlAudioBackend.h.
#include "platform/engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/engine/base/Log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// The id on each mixer channel, -1 when the channel is free. Written by the main thread when it takes a free
// channel, and freed only by the "done" hook (audio thread, or the main thread inside a halt).
std::array<std::atomic<int>, SdlAudioBackend::kChannels> g_channelIds;
// The mixer's hook is a plain function that receives just a channel number, so it finds its
// backend through this pointer.
std::atomic<SdlAudioBackend*> g_open{nullptr};

// A failed open undoes the subsystem init, so that a second attempt initialises audio again and
// picks up a changed driver setting.
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Rounds to the nearest mixer step, with MIX_MAX_VOLUME as full volume: 0.5 of 128 gives 64.
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (g_open.load()) {
        logWrite(LogLevel::Error, kEngineTag, "audio: an SDL mixer backend is already open");
        return nullptr;
    }
    if (!openDevice()) {
        logFormat(LogLevel::Info, kEngineTag, "audio: no sound device (%s), using the dummy driver",
                  SDL_GetError());
        // SDL reads this variable when the audio subsystem starts, so it must be set before the
        // second attempt; the 1 overwrites an existing value.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!openDevice()) {
            logFormat(LogLevel::Error, kEngineTag, "audio: cannot open the mixer: %s", Mix_GetError());
            return nullptr;
        }
    }
    // A missing MP3 decoder is only a warning, since WAV files can still be loaded.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logFormat(LogLevel::Warn, kEngineTag, "audio: no MP3 decoder: %s", Mix_GetError());
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Taken from the opened device rather than the requested constants, because chunks are
    // converted to its format. At 44100 Hz, stereo, 16-bit this is 176400.
    backend->bytesPerSecond_ = frequency * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    // 0 is a valid id, so slots left zero-initialised would look taken and play would find no free
    // channel.
    for (auto& id : g_channelIds)
        id.store(-1);
    Mix_AllocateChannels(kChannels);
    g_open.store(backend.get());
    Mix_ChannelFinished(&SdlAudioBackend::onChannelDone);
    logFormat(LogLevel::Info, kEngineTag, "audio: mixer open on driver %s", backend->driver_.c_str());
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);  // the hook still runs here, so ids are handed over before the sink goes away
    Mix_ChannelFinished(nullptr);
    g_open.store(nullptr);
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs for natural ends and for halts alike, possibly on the audio thread, so it must not call
// SDL_mixer functions.
void SdlAudioBackend::onChannelDone(int channel) {
    SdlAudioBackend* backend = g_open.load();
    if (!backend || channel < 0 || channel >= kChannels) return;
    int id = g_channelIds[size_t(channel)].load();
    if (id < 0) return;
    backend->reportFinished(id);
    g_channelIds[size_t(channel)].store(-1);  // only now may the main thread reuse the channel
}

bool SdlAudioBackend::load(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The bytes are not copied here, but decoding finishes within this call, so the caller's
    // buffer need not outlive it. The 1 makes the loader close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        logFormat(LogLevel::Warn, kEngineTag, "audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    // The old chunk is dropped only after the new one has decoded, so a failed reload keeps the
    // earlier sound usable.
    unload(path);
    chunks_[path] = chunk;
    return true;
}

bool SdlAudioBackend::isLoaded(const std::string& path) const {
    return chunks_.contains(path);
}

void SdlAudioBackend::unload(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    Mix_FreeChunk(it->second);  // halts the channels still on it, through the "done" hook
    chunks_.erase(it);
}

void SdlAudioBackend::unloadAll() {
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    chunks_.clear();
}

double SdlAudioBackend::duration(const std::string& path) const {
    auto it = chunks_.find(path);
    if (it == chunks_.end() || bytesPerSecond_ <= 0) return -1.0;
    // The chunk holds decoded audio in device format, so its byte count gives the time: 352800
    // bytes at 176400 per second is 2 s.
    return double(it->second->alen) / bytesPerSecond_;
}

bool SdlAudioBackend::play(int id, const std::string& path, bool loop, float volume) {
    auto chunk = chunks_.find(path);
    if (chunk == chunks_.end()) return false;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Reset for each channel, because a failed exchange overwrites it with the id found there.
        int free = -1;
        // The id is in place before playback starts, so the hook can report even a clip that ends
        // at once.
        if (!g_channelIds[size_t(channel)].compare_exchange_strong(free, id)) continue;
        Mix_Volume(channel, mixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk->second, loop ? -1 : 0) < 0) {
            // The clip did not start, so the slot is given back here instead of staying taken.
            g_channelIds[size_t(channel)].store(-1);
            logFormat(LogLevel::Warn, kEngineTag, "audio: cannot play %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        channels_[id] = channel;
        return true;
    }
    logFormat(LogLevel::Warn, kEngineTag, "audio: all %d channels busy, %s not played", kChannels,
              path.c_str());
    return false;
}

// An entry in channels_ can outlive its sound. If id 7 ended on channel 2 and id 9 now holds it,
// the slot reads 9 and the answer for 7 is -1, so a stale id cannot pause or stop another sound.
int SdlAudioBackend::channelOf(int id) const {
    auto it = channels_.find(id);
    if (it == channels_.end() || g_channelIds[size_t(it->second)].load() != id) return -1;
    return it->second;
}

void SdlAudioBackend::stop(int id) {
    // Looked up before the erase, since channelOf reads the same map. The halt then runs the hook,
    // which frees the slot.
    int channel = channelOf(id);
    channels_.erase(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pause(int id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resume(int id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::setVolume(int id, float volume) {
    if (int channel = channelOf(id); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

// The device keeps its own time, so dt is unused. This drops entries whose channel was freed or
// reused; otherwise the map would grow with each sound that ends by itself.
void SdlAudioBackend::update(double) {
    std::erase_if(channels_, [this](const auto& entry) { return channelOf(entry.first) < 0; });
}

}  // namespace eng

// The mixer backend on SDL's dummy driver: real playback to the end, MP3 decoding, which endings call back,
// unloading while playing and the one-backend rule.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/SdlAudioBackend.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "tests/ExpectErrorLog.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using eng::AudioEngine;
using eng::AudioState;
using namespace eng::testing;

// Real playback through the mixer on SDL's dummy driver, which consumes sound at the real rate without a
// device.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_.write("tone.wav", wavTone(44100, 2, 16, 8820));  // 0.2 s
        dir_.write("tone.mp3", mp3Stream(kMpeg1Layer3, 10));  // about 0.26 s of silence
        eng::FileUtils::getInstance().setResourceRoot(dir_.path());
        eng::FileUtils::getInstance().purgeCachedEntries();
        auto backend = eng::SdlAudioBackend::open();
        ASSERT_NE(backend, nullptr);
        driver_ = backend->driverName();
        AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override { AudioEngine::end(); }

    // Runs frames in real time until the sound has ended; false when it is still going after `limit`.
    static bool waitForEnd(int id, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            // Endings noted on the audio thread are handed over here; the sleep below gives
            // playback time to move on.
            AudioEngine::update(0.01);
            if (AudioEngine::getState(id) == AudioState::None) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempDir dir_;
    std::string driver_;
};

TEST_F(SdlAudioBackendTest, PlaysAToneToItsEndOnTheDummyDriver) {
    EXPECT_EQ(driver_, "dummy");
    EXPECT_NEAR(AudioEngine::getDuration("tone.wav"), 0.2, 1e-3);
    std::thread::id calledOn;
    int id = AudioEngine::play2d("tone.wav", false, 0.5f);
    ASSERT_GE(id, 0);
    // Setting the callback after play misses nothing, as endings wait for an update and none has
    // run yet.
    AudioEngine::setFinishCallback(
        id, [&calledOn](int, const std::string&) { calledOn = std::this_thread::get_id(); });
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    ASSERT_TRUE(waitForEnd(id));
    EXPECT_EQ(calledOn, std::this_thread::get_id());  // delivered by update, not on the audio thread
}

TEST_F(SdlAudioBackendTest, DecodesMp3) {
    // The tolerance is a little over two frames of 1152 samples, about 0.026 s each.
    EXPECT_NEAR(AudioEngine::getDuration("tone.mp3"), mp3Seconds(kMpeg1Layer3, 10), 0.06);
    int id = AudioEngine::play2d("tone.mp3");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(waitForEnd(id));
}

TEST_F(SdlAudioBackendTest, StoppedAndLoopingSoundsDoNotCallBack) {
    int calls = 0;
    auto count = [&calls](int, const std::string&) { ++calls; };
    int stopped = AudioEngine::play2d("tone.wav");
    int looping = AudioEngine::play2d("tone.wav", true);
    AudioEngine::setFinishCallback(stopped, count);
    AudioEngine::setFinishCallback(looping, count);
    AudioEngine::pause(looping);
    AudioEngine::setVolume(looping, 0.3f);
    AudioEngine::stop(stopped);
    AudioEngine::resume(looping);
    // Half a second is more than twice the 0.2 s tone, so a sound that failed to loop would have
    // ended.
    EXPECT_FALSE(waitForEnd(looping, std::chrono::milliseconds(500)));
    EXPECT_EQ(AudioEngine::getState(looping), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(stopped), AudioState::None);
    EXPECT_EQ(calls, 0);
}

TEST_F(SdlAudioBackendTest, UnloadingAPlayingFileFreesItsChannel) {
    auto& backend = dynamic_cast<eng::SdlAudioBackend&>(AudioEngine::backend());
    auto bytes = eng::FileUtils::getInstance().getDataFromFile("tone.wav");
    ASSERT_TRUE(bytes);
    for (int i = 0; i < 2 * eng::SdlAudioBackend::kChannels; ++i) {
        ASSERT_TRUE(backend.load("tone", *bytes));
        ASSERT_TRUE(backend.play(1000 + i, "tone", true, 1.0f)) << "play " << i;
        backend.unload("tone");
    }
}

TEST_F(SdlAudioBackendTest, OnlyOneMixerBackendAtATime) {
    mivel::test::expectErrorLog("audio: an SDL mixer backend is already open", eng::kEngineTag);
    EXPECT_EQ(eng::SdlAudioBackend::open(), nullptr);
}

}  // namespace

// The audio engine on the deterministic backend: ids, clip lengths in frame time, finish callbacks and when
// they run, pause and stop of one or all, volume rules, preloading, uncaching, music and refused files.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using eng::AudioCallKind;
using eng::AudioEngine;
using eng::AudioState;
using namespace eng::testing;

// One display frame at 60 Hz, the step most tests move the engine by.
constexpr double kFrame = 1.0 / 60;
// A frame of this MP3 kind holds 1152 samples, so 20 frames are 23040 samples, or about 0.52 s at
// 44.1 kHz.
constexpr int kMp3Frames = 20;

// Each test gets its own sound folder and a new deterministic backend. Time passes only when a
// test calls update, so lengths and endings come out the same on every run.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("sound/one.wav", wavTone(1.0));
        dir_.write("sound/half.wav", wavTone(0.5));
        dir_.write("sound/tone.mp3", mp3Stream(kMpeg1Layer3, kMp3Frames));
        dir_.write("sound/broken.mp3", "this is no sound at all");
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(dir_.path());
        files.setSearchPaths({});
        // The file lookup is shared by the process, so entries remembered from an earlier test's
        // folder are dropped before this one is searched.
        files.purgeCachedEntries();
        eng::clearLogLines();
        auto backend = std::make_unique<eng::DeterministicAudioBackend>();
        // The pointer is taken before ownership moves to the engine. It is good only while this
        // backend stays installed: end() or another setBackend call leaves it unusable.
        fake_ = backend.get();
        AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        AudioEngine::end();
        // The hook is process-wide too, and would go on changing the bytes other tests read.
        eng::FileUtils::getInstance().setDataHook(nullptr);
    }

    // Moves time in whole steps. Rounding matters because a quotient such as 0.3 / 0.1 comes out
    // just under 3 and would lose a step if cut off.
    static void advance(double seconds, double step = kFrame) {
        for (long i = std::lround(seconds / step); i > 0; --i)
            AudioEngine::update(step);
    }
    // -1 stands for a clip the backend does not know; as volumes are clamped to 0 and above, it
    // cannot pass for a real one.
    float volumeOf(int id) const { return fake_->clipVolume(id).value_or(-1.0f); }
    size_t count(AudioCallKind kind) const { return fake_->callsOf(kind).size(); }

    TempDir dir_;
    eng::DeterministicAudioBackend* fake_ = nullptr;
};

// Ids only grow, and one that was stopped or never handed out reads as None rather than as an
// error.
TEST_F(AudioEngineTest, IdsAreFreshForEveryPlay) {
    int a = AudioEngine::play2d("sound/one.wav");
    int b = AudioEngine::play2d("sound/one.wav");
    AudioEngine::stop(a);
    int c = AudioEngine::play2d("sound/one.wav");
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);  // a stopped id is not handed out again
    EXPECT_EQ(AudioEngine::getState(a), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(c), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(-1), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(12345), AudioState::None);
}

TEST_F(AudioEngineTest, ClipsLastTheirFilesLengthInFrameTime) {
    // The two MP3 cases stand 0.02 s either side of this length. Rounded to frames they become 30
    // steps (0.5 s) and 33 steps (0.55 s), which still fall on opposite sides of the end.
    const double mp3 = mp3Seconds(kMpeg1Layer3, kMp3Frames);  // about 0.52 s
    struct Case {
        const char* file;
        bool loop;
        double seconds;
        AudioState state;
    } cases[] = {
        {"sound/one.wav", false, 0.0, AudioState::Playing},
        {"sound/one.wav", false, 59 * kFrame, AudioState::Playing},
        {"sound/one.wav", false, 60 * kFrame, AudioState::None},  // 60 steps of 1/60 end a 1 s clip
        {"sound/half.wav", false, 30 * kFrame, AudioState::None},
        {"sound/half.wav", true, 10.0, AudioState::Playing},
        {"sound/tone.mp3", false, mp3 - 0.02, AudioState::Playing},
        {"sound/tone.mp3", false, mp3 + 0.02, AudioState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.file << (c.loop ? " looping" : "") << " after " << c.seconds << " s");
        int id = AudioEngine::play2d(c.file, c.loop);
        ASSERT_GE(id, 0);
        advance(c.seconds);
        EXPECT_EQ(AudioEngine::getState(id), c.state);
        // Ends the sounds that outlast their case, such as the looping one, before the next
        // begins.
        AudioEngine::stopAll();
    }
}

TEST_F(AudioEngineTest, FinishCallbackRunsInTheUpdateThatEndsTheClip) {
    // Keeps what the callback saw, so that the checks can be made after the update has returned.
    struct Ending {
        int id;
        std::string file;
        AudioState stateInside;
    };
    std::vector<Ending> endings;
    int next = -1;
    int id = AudioEngine::play2d("sound/half.wav");
    // The callback holds references to endings and next, so both must live through every update
    // below.
    AudioEngine::setFinishCallback(id, [&](int ended, const std::string& file) {
        // The state is asked for inside the callback: the sound is already gone by then, so the id
        // reads None.
        endings.push_back({ended, file, AudioEngine::getState(ended)});
        next = AudioEngine::play2d("sound/one.wav");  // starting a sound from inside the callback is allowed
    });
    // 29 frames are about 0.483 s, just short of the 0.5 s clip; the single update that follows
    // reaches the end.
    advance(29 * kFrame);
    EXPECT_TRUE(endings.empty());
    AudioEngine::update(kFrame);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].id, id);
    EXPECT_EQ(endings[0].file, "sound/half.wav");
    EXPECT_EQ(endings[0].stateInside, AudioState::None);
    EXPECT_EQ(AudioEngine::getState(next), AudioState::Playing);
    // Long enough for the 1 s sound started in the callback to end as well. It has no callback of
    // its own, so the count must stay at one.
    advance(2.0);
    EXPECT_EQ(endings.size(), 1u);
}

// Covers the three ways a sound goes without a callback: stopped singly, stopped with the others,
// and looping past its end.
TEST_F(AudioEngineTest, OnlyANaturalEndCallsBack) {
    int calls = 0;
    auto count = [&calls](int, const std::string&) { ++calls; };
    int stopped = AudioEngine::play2d("sound/half.wav");
    int stoppedByAll = AudioEngine::play2d("sound/half.wav");
    int looping = AudioEngine::play2d("sound/half.wav", true);
    for (int id : {stopped, stoppedByAll, looping})
        AudioEngine::setFinishCallback(id, count);
    AudioEngine::stop(stopped);
    AudioEngine::stopAllExcept(looping);
    // Six times the clip's length, so a callback wrongly left on either stopped sound would have
    // had time to run.
    advance(3.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AudioEngine::getState(looping), AudioState::Playing);
    EXPECT_NEAR(*fake_->clipPosition(looping), 0.0, 1e-3);  // 3 s is six whole turns of a 0.5 s loop
}

TEST_F(AudioEngineTest, EndingsReportedOffTheMainThreadWaitForTheUpdate) {
    // A backend that, like the mixer, learns of endings on a thread of its own.
    struct ThreadedBackend : eng::DeterministicAudioBackend {
        void endOnAnotherThread(int id) {
            // Joining at once means the report has been made before the next check, so the test
            // does not depend on thread timing.
            std::thread([this, id] { reportFinished(id); }).join();
        }
    };
    auto owned = std::make_unique<ThreadedBackend>();
    ThreadedBackend* backend = owned.get();
    // This replaces the fixture's backend, so the test works through its own pointer and leaves
    // fake_ alone.
    AudioEngine::setBackend(std::move(owned));

    std::thread::id ranOn;
    int id = AudioEngine::play2d("sound/one.wav");
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ranOn = std::this_thread::get_id(); });
    backend->endOnAnotherThread(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    // A default thread id belongs to no thread, so equality here means that the callback has not
    // run.
    EXPECT_EQ(ranOn, std::thread::id());
    // No time passes in an update of 0, so the clip can end only through the report that was
    // waiting.
    AudioEngine::update(0);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::None);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AudioEngineTest, PausedClipsStandStill) {
    int id = AudioEngine::play2d("sound/one.wav");
    advance(0.4, 0.1);
    AudioEngine::pause(id);
    // Five times the clip's length: had the pause not held, the clip would be long over.
    advance(5.0, 0.1);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    EXPECT_NEAR(*fake_->clipPosition(id), 0.4, 1e-9);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    // The clip goes on from 0.4 s, so this brings it to 0.9 s and it is still playing.
    advance(0.5, 0.1);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    // This is the tenth step of 0.1. Added up in doubles, ten of them come to slightly less than
    // 1.0, and the clip is still expected to end here.
    advance(0.1, 0.1);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::None);
}

TEST_F(AudioEngineTest, PauseAllAndResumeAllCoverEverySound) {
    int a = AudioEngine::play2d("sound/one.wav");
    int b = AudioEngine::play2d("sound/one.wav", true);
    AudioEngine::pause(a);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(a), AudioState::Paused);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::Paused);
    // One call from pausing a by itself and one for b from pauseAll.
    EXPECT_EQ(count(AudioCallKind::Pause), 2u);  // a is not paused twice
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(a), AudioState::Playing);  // paused singly, resumed with all
    EXPECT_EQ(AudioEngine::getState(b), AudioState::Playing);
    // a is already playing, so this must add no third resume to the two that resumeAll made.
    AudioEngine::resume(a);
    AudioEngine::pause(-1);
    EXPECT_EQ(count(AudioCallKind::Resume), 2u);
}

TEST_F(AudioEngineTest, StopAllExceptKeepsOnlyThatSound) {
    int a = AudioEngine::play2d("sound/one.wav");
    int keep = AudioEngine::play2d("sound/one.wav");
    int c = AudioEngine::play2d("sound/half.wav");
    // An invalid id must not reach the backend: the list of stopped ids checked below has no entry
    // for it.
    AudioEngine::stop(-1);
    AudioEngine::stopAllExcept(keep);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(keep), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(c), AudioState::None);
    std::vector<int> stoppedIds;
    for (const auto& call : fake_->callsOf(AudioCallKind::Stop))
        stoppedIds.push_back(call.id);
    EXPECT_EQ(stoppedIds, (std::vector<int>{a, c}));
    // With -1 no sound is the exception, so the call stops them all.
    AudioEngine::stopAllExcept(-1);
    EXPECT_EQ(AudioEngine::getState(keep), AudioState::None);
}

// Follows the volume the backend hears, which is the sound's own volume times the global one, or
// its own alone when it is exempt. The last argument of play2d makes a sound exempt.
TEST_F(AudioEngineTest, VolumeRulesWithExemptSounds) {
    int effect = AudioEngine::play2d("sound/one.wav", true, 0.8f);
    int exempt = AudioEngine::play2d("sound/one.wav", true, 0.6f, true);

    // The effect falls to 0.8 x 0.5 = 0.4, while the named exception keeps its 0.6.
    AudioEngine::setVolumeAllExcept(0.5f, exempt);
    EXPECT_FLOAT_EQ(AudioEngine::getGlobalVolume(), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.4f);
    EXPECT_FLOAT_EQ(volumeOf(exempt), 0.6f);
    // Now nothing is excepted, so the exempt sound is scaled as well: 0.6 x 0.5 = 0.3.
    AudioEngine::setVolumeAllExcept(0.5f, -1);
    EXPECT_FLOAT_EQ(volumeOf(exempt), 0.3f);  // all-except includes exempt sounds that are not the exception

    // Sounds started later follow the stored global volume: 1.0 x 0.5 = 0.5, with the exempt one
    // unscaled at 0.7.
    int later = AudioEngine::play2d("sound/one.wav", true, 1.0f);
    int laterExempt = AudioEngine::play2d("sound/one.wav", true, 0.7f, true);
    EXPECT_FLOAT_EQ(volumeOf(later), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(laterExempt), 0.7f);

    // Scaled at once by the global volume: 0.2 x 0.5 = 0.1.
    AudioEngine::setVolume(effect, 0.2f);
    AudioEngine::setVolume(exempt, 0.9f);  // keeps its exemption
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.1f);
    EXPECT_FLOAT_EQ(volumeOf(exempt), 0.9f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0.2f);  // remembered unscaled
    // Passing false takes the exemption away, so the same 0.9 is now heard as 0.45.
    AudioEngine::setVolume(exempt, 0.9f, false);
    EXPECT_FLOAT_EQ(volumeOf(exempt), 0.45f);

    AudioEngine::setVolumeAllExcept(1.0f, -1);  // back up: every sound returns to its remembered volume
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.2f);
    EXPECT_FLOAT_EQ(volumeOf(later), 1.0f);
    EXPECT_FLOAT_EQ(volumeOf(laterExempt), 0.7f);

    // Emptied so that any call seen below can come only from the next two lines.
    fake_->clearCalls();
    AudioEngine::setGlobalVolumeValue(0.0f);
    AudioEngine::setVolume(9999, 0.5f);
    EXPECT_TRUE(fake_->calls().empty());  // stored only; the unknown id is ignored
    // The stored 0 applies to sounds started from now on, while the one already playing keeps its
    // 1.0.
    int muted = AudioEngine::play2d("sound/one.wav", false, 1.0f);
    EXPECT_FLOAT_EQ(volumeOf(muted), 0.0f);
    EXPECT_FLOAT_EQ(volumeOf(later), 1.0f);
}

// Each value goes in by three ways: play2d, setVolume and the global volume. NaN counts as
// silence; it compares false with everything, so a plain range check would let it through.
TEST_F(AudioEngineTest, VolumesAreClamped) {
    struct Case {
        float given, kept;
    } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        int id = AudioEngine::play2d("sound/one.wav", false, c.given);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), c.kept);
        EXPECT_FLOAT_EQ(volumeOf(id), c.kept);
        AudioEngine::setVolume(id, c.given);
        EXPECT_FLOAT_EQ(volumeOf(id), c.kept);
        AudioEngine::setVolumeAllExcept(c.given, -1);
        EXPECT_FLOAT_EQ(AudioEngine::getGlobalVolume(), c.kept);
        // Puts the global volume back to 1. After -0.5 it would otherwise stay at 0 and silence
        // the next case's clip.
        AudioEngine::setVolumeAllExcept(1.0f, -1);
    }
}

// Every entry point must turn the file down in its own way: an invalid id, false, or a length of
// -1.
TEST_F(AudioEngineTest, MissingOrBrokenFilesAreRefusedAndLogged) {
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {
        {"sound/missing.mp3", "sound file not found: sound/missing.mp3"},
        {"sound/broken.mp3", "not a playable sound file"},
        {"", "sound file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The log is emptied for each case, so the message has to come from this file and not the
        // one before.
        eng::clearLogLines();
        EXPECT_EQ(AudioEngine::play2d(c.file), AudioEngine::kInvalidId);
        EXPECT_TRUE(eng::logContains(c.logged, eng::kEngineTag));
        EXPECT_FALSE(AudioEngine::preload(c.file));
        EXPECT_EQ(AudioEngine::getDuration(c.file), -1.0);
        EXPECT_EQ(AudioEngine::playMusic(c.file), AudioEngine::kInvalidId);
        // Uncaching a file that was never loaded must be accepted too.
        AudioEngine::uncache(c.file);
    }
    // The refusals happen before the backend is asked to play anything.
    EXPECT_EQ(count(AudioCallKind::Play), 0u);
    EXPECT_GE(AudioEngine::play2d("sound/one.wav"), 0);  // the engine carries on
}

TEST_F(AudioEngineTest, PreloadLoadsOnceAndCallsBackInTheNextUpdate) {
    // One preload and two plays share a single load.
    EXPECT_TRUE(AudioEngine::preload("sound/one.wav"));
    AudioEngine::play2d("sound/one.wav");
    AudioEngine::play2d("sound/one.wav");
    EXPECT_EQ(count(AudioCallKind::Load), 1u);

    std::vector<std::pair<std::string, bool>> answers;
    for (const char* file : {"sound/half.wav", "sound/missing.wav"}) {
        // file is captured by value because the loop variable moves on before the callbacks run;
        // answers is a reference and outlives them.
        AudioEngine::preload(file, [&answers, file](bool ok) { answers.emplace_back(file, ok); });
    }
    // Nothing is called back from inside preload, even for the missing file. Both answers wait for
    // the update and come in the order asked.
    EXPECT_TRUE(answers.empty());
    AudioEngine::update(kFrame);
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"sound/half.wav", true},
                                                                  {"sound/missing.wav", false}}));
}

TEST_F(AudioEngineTest, DurationsComeFromTheFileOrTheTest) {
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration("sound/one.wav"), 1.0);
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration("sound/tone.mp3"), mp3Seconds(kMpeg1Layer3, kMp3Frames));

    // A length set by the test wins, even for a file that does not decode, matched by its trailing path.
    fake_->setClipLength("sound/broken.mp3", 2.0);
    // Only the end of the path is given, and it still applies to "sound/one.wav", whose real
    // length is 1 s.
    fake_->setClipLength("one.wav", 0.25);
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration("sound/broken.mp3"), 2.0);
    int id = AudioEngine::play2d("sound/broken.mp3");
    int shortened = AudioEngine::play2d("sound/one.wav");
    // 0.3 s is past the shortened 0.25 s but well short of the file's own length.
    advance(0.3);
    EXPECT_EQ(AudioEngine::getState(shortened), AudioState::None);
    // At 1.9 s the 2 s sound is still playing; the next 0.2 s take it past its end.
    advance(1.6);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    advance(0.2);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::None);
}

// XOR with the same value twice gives back the first byte: 0x52 is stored as 0x08 and the hook
// makes it 0x52 again. A right length therefore shows that the engine read the file through the
// hook.
TEST_F(AudioEngineTest, SoundsAreReadThroughTheDataHook) {
    std::string wav = wavTone(0.75);
    for (char& c : wav)
        c = char(c ^ 0x5A);
    dir_.write("sound/scrambled.wav", wav);
    eng::FileUtils::getInstance().setDataHook([](const std::string& path, std::vector<uint8_t>& bytes) {
        // The hook sees other files as well, so it changes only the one that was scrambled.
        if (path.ends_with("scrambled.wav")) {
            for (uint8_t& b : bytes)
                b ^= 0x5A;
        }
    });
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration("sound/scrambled.wav"), 0.75);
}

// Uncaching counts as a stop and not as a natural end, so the callback set on the first sound must
// stay silent.
TEST_F(AudioEngineTest, UncacheStopsThatFilesSoundsOnly) {
    int calls = 0;
    int a = AudioEngine::play2d("sound/one.wav");
    int b = AudioEngine::play2d("sound/one.wav");
    int other = AudioEngine::play2d("sound/half.wav", true);
    AudioEngine::setFinishCallback(a, [&calls](int, const std::string&) { ++calls; });
    AudioEngine::uncache("sound/one.wav");
    EXPECT_EQ(AudioEngine::getState(a), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(other), AudioState::Playing);
    ASSERT_EQ(count(AudioCallKind::Unload), 1u);
    // The backend is given the full path, not the name relative to the resource root, so only its
    // end is compared.
    EXPECT_TRUE(fake_->callsOf(AudioCallKind::Unload)[0].path.ends_with("/sound/one.wav"));

    AudioEngine::play2d("sound/one.wav");
    EXPECT_EQ(count(AudioCallKind::Load), 3u);  // one.wav again after half.wav and the first one.wav
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getState(other), AudioState::None);
    EXPECT_EQ(count(AudioCallKind::UnloadAll), 1u);
    // Gives any ending still waiting a chance to be delivered before the count is checked.
    advance(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioEngineTest, MusicIsALoopingExemptSound) {
    // With the global volume at half, music heard at its full 0.8 and not at 0.4 shows that it is
    // exempt.
    AudioEngine::setGlobalVolumeValue(0.5f);
    int music = AudioEngine::playMusic("sound/half.wav", 0.8f);
    ASSERT_GE(music, 0);
    EXPECT_EQ(AudioEngine::musicId(), music);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.8f);
    // Six lengths of the file, so it can still be playing only because it loops.
    advance(3.0);
    EXPECT_TRUE(AudioEngine::isMusicPlaying());
    EXPECT_TRUE(AudioEngine::isMusicStillPlaying("sound/half.wav"));
    EXPECT_FALSE(AudioEngine::isMusicStillPlaying("sound/one.wav"));

    AudioEngine::setMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::getMusicVolume(), 0.4f);

    AudioEngine::pauseMusic();
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    EXPECT_TRUE(AudioEngine::isMusicStillPlaying("sound/half.wav"));  // paused still counts
    AudioEngine::resumeMusic();
    EXPECT_TRUE(AudioEngine::isMusicPlaying());

    int effect = AudioEngine::play2d("sound/one.wav", true);
    // The music id can be passed as the exception to clear every effect and keep the music.
    AudioEngine::stopAllExcept(AudioEngine::musicId());
    EXPECT_EQ(AudioEngine::getState(effect), AudioState::None);
    EXPECT_TRUE(AudioEngine::isMusicPlaying());

    // Starting new music stops the old one, so one music sound at most is playing.
    int replacement = AudioEngine::playMusic("sound/one.wav", 1.0f, false);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::None);
    EXPECT_TRUE(AudioEngine::isMusicStillPlaying("sound/one.wav"));
    advance(1.0);  // music that does not loop ends like any sound
    EXPECT_EQ(AudioEngine::getState(replacement), AudioState::None);
    // A natural end clears the music id as well, so the engine does not go on naming a sound that
    // is over.
    EXPECT_EQ(AudioEngine::musicId(), AudioEngine::kInvalidId);
    EXPECT_FALSE(AudioEngine::isMusicStillPlaying("sound/one.wav"));

    AudioEngine::playMusic("sound/half.wav");
    // stopAll covers the music and forgets its id, unlike the call above that named it as the
    // exception.
    AudioEngine::stopAll();
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    EXPECT_EQ(AudioEngine::musicId(), AudioEngine::kInvalidId);
}

TEST_F(AudioEngineTest, InstallingABackendStartsAfresh) {
    AudioEngine::setGlobalVolumeValue(0.3f);
    int old = AudioEngine::play2d("sound/one.wav");
    AudioEngine::playMusic("sound/half.wav");
    // Destroys the backend that fake_ points to, so from here the test asks the engine for its
    // backend instead.
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getState(old), AudioState::None);
    EXPECT_EQ(AudioEngine::musicId(), AudioEngine::kInvalidId);
    EXPECT_FLOAT_EQ(AudioEngine::getGlobalVolume(), 1.0f);

    // With no backend chosen, the first use installs a deterministic one.
    int fresh = AudioEngine::play2d("sound/one.wav");
    // The id count goes on across end(), so an id kept from before cannot name a new sound.
    EXPECT_GT(fresh, old);
    auto* installed = dynamic_cast<eng::DeterministicAudioBackend*>(&AudioEngine::backend());
    ASSERT_NE(installed, nullptr);
    // The two sounds played before end() are not in this log, which shows that the backend is a
    // new one.
    EXPECT_EQ(installed->callsOf(AudioCallKind::Play).size(), 1u);
}

}  // namespace

// A long headless run plays for millions of frames; the log keeps the latest calls, in order, and counts the
// rest.
TEST(DeterministicAudioBackendLog, KeepsABoundedRecentHistory) {
    eng::DeterministicAudioBackend backend;
    // Ten calls more than the log holds, so exactly ten have to be dropped.
    const size_t extra = 10, total = eng::DeterministicAudioBackend::kCallHistory + extra;
    // The loop index serves as the clip id, which marks each call with its place in the order.
    for (size_t i = 0; i < total; ++i)
        backend.setVolume(int(i), 0.5f);
    ASSERT_EQ(backend.calls().size(), eng::DeterministicAudioBackend::kCallHistory);
    EXPECT_EQ(backend.droppedCalls(), extra);
    // Ids 0 to 9 were the oldest and are gone, so the first one kept is 10.
    EXPECT_EQ(backend.calls().front().id, int(extra));
    EXPECT_EQ(backend.calls().back().id, int(total - 1));
    EXPECT_EQ(backend.callsOf(eng::AudioCallKind::SetVolume).size(),
              eng::DeterministicAudioBackend::kCallHistory);
    backend.clearCalls();
    EXPECT_TRUE(backend.calls().empty());
    // Clearing resets the count of dropped calls along with the list.
    EXPECT_EQ(backend.droppedCalls(), 0u);
}

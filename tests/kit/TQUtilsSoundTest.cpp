// The kit's sound helpers: music that keeps or replaces its file, saved mutes, platform interruptions, and
// the effect registry and its endings.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "kit/TQUtils.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/data/UserDefaults.h"
#include "tests/kit/KitFixture.h"

namespace {

using eng::AudioEngine;

// Tests of this fixture play real file paths against a backend whose clips last as long as they
// are told to, and read back the volume of a single sound.
class TQUtilsSound : public mivel::test::KitFixture {
protected:
    void SetUp() override {
        // The base has to go first: the harness and the written files used below depend on it.
        KitFixture::SetUp();
        for (const char* name : {"bgm_a.mp3", "bgm_b.mp3", "pop.mp3", "voice.mp3"}) {
            files[name] = writeFile(name);
            // One second per clip is the length that the test of endings at the bottom counts
            // with.
            harness->audio().setClipLength(files[name], 1.0);
        }
    }
    // The volume a sound sounds at: its own volume times the global one unless exempt.
    std::optional<float> heard(int id) const { return harness->audio().clipVolume(id); }

    // Maps the short name to the full path. Looking up a name that is not in the list above would
    // quietly add an empty path.
    std::map<std::string, std::string> files;
};

TEST_F(TQUtilsSound, MusicKeepsPlayingTheSameFileAndReplacesAnother) {
    // The effect must be registered before it is played; the key "pop" is the file name without
    // folder and ending.
    int pop = (TQUtils::addEffect(files["pop.mp3"]), TQUtils::playEffect("pop"));
    int a = TQUtils::playBackgroundMusic(files["bgm_a.mp3"].c_str(), 0.8f);
    EXPECT_NE(a, -1);
    EXPECT_TRUE(TQUtils::isEffectPlaying(pop)) << "the first music stops nothing else";
    // The same file returns the running id, and the new volume of 0.3 is ignored.
    EXPECT_EQ(TQUtils::playBackgroundMusic(files["bgm_a.mp3"].c_str(), 0.3f), a);
    EXPECT_FLOAT_EQ(*heard(a), 0.8f) << "the same file is not restarted";
    int b = TQUtils::playBackgroundMusic(files["bgm_b.mp3"].c_str(), 0.5f);
    EXPECT_NE(b, a);
    // Replacing really ends the old music: its id no longer has a state, so it must not be kept
    // for later calls.
    EXPECT_EQ(AudioEngine::getState(a), eng::AudioState::None);
    TQUtils::stopBackgroundMusic();
    EXPECT_EQ(TQUtils::getBackgroundMusicId(), -1);
}

TEST_F(TQUtilsSound, MuteSwitchesActAtOnceAndAreSaved) {
    TQUtils::addEffect(files["pop.mp3"]);
    int music = TQUtils::playBackgroundMusic(files["bgm_a.mp3"].c_str(), 0.6f);
    int effect = TQUtils::playEffect("pop", true, 0.5f);
    TQUtils::setIsBGMusicMute(true);
    EXPECT_FLOAT_EQ(*heard(music), 0);
    EXPECT_FLOAT_EQ(*heard(effect), 0.5f);
    TQUtils::setIsBGMusicMute(false);
    // The 0.6 has to be remembered apart from the sounding volume, which was 0 while muted.
    EXPECT_FLOAT_EQ(*heard(music), 0.6f) << "unmuting restores the last requested volume";
    TQUtils::setIsEffectMute(true);
    EXPECT_FLOAT_EQ(*heard(effect), 0);
    EXPECT_FLOAT_EQ(*heard(music), 0.6f) << "muting effects leaves the music alone";
    // The default of −1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(eng::UserDefaults::getInstance().getIntegerForKey("isEffectMute", -1), 1);
    EXPECT_EQ(eng::UserDefaults::getInstance().getIntegerForKey("isBGMusicMute", -1), 0);

    // A new run reads the switches lazily from the store.
    harness->restartStore();
    // The values must come from the store here, so the setters have to write at once and not at
    // some later exit.
    EXPECT_TRUE(TQUtils::getIsEffectMute());
    EXPECT_FALSE(TQUtils::getIsBGMusicMute());
}

TEST_F(TQUtilsSound, PlatformInterruptionsSilenceEverythingAndHonourTheMutesOnReturn) {
    TQUtils::addEffect(files["pop.mp3"]);
    int music = TQUtils::playBackgroundMusic(files["bgm_a.mp3"].c_str(), 0.7f);
    int effect = TQUtils::playEffect("pop", true, 1.0f);
    mivel::test::RecordingPlatform::deliver(0, "", 94);
    EXPECT_FLOAT_EQ(*heard(music), 0);
    EXPECT_FLOAT_EQ(*heard(effect), 0);
    // The switch changes during the interruption. The return must look at it as it is then;
    // bringing back the volumes from before the pause would make the music sound again.
    TQUtils::setIsBGMusicMute(true);
    mivel::test::RecordingPlatform::deliver(0, "", 95);
    EXPECT_FLOAT_EQ(*heard(music), 0) << "muted music stays silent";
    EXPECT_FLOAT_EQ(*heard(effect), 1);
    TQUtils::setIsBGMusicMute(false);
    TQUtils::setIsEffectMute(true);
    mivel::test::RecordingPlatform::deliver(0, "", 94);
    // Action 76 brings the sound back just as 95 did, with the same respect for the mutes.
    mivel::test::RecordingPlatform::deliver(0, "", 76);
    EXPECT_FLOAT_EQ(*heard(music), 0.7f);
    EXPECT_FLOAT_EQ(*heard(effect), 0) << "muted effects stay silent";
}

TEST_F(TQUtilsSound, EffectRegistry) {
    TQUtils::addEffect("missing/none.mp3");
    EXPECT_TRUE(
        harness->logged("addEffect: WARNING addEffect: Not found sound file: missing/none.mp3", "TQUtils"));
    // The missing file was not registered, so its key is unknown and playing it answers −1 instead
    // of an id.
    EXPECT_EQ(TQUtils::playEffect("none"), -1);
    TQUtils::addEffect(files["pop.mp3"]);
    TQUtils::addEffectOnce(files["pop.mp3"]);
    TQUtils::addEffect("talk", files["voice.mp3"]);
    // Three calls leave two entries: addEffectOnce skips the file that is already there, and the
    // voice is filed under the given key "talk", not under its file name.
    EXPECT_EQ(TQUtils::registeredEffectFiles().size(), 2u);
    EXPECT_EQ(TQUtils::getEffectIndexByKey("talk"), 1);
    // Two entries make 0 and 1 the valid indices; 5 is refused with −1.
    EXPECT_EQ(TQUtils::playEffectForceByIndex(5), -1);

    int music = TQUtils::playBackgroundMusic(files["bgm_a.mp3"].c_str(), 1);
    int talk = TQUtils::playEffect("talk");
    TQUtils::stopAllEffect();
    EXPECT_FALSE(TQUtils::isEffectPlayingOrPaused(talk));
    EXPECT_TRUE(TQUtils::isEffectPlaying(music)) << "stopping effects keeps the music";

    // The list of exceptions holds file paths, not keys. With "pop" gone, "talk" moves from index
    // 1 to 0, so an index must not be kept across a clear.
    TQUtils::clearAllEffectExcept({files["voice.mp3"]});
    EXPECT_EQ(TQUtils::getEffectIndexByKey("pop"), -1);
    EXPECT_EQ(TQUtils::getEffectIndexByKey("talk"), 0);
    TQUtils::clearAllEffect();
    EXPECT_TRUE(TQUtils::registeredEffectFiles().empty());
}

TEST_F(TQUtilsSound, EffectsEndWithTheirClip) {
    TQUtils::addEffect(files["pop.mp3"]);
    int id = TQUtils::playEffect("pop");
    harness->advance(0.9);
    EXPECT_TRUE(TQUtils::isEffectPlaying(id));
    // 0.9 and 0.2 make 1.1 seconds, past the clip's one second, and the sound ends without a stop
    // call.
    harness->advance(0.2);
    EXPECT_FALSE(TQUtils::isEffectPlayingOrPaused(id));
}

}  // namespace

// The game's audio controller over the real sound table: the launch preload, the greeting and "put" blockers,
// the delayed laugh, file choice of a two-file voice, background music, and the keys without a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CommonSound.h"
#include "app/ConfigLanguageSetting.h"
#include "app/GameApp.h"
#include "kit/TQUtils.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/data/FileUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/TempDir.h"

namespace {

using eng::AudioCallKind;
using mivel::test::Harness;

// Every file of the table as a small file in a folder of its own, found through a search path.
class SoundFolder {
public:
    // The search paths are copied before the folder is added, so the destructor can put back
    // exactly what was there. Cached lookups are purged afterwards, since a remembered one would
    // bypass the new folder.
    SoundFolder() : saved_(eng::FileUtils::getInstance().searchPaths()) {
        // One byte is enough because nothing decodes the files; start gives the clips their
        // lengths.
        for (const std::string& file : SoundTemplate::tableFiles())
            dir_.write(file, "x");
        eng::FileUtils::getInstance().addSearchPath(dir_.path());
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    // The body runs before dir_ is destroyed, so the folder is off the search path by the time it
    // goes away.
    ~SoundFolder() { eng::FileUtils::getInstance().setSearchPaths(saved_); }

private:
    eng::testing::TempDir dir_;
    std::vector<std::string> saved_;
};

// The folder is declared first, so the files are there before the harness is built and stay until
// it is gone. start is a call of its own and not SetUp, because the launch test needs a harness
// that runs the real app.
class CommonSound : public ::testing::Test {
protected:
    // Runs an empty scene with every clip one second long, unless set otherwise.
    void start() {
        harness = std::make_unique<Harness>();
        for (const std::string& file : SoundTemplate::tableFiles())
            harness->audio().setClipLength(file, 1.0);
    }
    // Names come from the file, not from the key asked for: "BGM:main" and "BGM:P001" both read
    // "background2".
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const eng::AudioCall& call : harness->audio().callsOf(AudioCallKind::Play))
            names.push_back(TQUtils::getEffectKeyByFileName(call.path));
        return names;
    }

    SoundFolder folder;
    mivel::test::RecordingPlatform platform;
    std::unique_ptr<Harness> harness;
};

TEST_F(CommonSound, LoadCommonEffectPreloadsEachFileOnceInGroupOrder) {
    start();
    Common::loadCommonEffect();
    // This is a reference, not a copy, so the last check sees whatever the second preload might
    // have added.
    const std::vector<std::string>& registered = TQUtils::registeredEffectFiles();
    std::vector<std::string> files = SoundTemplate::tableFiles();
    EXPECT_EQ(registered.size(), files.size());
    // Equal sizes and equal sets together mean that each file is registered exactly once.
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()),
              std::set<std::string>(files.begin(), files.end()));
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "sound/background2.mp3"), 1);
    EXPECT_EQ(harness->audio().callsOf(AudioCallKind::Load).size(), files.size());
    EXPECT_EQ(registered.front(), "sound/back.mp3") << "Common comes first, in key order";
    EXPECT_EQ(registered.back(), "sound/background_underwater.mp3") << "BGM comes last";

    Common::loadCommonEffect();
    EXPECT_EQ(registered.size(), files.size()) << "a second preload adds nothing";
}

TEST_F(CommonSound, LaunchPreloadsEverySound) {
    GameApp app;
    // The preload must come from the app's own launch, as nothing here calls loadCommonEffect.
    Harness launched(&app);
    EXPECT_EQ(TQUtils::registeredEffectFiles().size(), SoundTemplate::tableFiles().size());
}

TEST_F(CommonSound, ResetCachesLoadsTheCommonGroupsAgain) {
    start();
    Common::loadCommonEffect();
    int id = Common::sound.play("Common:words");
    Common::sound.resetCaches();
    EXPECT_FALSE(TQUtils::isEffectPlaying(id));
    EXPECT_EQ(harness->audio().callsOf(AudioCallKind::Unload).size(), SoundTemplate::tableFiles().size());
    EXPECT_EQ(TQUtils::registeredEffectFiles().size(), SoundTemplate::tableFiles().size());
    // The replay follows at once, with no time passing, so only a cleared blocker lets it through.
    EXPECT_NE(Common::sound.play("Common:words"), -1) << "its own blocker was forgotten";
}

TEST_F(CommonSound, AGreetingWaitsForTheOtherGreetingOfTheSameVoice) {
    start();
    ASSERT_NE(Common::sound.play("Common:happy_boy"), -1);
    harness->advance(0.5);
    EXPECT_EQ(Common::sound.play("Common:hi_boy"), -1);
    EXPECT_EQ(Common::sound.play("Common:happy_boy"), -1);
    EXPECT_NE(Common::sound.play("Common:hi_girl"), -1) << "the girl's greetings are separate";
    // Of the four calls so far two were refused, and a refused one starts no clip.
    EXPECT_EQ(played().size(), 2u);
    // That makes 1.2 s since the boy's greeting began.
    harness->advance(0.7);  // the boy's greeting was cut at its 1 s limit
    EXPECT_NE(Common::sound.play("Common:hi_boy"), -1);
}

TEST_F(CommonSound, PutIsRefusedUntilItsFirstClipIsCut) {
    start();
    ASSERT_NE(Common::sound.play("Common:put"), -1);
    harness->advance(0.15);
    EXPECT_EQ(Common::sound.play("Common:put"), -1);
    // Half a second has passed in all, while the clip is set to last one second; the refusal
    // therefore ends with the cut and not with the clip's natural end.
    harness->advance(0.35);
    EXPECT_NE(Common::sound.play("Common:put"), -1);
    EXPECT_EQ(played(), (std::vector<std::string>{"Common_put", "Common_put"}));
}

TEST_F(CommonSound, TheLaughStartsThreeSecondsAfterItIsAskedFor) {
    start();
    // The request is accepted, but a clip that has not started has no id to return, so -1 does not
    // mean a refusal here.
    EXPECT_EQ(Common::sound.play("Common:voice09_girl"), -1);
    harness->advance(2.85);
    EXPECT_TRUE(played().empty());
    // The clock now stands at 3.15 s, just past the delay.
    harness->advance(0.3);
    EXPECT_EQ(played(), std::vector<std::string>{"laugh"});
    int id = harness->audio().callsOf(AudioCallKind::Play)[0].id;
    // Asking again while the laugh plays returns the running clip's id and starts no second wait.
    EXPECT_EQ(Common::sound.play("Common:voice09_girl"), id);
}

TEST_F(CommonSound, ATwoFileVoiceAlternatesItsFiles) {
    start();
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Common::sound.play("Common:hi_girl"), -1) << i;
        // Each one-second clip is over before the next request, or the greeting's blocker would
        // refuse it.
        harness->advance(1.2);
    }
    std::vector<std::string> got = played();
    ASSERT_EQ(got.size(), 6u);
    // Only neighbours are compared, so either file may come first.
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_NE(got[i], got[i - 1]) << i;
}

TEST_F(CommonSound, BackgroundMusicKeepsPlayingTheSameFile) {
    start();
    Common::sound.playBackgroundMusic("BGM:main");
    int music = TQUtils::getBackgroundMusicId();
    Common::sound.playBackgroundMusic("BGM:P001");
    EXPECT_EQ(TQUtils::getBackgroundMusicId(), music) << "both play background2";
    Common::sound.playBackgroundMusic("BGM:P003");
    EXPECT_NE(TQUtils::getBackgroundMusicId(), music);
    // Three requests make two plays, because the second named the file already playing.
    EXPECT_EQ(played(), (std::vector<std::string>{"background2", "background3"}));
}

TEST_F(CommonSound, KeysWithoutARowAreSilent) {
    start();
    Common::loadCommonEffect();
    // The comma operator starts the music first and then reads its id, so the end of the test can
    // prove that no unknown key replaced it.
    int music = (Common::sound.playBackgroundMusic("BGM:welcome"), TQUtils::getBackgroundMusicId());
    for (const char* key : {"P004:sfx_03", "P005:sfx_04", "Sea:sea_09", "Sea:Sea:sea_08"}) {
        EXPECT_EQ(Common::sound.play(key), -1) << key;
        EXPECT_FALSE(Common::sound.isPlaying(key)) << key;
        Common::sound.playBackgroundMusic(key);
        // The log is read after all three calls, so it shows that the key was reported but not by
        // which of them.
        EXPECT_TRUE(harness->logged(std::string("no sound row for ") + key, "TQUtils")) << key;
    }
    EXPECT_EQ(played(), std::vector<std::string>{"background1"});
    EXPECT_EQ(TQUtils::getBackgroundMusicId(), music);
}

}  // namespace

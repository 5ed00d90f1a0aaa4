// The welcome scene of the launched game on the sample pack: the opening from the splash, the start button
// that appears with the end of the intro, the greetings, the laugh and the happy voices, the back key, the
// toolbar, and layouts whose title figure or intro is missing.
#include "app/Welcome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/CommonSound.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "framework/HXModalDialog.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonDataCache.h"
#include "kit/TQUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/RecordingPlatform.h"

namespace {

using mivel::test::countPlayed;
using mivel::test::Harness;
using mivel::test::requestedScene;

// Clip names of the voices, as the sound table plays them.
const std::vector<std::string> kGreetings{"voice09_boy", "voice09_girl"};
const std::vector<std::string> kLaugh{"laugh"};
// One happy voice may be any of these clips, so the tests count the four together and do not
// depend on which one was picked.
const std::vector<std::string> kHappyVoices{"voice00_boy_haha_01", "voice00_girl_boy_02",
                                            "voice00_girl_haha_01", "voice00_girl_haha_02"};

// The welcome layout with its start button and without the title figure.
constexpr const char* kLayoutWithoutTitle = R"({"widgetTree": {"classname": "Panel",
  "options": {"name": "root", "width": 1363, "height": 768, "ignoreSize": false},
  "children": [{"classname": "Button", "children": [],
    "options": {"name": "start", "x": 681.5, "y": 150, "visible": true,
                "normalData": {"path": "game/welcome/start.png"}}}]}})";
// The title figure of the sample pack's welcome layout.
constexpr const char* kTitleSkeletonFile = "game/skeleton/title/title.json";

// Tests start the game with launch(), or the scene by itself with showAlone(), then move time
// forward through the harness and read the results from the played clips, the requested scene and
// the recorded platform calls.
class WelcomeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A test can fail before it has built a harness, as the missing-intro case does when its
        // rename fails, so the pointer is checked first. Settling needs the harness and therefore
        // comes before the reset.
        if (harness) mivel::test::settle(*harness);
        harness.reset();
    }
    // Launches the game and steps until the splash has handed over to the welcome scene.
    Welcome* launch() {
        // The harness gets a pointer to the app, so the app must outlive it. If the welcome scene
        // is not running within 4 s the result is null, which is why callers assert on it before
        // using the scene.
        harness = std::make_unique<Harness>(&app);
        return harness->runUntil([] { return mivel::test::runningLayer<Welcome>() != nullptr; }, 4)
                   ? mivel::test::runningLayer<Welcome>()
                   : nullptr;
    }
    // Shows a welcome scene on its own, as the loading scene does.
    Welcome* showAlone() {
        // No app is handed over here, so there is no splash to wait for. Anything the scene reads
        // while it is built, such as the device type or an overridden pack file, must be set
        // before this call.
        harness = std::make_unique<Harness>();
        eng::Director::getInstance().replaceScene(Welcome::createScene(nullptr));
        harness->step(2);
        return mivel::test::runningLayer<Welcome>();
    }
    double now() const {
        // Time is counted in whole frames, so a measured moment can be off by about one frame. The
        // tests use this value for differences between two moments.
        return harness->host().frameStep() * double(eng::Director::getInstance().getTotalFrames());
    }
    // Seconds from now until the count of the clips grows past its current value (-1 when it does not).
    double secondsUntilPlayed(const std::vector<std::string>& clips, double limit) {
        // The count is taken before stepping, so clips that have already played do not satisfy the
        // wait. At least one more frame has to pass, which makes a successful result greater than
        // 0 and easy to tell from -1.
        int before = countPlayed(*harness, clips);
        double start = now();
        if (!harness->runUntil([&] { return countPlayed(*harness, clips) > before; }, limit)) return -1;
        return now() - start;
    }
    double introSeconds(Welcome* welcome) const {
        // The length comes from the loaded skeleton, so the timing follows the sample pack if its
        // intro changes. The title figure and its intro must both exist, so the tests of
        // incomplete layouts cannot use this.
        return welcome->getTitleAnimation()->getAnimation(Welcome::kIntroAnimation.name())->duration();
    }

    // Members are destroyed in reverse order of declaration: the harness goes before the app it
    // points to, and this recorder goes last.
    mivel::test::RecordingPlatform platform;
    // A field and not a local of the test, because the listener that raises it refers to it and is
    // still registered when TearDown settles the harness after the test body has ended.
    int preloaded = 0;
    GameApp app;
    std::unique_ptr<Harness> harness;
};

TEST_F(WelcomeTest, TheLoadingSceneBuildsTheWelcomeOnceItsLayoutIsPreloaded) {
    harness = std::make_unique<Harness>();
    // The listener has to be in place before the loading scene is requested, or the notification
    // could pass unheard.
    eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
        TQLayerJsonPreload::kCompleteNotification, [&](eng::EventCustom*) { ++preloaded; });
    ASSERT_NE(Loading::gotoScene(GameNumber::Welcome, nullptr), nullptr);
    // The preloader works in real time on its own threads.
    ASSERT_TRUE(harness->runUntil([] { return mivel::test::runningLayer<Welcome>() != nullptr; }, 30));
    // Exactly one notification: a second would mean the preload was announced twice for a single
    // change of scene.
    EXPECT_EQ(preloaded, 1);
    Welcome* welcome = mivel::test::runningLayer<Welcome>();
    EXPECT_NE(welcome->getStartButton(), nullptr);
    EXPECT_NE(welcome->getTitleAnimation(), nullptr);
}

// The test looks at both sides of the intro's end, 0.1 s before and 0.1 s after it, and then taps
// twice in quick succession to see that one voyage is requested.
TEST_F(WelcomeTest, TheStartButtonAppearsWhenTheIntroEndsAndStartsTheVoyage) {
    Welcome* welcome = launch();
    ASSERT_NE(welcome, nullptr);
    TQButton* start = welcome->getStartButton();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(mivel::test::find(Welcome::kStartButton), start);
    ASSERT_NE(welcome->getTitleAnimation(), nullptr);
    EXPECT_EQ(welcome->getTitleAnimation()->getPlayingAnimationName(0), Welcome::kIntroAnimation.name());

    // launch() returns as soon as the scene is running, when the intro has just begun, so this
    // stops about 0.1 s short of its end.
    harness->advance(introSeconds(welcome) - 0.1);
    EXPECT_FALSE(start->isVisible());
    // The tap goes to the button's place on screen, which can be worked out although the button is
    // hidden.
    harness->tap(Harness::worldCentre(*start));
    EXPECT_EQ(requestedScene(), GameNumber::None) << "a hidden button cannot be tapped";
    EXPECT_EQ(countPlayed(*harness, kGreetings), 0);

    // Together with the earlier advance this reaches about 0.1 s past the end of the intro, enough
    // for the button, the idle loop and the greeting to have started.
    harness->advance(0.2);
    EXPECT_TRUE(start->isVisible());
    EXPECT_NE(start->getActionByTag(TQButton::kTagIdle), nullptr) << "the idle animation runs";
    EXPECT_EQ(welcome->getTitleAnimation()->getPlayingAnimationName(0), Welcome::kIdleAnimation.name());
    EXPECT_TRUE(welcome->getTitleAnimation()->isAnimationLoop(0));
    EXPECT_EQ(countPlayed(*harness, kGreetings), 1);

    ASSERT_TRUE(mivel::test::tap(*harness, Welcome::kStartButton));
    // These 0.2 s keep the second tap inside the 500 ms during which repeated clicks are ignored.
    harness->advance(0.2);
    // Where the button was: the scene is fading out, so it is no longer the running one.
    harness->tap(Harness::worldCentre(*start));
    EXPECT_EQ(requestedScene(), GameNumber::Select);
    // The click sound counts accepted clicks, so it shows the ignored tap even though the
    // requested scene would be Select either way.
    EXPECT_EQ(countPlayed(*harness, {"button2"}), 1) << "the second tap within 500 ms is ignored";
}

TEST_F(WelcomeTest, TheGreetingIsFollowedByTheLaughThreeSecondsLaterAndThenByHappyVoices) {
    Welcome* welcome = launch();
    ASSERT_NE(welcome, nullptr);
    ASSERT_GT(secondsUntilPlayed(kGreetings, 3), 0);
    double greeted = now();
    // Each wait starts where the previous one ended, so the laugh is looked for from the frame of
    // the greeting, and the limit of 4 s leaves a second to spare over the expected 3 s.
    ASSERT_GT(secondsUntilPlayed(kLaugh, 4), 0);
    EXPECT_NEAR(now() - greeted, 3.0, 0.12) << "the laugh starts on the sound table's 0.1 s tick";
    // The first happy voice 3.5 s after the greeting, then every 2.5, 3.5 or 4.5 s.
    ASSERT_GT(secondsUntilPlayed(kHappyVoices, 2), 0);
    // The tolerance is far tighter than the laugh's 0.12 s, since this voice is not expected to
    // wait for the sound table's tick.
    EXPECT_NEAR(now() - greeted, 3.5, 0.02);
    for (int i = 0; i < 6; ++i) {
        // The previous wait ended on the frame a voice played, so this is the gap between two
        // neighbouring voices. The limit of 5 s exceeds the longest allowed gap, and a timeout
        // gives -1, which is near none of the three values and fails the check.
        double gap = secondsUntilPlayed(kHappyVoices, 5);
        bool allowed = std::abs(gap - 2.5) < 0.02 || std::abs(gap - 3.5) < 0.02 || std::abs(gap - 4.5) < 0.02;
        EXPECT_TRUE(allowed) << gap;
    }
    EXPECT_NE(welcome->getActionByTag(Welcome::kHappyVoiceActionTag), nullptr) << "re-armed";
    // Six gaps of at least 2.5 s make 15 s or more of idling, time for several loops to complete
    // on the track that greeted.
    EXPECT_EQ(countPlayed(*harness, kGreetings), 1) << "idle loops never greet again";
}

TEST_F(WelcomeTest, LeavingStopsTheVoicesAndTheLaughStillToCome) {
    Welcome* welcome = launch();
    ASSERT_NE(welcome, nullptr);
    ASSERT_GT(secondsUntilPlayed(kGreetings, 3), 0);
    // Later waits are measured from the greeting, because the laugh and the first happy voice are
    // both timed from it.
    double greeted = now();
    harness->advance(0.1);  // the button shows on the next frame
    ASSERT_TRUE(mivel::test::tap(*harness, Welcome::kStartButton));
    ASSERT_EQ(requestedScene(), GameNumber::Select);
    // The count is taken after leaving and compared again at the end, so the check concerns voices
    // that start after the tap.
    int happy = countPlayed(*harness, kHappyVoices);
    // Past the moments the laugh (3 s) and the first happy voice (3.5 s) were due. The loading scene, without
    // a pet selection yet, builds the welcome again, whose own greeting comes later than that.
    harness->advance(3.6 - (now() - greeted));
    // The laugh was requested with the greeting and was still waiting out its delay, so leaving
    // has to cancel a sound that has not begun as well as those already playing.
    EXPECT_EQ(countPlayed(*harness, kLaugh), 0) << "asked for before the scene was left";
    EXPECT_EQ(countPlayed(*harness, kHappyVoices), happy);
}

// The listener is called by hand with completions that are not the intro's: first one on another
// track, then one on the intro's own track while the idle animation is playing there.
TEST_F(WelcomeTest, OnlyTheEndOfTheIntroStartsTheGreeting) {
    Welcome* welcome = launch();
    ASSERT_NE(welcome, nullptr);
    welcome->aniListener(1, 1);  // a completion on a track where the intro does not play
    harness->step();
    EXPECT_EQ(countPlayed(*harness, kGreetings), 0);
    EXPECT_FALSE(welcome->getStartButton()->isVisible());
    ASSERT_GT(secondsUntilPlayed(kGreetings, 3), 0) << "the intro's end still greets";
    // Track 0 alone does not identify the intro, since the idle loop runs on it too by now. This
    // completion must not greet again.
    welcome->aniListener(0, 2);
    harness->advance(4.5);  // two idle loops
    EXPECT_EQ(countPlayed(*harness, kGreetings), 1);
}

TEST_F(WelcomeTest, TheBackKeyAsksThePlatformToLeaveTheGameOnce) {
    Welcome* welcome = launch();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->getPopupMenu(), nullptr);
    EXPECT_EQ(welcome->getSnapshotLayer(), nullptr);
    // There is no popup menu at this point, so the call has to cope with having nothing to move
    // out.
    welcome->moveOutPopupMenu();
    EXPECT_EQ(welcome->getBackButton(), nullptr) << "the welcome scene never gets a back button";
    // Calls recorded during the launch are dropped, so the count below belongs to the back key
    // alone.
    platform.clear();
    harness->pressBack();
    harness->advance(0.5);
    EXPECT_EQ(platform.callsOf(device::BridgeAction::LeaveGame).size(), 1u);
    EXPECT_EQ(requestedScene(), GameNumber::None);
    // The scene keeps running after the key, because leaving is handed to the platform and is not
    // a change of scene.
    EXPECT_EQ(mivel::test::runningLayer<Welcome>(), welcome);
}

// One row per kind of screen. The device text is what the platform answers when asked for the
// device type.
struct DeviceCase {
    const char* device;
    eng::Vec2 offset;  // from the visible rectangle's bottom right
};

class WelcomeOnDevice : public WelcomeTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(WelcomeOnDevice, TheMusicSwitchSitsFurtherInOnSmallScreens) {
    const DeviceCase& c = GetParam();
    // The answer is set before the scene exists, so the toolbar is laid out for this device from
    // the start.
    platform.answer(device::BridgeAction::DeviceType, c.device);
    Welcome* welcome = showAlone();
    ASSERT_NE(welcome, nullptr);
    TQButton* music = welcome->getToolbar()->getButtonByTag(HXToolbar::kMusicButtonTag);
    ASSERT_NE(music, nullptr);
    eng::Director& director = eng::Director::getInstance();
    // Adding the full width to the visible origin gives the bottom right corner. With an area 1363
    // wide that starts at (0, 0), the phone's offset of (-160, 20) puts the button at (1203, 20).
    eng::Vec2 corner = director.getVisibleOrigin() + eng::Vec2(director.getVisibleSize().width, 0);
    EXPECT_EQ(music->getPosition(), corner + c.offset) << c.device;
    // With this anchor the position is the button's own bottom right corner, so the offsets are
    // the margins between the two corners.
    EXPECT_EQ(music->getAnchorPoint(), eng::Vec2(1, 0));
    EXPECT_EQ(music->getSpriteFileName(), "button/uiButton015.png");
}

INSTANTIATE_TEST_SUITE_P(Devices, WelcomeOnDevice,
                         ::testing::Values(DeviceCase{"iPhone5", {-160, 20}},
                                           DeviceCase{"Nexus 7", {-115, 25}}),
                         [](const auto& info) {
                             // Test names may hold letters and digits but no spaces, so "Nexus 7"
                             // cannot be used directly. Names must also be unique: a further row
                             // needs a different rule here, as this one yields just two names.
                             return std::string(info.param.device[0] == 'i' ? "Phone" : "Tablet");
                         });

TEST_F(WelcomeTest, TheToolbarOpensTheInformationDialogAndThePageForParents) {
    Welcome* welcome = launch();
    ASSERT_NE(welcome, nullptr);
    TQButton* info = welcome->getToolbar()->getButtonByTag(Welcome::kTagInfo);
    TQButton* parents = welcome->getToolbar()->getButtonByTag(Welcome::kTagParents);
    ASSERT_TRUE(info && parents);

    EXPECT_TRUE(harness->tap(parents));
    ASSERT_EQ(platform.callsOf(device::BridgeAction::ParentsPage).size(), 1u);
    EXPECT_EQ(platform.callsOf(device::BridgeAction::ParentsPage)[0].text,
              "mivel-android|https://mivel.example/parents");

    // The tap still lands on the button and returns true. What the 500 ms limit suppresses is the
    // click's effect, so the dialog's absence is the real check.
    EXPECT_TRUE(harness->tap(info));
    EXPECT_EQ(mivel::test::findLayer<HXModalDialog>(welcome), nullptr) << "within 500 ms of the last tap";
    harness->advance(0.5);
    EXPECT_TRUE(harness->tap(info));
    HXModalDialog* dialog = mivel::test::findLayer<HXModalDialog>(welcome);
    ASSERT_NE(dialog, nullptr);
    harness->advance(0.5);
    EXPECT_EQ(mivel::test::findLayout(PBase::kInfoDialog), dialog->getContentNode());

    // The version is supplied before the contact tap because the mail's subject is built from it:
    // "2.1" becomes "Mivel V2.1".
    platform.answer(device::BridgeAction::AppVersion, "2.1");
    ASSERT_TRUE(mivel::test::tap(*harness, PBase::kInfoContactUs));
    ASSERT_EQ(platform.callsOf(device::BridgeAction::Mail).size(), 1u);
    EXPECT_EQ(platform.callsOf(device::BridgeAction::Mail)[0].text, "support@mivel.example|Mivel V2.1||");
    ASSERT_TRUE(mivel::test::tap(*harness, PBase::kInfoRateUs));
    ASSERT_EQ(platform.callsOf(device::BridgeAction::PromptRating).size(), 1u);

    ASSERT_TRUE(mivel::test::tap(*harness, PBase::kInfoClose));
    // The dialog is given a second to close before it is looked for again.
    harness->advance(1.0);
    EXPECT_EQ(mivel::test::findLayer<HXModalDialog>(welcome), nullptr) << "closed and removed";
}

// The second field also picks the setup: with a line the whole layout is replaced by the one
// without a title, and with null the skeleton is edited so that the figure loads but lacks its
// intro.
struct MissingCase {
    const char* what;
    const char* lookUpLine;  // what the title's handle logs, if anything
};

class WelcomeWithout : public WelcomeTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(WelcomeWithout, AMissingTitleFigureOrIntroStillShowsTheStartButton) {
    const MissingCase& c = GetParam();
    // The override must be written before the scene is shown, since the scene reads the files
    // while it is built.
    mivel::test::PackOverride pack;
    if (c.lookUpLine) {
        pack.write(Welcome::kLayout.path(), kLayoutWithoutTitle);
    } else {
        std::string withoutIntro = mivel::test::PackOverride::sample(kTitleSkeletonFile);
        // A failed rename ends the test here, because it would otherwise run on an intact intro
        // and prove nothing.
        ASSERT_TRUE(TQUtils::replaceAll(withoutIntro, Welcome::kIntroAnimation.name(), "aniSomethingElse"));
        pack.write(kTitleSkeletonFile, withoutIntro);
    }
    Welcome* welcome = showAlone();
    ASSERT_NE(welcome, nullptr) << c.what;
    // There is no intro to wait for, so a few frames must be enough for the button and the
    // greeting to appear.
    harness->step(2);
    ASSERT_NE(welcome->getStartButton(), nullptr) << c.what;
    EXPECT_TRUE(welcome->getStartButton()->isVisible()) << c.what;
    EXPECT_EQ(countPlayed(*harness, kGreetings), 1) << c.what;
    EXPECT_TRUE(harness->logged("no title intro aniShouye01", "TQUtils")) << c.what;
    // Comparing the two truth values checks both directions: the line must be logged when the
    // figure is missing and must be absent when just the intro is.
    EXPECT_EQ(harness->logged("has no skeleton 'ani'", "TQUtils"), c.lookUpLine != nullptr) << c.what;
    if (c.lookUpLine) {
        EXPECT_TRUE(harness->logged(c.lookUpLine, "TQUtils")) << c.what;
    }
    ASSERT_TRUE(mivel::test::tap(*harness, Welcome::kStartButton)) << c.what;
    EXPECT_EQ(requestedScene(), GameNumber::Select) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WelcomeWithout,
    ::testing::Values(MissingCase{"NoTitleFigure", "Welcome: game/json/welcome.json has no skeleton 'ani'"},
                      MissingCase{"NoIntro", nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

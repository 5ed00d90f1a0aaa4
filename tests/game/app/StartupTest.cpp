// Start-up and sessions: the splash's minimum time, the view and rating prompt at launch, the 30 s session
// rule, the loop stopped in the background, and the scene registry's numbers and names.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Common.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "app/Splash.h"
#include "app/Welcome.h"
#include "framework/HXDecryptFileUtils.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/SelectShip.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingPlatform.h"

namespace {

using mivel::test::Harness;
using mivel::test::RecordingPlatform;

// Only its address matters: it differs from the welcome's own function, so the registry test can
// tell which registration was kept.
eng::Scene* createOther(void*) {
    return nullptr;
}

// Makes the welcome's build take `ms` of virtual time: its layout file costs that much to read. The reads
// stay unscrambled as the game reads them.
class SlowWelcomeBuild {
public:
    explicit SlowWelcomeBuild(int64_t ms) {
        // The lambda runs after this constructor has returned, so it holds its own copy of the
        // time.
        eng::FileUtils::getInstance().setDataHook([ms](const std::string& path, std::vector<uint8_t>& bytes) {
            HXDecryptFileUtils::getInstance().decryptData(bytes);
            // Compares only the end of the path, so the folder in front does not matter. Only the
            // virtual clock moves, so a slow build costs the test no real time.
            if (path.ends_with(Welcome::kLayout.path())) eng::Clock::advanceMilliseconds(ms);
        });
    }
    ~SlowWelcomeBuild() {
        HXDecryptFileUtils::getInstance().setDecryptDisabled();
        HXDecryptFileUtils::install();
    }
};

// Looks only at the direct children of the running scene, unlike findLayer, which also searches
// deeper and inside a transition. A welcome that is still being brought in does not count as
// shown.
Welcome* findWelcome() {
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    if (!running) return nullptr;
    for (eng::Node* child : running->getChildren()) {
        if (auto* welcome = dynamic_cast<Welcome*>(child)) return welcome;
    }
    return nullptr;
}

// The recorder is a member, so it exists before the app and harness that a test body creates and
// is destroyed after them.
class Startup : public ::testing::Test {
protected:
    RecordingPlatform platform;
};

TEST_F(Startup, SplashShowsTheWelcomeNoSoonerThanThreeSeconds) {
    // The three seconds include the build: one of 1000 ms leaves 2.0 s to wait, one of 3500 ms has
    // used them up and leaves none.
    struct Case {
        int64_t buildMs;
        double secondsUntilShown;  // after the welcome was built
    } cases[] = {{1000, 2.0}, {3500, 0.0}};
    for (const Case& c : cases) {
        GameApp app;
        // Comes after the app, which installs the unscrambler, and before the harness, whose first
        // frame already reads the layout file.
        SlowWelcomeBuild slow(c.buildMs);
        Harness h(&app);  // its first frame runs the splash's one-shot, which builds the welcome
        if (c.secondsUntilShown > 0) {
            // Probes both sides of the limit: nothing at 1.95 s, and the welcome by 2.05 s.
            h.advance(c.secondsUntilShown - 0.05);
            EXPECT_EQ(findWelcome(), nullptr) << c.buildMs;
            EXPECT_TRUE(platform.callsOf(device::BridgeAction::FirstSceneShown).empty());
            h.advance(0.1);
        } else {
            EXPECT_EQ(platform.callsOf(device::BridgeAction::FirstSceneShown).size(), 1u)
                << "switched in the same callback";
            // The bridge has been told already, but one more frame is needed before the welcome is
            // looked for in the running scene.
            h.step();
        }
        ASSERT_NE(findWelcome(), nullptr) << c.buildMs;
        EXPECT_EQ(platform.callsOf(device::BridgeAction::FirstSceneShown).size(), 1u);
        // Both cases share the recorder; without this the second would still see the first one's
        // call.
        platform.clear();
    }
}

// Forces the failure path by building no scene, while the rest of the splash runs unchanged.
class SplashWithoutWelcome : public Splash {
protected:
    eng::Scene* buildWelcomeScene() override { return nullptr; }
};

TEST_F(Startup, ASplashWhoseWelcomeFailsHandsOverToTheLoadingScene) {
    // No app is passed, so the splash put in by hand below is the one under test.
    Harness h;
    auto* splash = new SplashWithoutWelcome();
    ASSERT_TRUE(splash->init());
    // Gives up the reference from new; from here on the scene that takes the splash as a child
    // keeps it alive.
    splash->autorelease();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(splash);
    eng::Director::getInstance().replaceScene(scene);
    h.step(2);
    EXPECT_TRUE(h.logged("no welcome scene could be built; the loading scene tries again", "TQUtils"));
    // Stays just short of three seconds together with the two frames above; the 0.3 s further down
    // go past them.
    h.advance(2.8);
    EXPECT_TRUE(platform.callsOf(device::BridgeAction::FirstSceneShown).empty())
        << "the splash still waits out its three seconds";
    h.advance(0.3);
    EXPECT_EQ(platform.callsOf(device::BridgeAction::FirstSceneShown).size(), 1u);
    EXPECT_TRUE(Loading::isChangeInProgress());
    // The loading scene waits for the welcome's preload, which runs in real time on the preloader's threads.
    EXPECT_TRUE(h.runUntil([&] { return findWelcome() != nullptr; }, 30))
        << "built again by the loading scene";
}

TEST_F(Startup, AFirstSceneOtherThanTheWelcomeIsReachedThroughTheLoadingScene) {
    // The splash and its bridge call are skipped.
    GameApp app;
    app.setFirstScene(GameNumber::SelectShip);
    Harness h(&app);
    // Longer than the splash's three seconds, so a splash started by mistake would have made its
    // bridge call by now.
    h.advance(4.0);
    EXPECT_NE(mivel::test::runningLayer<SelectShip>(), nullptr);
    EXPECT_EQ(findWelcome(), nullptr);
    EXPECT_TRUE(platform.callsOf(device::BridgeAction::FirstSceneShown).empty());
}

TEST(GameNumberNames, EveryNameLeadsBackToItsNumberInAnyCase) {
    // Counts through the enum values, so the numbers from Welcome to P010 must stay without gaps
    // and each needs a name.
    for (int n = int(GameNumber::Welcome); n <= int(GameNumber::P010); ++n) {
        std::string name = gameNumberName(GameNumber(n));
        ASSERT_FALSE(name.empty()) << n;
        EXPECT_EQ(gameNumberNamed(name), GameNumber(n));
        std::transform(name.begin(), name.end(), name.begin(), ::toupper);
        EXPECT_EQ(gameNumberNamed(name), GameNumber(n)) << name;
    }
    // A name has to match as a whole: empty text, a shortened or lengthened name, a game past the
    // last one and a bare number all give None.
    for (const char* wrong : {"", "oce", "oceans", "p011", "3"}) {
        EXPECT_EQ(gameNumberNamed(wrong), GameNumber::None) << wrong;
    }
    // None has an empty name, not a null one, and the empty name leads back to None above.
    EXPECT_STREQ(gameNumberName(GameNumber::None), "");
}

TEST_F(Startup, LaunchSetsTheViewAndAsksForARatingAfterTwoSeconds) {
    GameApp app;
    // A frame twice as wide as high keeps the width scale at 1, while the height scale drops to
    // 681.5 / 768, about 0.887.
    Harness h(&app, {.frameSize = {2160, 1080}});
    EXPECT_NEAR(TO_SCALE_WIDTH, 1.0f, 1e-5);
    EXPECT_NEAR(TO_SCALE_HEIGHT, 681.5f / 768, 1e-5);
    EXPECT_EQ(eng::Director::getInstance().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(GameManager::getInstance()->m_specialGameOrder.size(), 4u);
    EXPECT_TRUE(h.logged("applicationDidFinishLaunching: mivel-store", "TQUtils"));
    // The prompt is due at two seconds: none may be recorded at 1.9 s, and exactly one at 2.05 s.
    h.advance(1.9);
    EXPECT_TRUE(platform.callsOf(device::BridgeAction::CheckRating).empty());
    h.advance(0.15);
    ASSERT_EQ(platform.callsOf(device::BridgeAction::CheckRating).size(), 1u);
    // The text is one comma-separated string whose first field is empty, hence the leading comma.
    EXPECT_EQ(platform.callsOf(device::BridgeAction::CheckRating)[0].text,
              ",If you like this game please rate it to keep free updates coming. Thanks!,"
              "https://store.example/apps/mivel,0");
}

TEST_F(Startup, ThirtySecondsAwayStartANewSession) {
    // The limit itself belongs to the new session: 29999 ms away still resumes the old one, 30000
    // ms does not.
    struct Case {
        int64_t awayMs;
        bool newSession;
    } cases[] = {{29999, false}, {30000, true}};
    for (const Case& c : cases) {
        GameApp app;
        Harness h(&app);
        h.advance(2.5);  // past the launch's own rating check
        platform.clear();
        h.background(c.awayMs);
        // The resume message must appear exactly when no new session starts, so both cases are
        // checked by one comparison.
        EXPECT_EQ(h.logged("applicationWillEnterForeground: session resume less than: 30000", "TQUtils"),
                  !c.newSession)
            << c.awayMs;
        // A new session asks for a rating two seconds after the return, just as a launch does; a
        // resumed one must still have asked for nothing at 2.05 s.
        h.advance(1.9);
        EXPECT_TRUE(platform.callsOf(device::BridgeAction::CheckRating).empty());
        h.advance(0.15);
        EXPECT_EQ(platform.callsOf(device::BridgeAction::CheckRating).size(), c.newSession ? 1u : 0u)
            << c.awayMs;
    }
}

TEST_F(Startup, BackgroundStopsTheLoopUntilForeground) {
    GameApp app;
    Harness h(&app);
    // Calls the app directly instead of using h.background, so that frames can be stepped while it
    // is still in the background.
    app.applicationDidEnterBackground();
    uint64_t frames = eng::Director::getInstance().getTotalFrames();
    h.step(5);
    EXPECT_EQ(eng::Director::getInstance().getTotalFrames(), frames);
    app.applicationWillEnterForeground();
    h.step();
    // Exactly one frame more: the five steps made in the background are not caught up.
    EXPECT_EQ(eng::Director::getInstance().getTotalFrames(), frames + 1);
}

TEST(Registry, TheFirstRegistrationOfANumberStays) {
    // Constructing a loader is what registers it. Welcome is already taken, so this one must leave
    // both of the existing functions in place.
    PLoader second(GameNumber::Welcome, createOther, nullptr);
    ASSERT_NE(PLoader::getLoader(GameNumber::Welcome), nullptr);
    EXPECT_EQ(PLoader::getLoader(GameNumber::Welcome)->getCreateSceneSelector(), &Welcome::createScene);
    EXPECT_EQ(PLoader::getLoader(GameNumber::Welcome)->getAsyncLoadSceneSelector(),
              &Welcome::asyncLoadSceneResource);
    // A number nobody registered gives null, so callers have to check the result.
    EXPECT_EQ(PLoader::getLoader(GameNumber(99)), nullptr);
}

TEST(Registry, GameNamesAndNumbers) {
    // The number is padded to three digits, so 7 gives P007 and 10 gives P010; the reverse look-up
    // drops the zeros again.
    EXPECT_EQ(Common::getGameName(7), "P007");
    EXPECT_EQ(Common::getGameName(10), "P010");
    EXPECT_EQ(Common::getGameNumber("P010"), 10);
    EXPECT_EQ(Common::getGameNumber("P001"), 1);
    // An empty name gives 0, which is not the number of a game, as P001 is 1.
    EXPECT_EQ(Common::getGameNumber(""), 0);
    EXPECT_EQ(miniGameIndex(GameNumber::P001), 1);
}

}  // namespace

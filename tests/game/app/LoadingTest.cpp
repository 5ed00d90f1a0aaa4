// The loading scene: its minimum time, building the next scene only after its preloads, one build per
// change, and the fallback for an unregistered number.
#include "app/Loading.h"

#include <gtest/gtest.h>

#include "app/PLoader.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;

// These three numbers are used by the tests alone. 40 and 41 are registered through the PLoader
// objects below, while 42 is left without one so that it takes the fallback.
constexpr GameNumber kQuick = GameNumber(40);
constexpr GameNumber kPreloading = GameNumber(41);
constexpr GameNumber kNobody = GameNumber(42);

// These globals are how the tests talk to createTestScene(), which is a plain function and has no
// fixture to read from. SetUp() must reset them, since they outlive each test.
int64_t gBuildMs = 0;
int gBuilt = 0;
void* gLastParameter = nullptr;

// Building costs no real time here: the virtual clock is moved by gBuildMs, so a slow scene can be
// imitated exactly. The count and the parameter are noted for the tests to check afterwards.
eng::Scene* createTestScene(void* parameter) {
    eng::Clock::advanceMilliseconds(gBuildMs);
    ++gBuilt;
    gLastParameter = parameter;
    eng::Scene* scene = eng::Scene::create();
    // nextSceneShown() recognises the scene by this name, so both places must use the same text.
    scene->setName("next");
    return scene;
}

// Announces two preloads and completes neither, so the loading scene stays at two pending until a
// test sends the completions itself.
bool startTwoPreloads() {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchCustomEvent(TQLayerJsonPreload::kStartNotification);
    dispatcher.dispatchCustomEvent(TQLayerJsonPreload::kStartNotification);
    return true;
}

// Defined at namespace scope so that both numbers are registered before any test body runs.
PLoader gQuick(kQuick, createTestScene, nullptr);
PLoader gPreloading(kPreloading, createTestScene, startTwoPreloads);

// The scene the director is fading to or shows, when it is the one the test built.
bool nextSceneShown() {
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    // During a fade the running scene is the transition itself, so the incoming scene is taken out
    // of it. The next scene therefore counts as shown from the start of its fade.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(running)) running = t->getInScene();
    return running && running->getName() == "next";
}

class LoadingScene : public ::testing::Test {
protected:
    void SetUp() override {
        gBuildMs = 0;
        gBuilt = 0;
        gLastParameter = nullptr;
    }
    // Frames until the next scene starts fading in; the virtual milliseconds that took.
    static int64_t millisecondsUntilShown(Harness& h) {
        // The time is read from the virtual clock, so the result does not depend on the speed of
        // the machine. If the scene never appears, the check fails but the elapsed time is still
        // returned.
        int64_t start = eng::Clock::milliseconds();
        EXPECT_TRUE(h.runUntil(nextSceneShown, 10));
        return eng::Clock::milliseconds() - start;
    }
    // Frames until the loading scene has faded in and its animation started.
    static ::testing::AssertionResult stepUntilLoadingShown(Harness& h) {
        return h.runUntil(
            [] {
                // The transition must be over before the scene counts as shown. The test for
                // children has to come before front(), which is undefined on an empty list.
                eng::Scene* running = eng::Director::getInstance().getRunningScene();
                return running && !dynamic_cast<eng::TransitionScene*>(running) &&
                       !running->getChildren().empty() &&
                       dynamic_cast<Loading*>(running->getChildren().front());
            },
            10);
    }
};

TEST_F(LoadingScene, TheLoadingAnimationStaysAtLeast500ms) {
    struct Case {
        // A build of 20 ms ends at 100 + 20 = 120 ms, so the minimum of 500 decides. A build of
        // 500 ms ends at 100 + 500 = 600 ms, past the minimum, so no further wait is added.
        int64_t buildMs;     // after the 100 ms delay that follows the animation's start
        int64_t expectedMs;  // from the animation's start to the fade to the next scene
    } cases[] = {{20, 500}, {500, 600}};
    for (const Case& c : cases) {
        // A new harness for each row, so the second row starts without a scene change or log lines
        // from the first.
        Harness h;
        gBuildMs = c.buildMs;
        // The address is what matters, not the 7: the same pointer must arrive in
        // createTestScene().
        int marker = 7;
        ASSERT_NE(Loading::gotoScene(kQuick, &marker), nullptr);
        ASSERT_TRUE(stepUntilLoadingShown(h));
        int64_t ms = millisecondsUntilShown(h);
        EXPECT_NEAR(double(ms), double(c.expectedMs), 35) << c.buildMs << " (two frames of slack)";
        EXPECT_EQ(gLastParameter, &marker) << "the parameter reaches the scene unchanged";
        EXPECT_TRUE(
            h.logged("releaseResources: ------------- LOADING: release unused resources.", "TQUtils"));
    }
}

TEST_F(LoadingScene, TheSceneIsBuiltAfterTheLastOfItsPreloads) {
    Harness h;
    Loading* loading = Loading::gotoScene(kPreloading, nullptr);
    ASSERT_NE(loading, nullptr);
    // A full second is well past the 500 ms minimum, so the preloads are the one thing still
    // holding the scene back.
    h.advance(1.0);
    EXPECT_EQ(loading->getPendingPreloads(), 2);
    auto* layout = dynamic_cast<TQLayerJson1x*>(mivel::test::findLayout(Loading::kLayout));
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isAnimationPlaying(Loading::kLoadingAnimation.name())) << "while the scene waits";
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchCustomEvent(TQLayerJsonPreload::kCompleteNotification);
    // One of the two preloads is still open after the first completion, so nothing may be built
    // yet. The second brings the number to zero and the build follows at once, within the
    // dispatch.
    EXPECT_EQ(gBuilt, 0);
    dispatcher.dispatchCustomEvent(TQLayerJsonPreload::kCompleteNotification);
    EXPECT_EQ(gBuilt, 1);
    // This pair takes the pending number up and back to zero, which is the same signal that
    // started the build. The loading scene must not answer it a second time.
    dispatcher.dispatchCustomEvent(TQLayerJsonPreload::kStartNotification);
    dispatcher.dispatchCustomEvent(TQLayerJsonPreload::kCompleteNotification);
    EXPECT_EQ(gBuilt, 1) << "a stray pair afterwards builds nothing more";
    millisecondsUntilShown(h);
    EXPECT_TRUE(nextSceneShown());
}

TEST_F(LoadingScene, OneChangeBuildsOneScene) {
    Harness h;
    // Both requests fall in one frame, before any loading scene has entered. Had this first one
    // won, the number 42 would have led to the fallback and gBuilt would have stayed 0.
    Loading::gotoScene(kNobody, nullptr);
    ASSERT_NE(Loading::gotoScene(kQuick, nullptr), nullptr) << "in the same frame the later request wins";
    // One frame lets the loading scene enter, and from then on a further request returns null.
    h.step();
    EXPECT_EQ(Loading::gotoScene(kQuick, nullptr), nullptr) << "refused once a loading scene has entered";
    EXPECT_TRUE(h.logged("a scene change is under way", "TQUtils"));
    millisecondsUntilShown(h);
    EXPECT_EQ(gBuilt, 1);
    // The next scene is merely starting to fade in at this point. The extra second lets the change
    // finish, which is when a new request is accepted again.
    h.advance(1.0);
    EXPECT_FALSE(Loading::isChangeInProgress());
    EXPECT_NE(Loading::gotoScene(kQuick, nullptr), nullptr) << "the next change is taken again";
}

TEST_F(LoadingScene, AnUnregisteredNumberFallsBackToTheWelcomeScene) {
    Harness h;
    ASSERT_NE(Loading::gotoScene(kNobody, nullptr), nullptr);
    h.advance(2.5);
    EXPECT_TRUE(h.logged("no scene is registered for 42", "TQUtils"));
    EXPECT_TRUE(h.logged("falling back to the welcome scene", "TQUtils"));
    EXPECT_FALSE(Loading::isChangeInProgress());
    EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr);
}

}  // namespace

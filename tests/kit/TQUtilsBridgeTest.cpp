// The kit's side of the bridge: exact action texts, cached device facts, a missing platform side, results
// delivered on the next frame, custom events, the purge and quit codes, and delayed work.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/TQUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "tests/kit/KitFixture.h"

namespace {

using mivel::test::BridgeCall;
using mivel::test::KitFixture;
using Kind = BridgeCall::Kind;

// The numbers are the platform side's; the game names them only through the enumeration, so they are pinned
// here once.
TEST(BridgeAction, NumbersAndNamesAreThePlatforms) {
    using device::BridgeAction;
    // Order in the table carries no meaning, so 63 may stand before 56; each pair is checked by
    // itself.
    const std::pair<BridgeAction, int> numbers[] = {
        {BridgeAction::Mail, 2},
        {BridgeAction::AlbumFolder, 5},
        {BridgeAction::ShowMessage, 7},
        {BridgeAction::SharePhoto, 8},
        {BridgeAction::FirstSceneShown, 14},
        {BridgeAction::LeaveGame, 16},
        {BridgeAction::PictureSaved, 17},
        {BridgeAction::AppVersion, 18},
        {BridgeAction::CheckRating, 22},
        {BridgeAction::PromptRating, 23},
        {BridgeAction::DeviceType, 33},
        {BridgeAction::AlbumSaveDone, 34},
        {BridgeAction::TemporaryFolder, 40},
        {BridgeAction::AnalyticsEvent, 43},
        {BridgeAction::ParentsPage, 63},
        {BridgeAction::CustomEvent, 56},
        {BridgeAction::AlsoResumeSound, 76},
        {BridgeAction::PauseSound, 94},
        {BridgeAction::ResumeSound, 95},
    };
    // Each row is checked in both directions: the enumerator gives the number, and the number has
    // a name. An action that is in the table but has no name fails here.
    for (const auto& [action, number] : numbers) {
        EXPECT_EQ(device::toInt(action), number);
        EXPECT_NE(device::bridgeActionName(number), nullptr) << number;
    }
    EXPECT_STREQ(device::bridgeActionName(16), "LeaveGame");
    // 70 is no row of the table and yields null instead of a placeholder text, so whoever prints a
    // name has to test for null first.
    EXPECT_EQ(device::bridgeActionName(70), nullptr);
    // This 15 is a result code, not an action number: the purge test below delivers it beside
    // action 94.
    EXPECT_EQ(device::kPurgeTexturesCode, 15);
}

// All calls are compared as one ordered list, so a missing, extra or swapped message fails as well
// as a wrong text.
TEST_F(KitFixture, OutgoingActionsCarryTheirExactTexts) {
    TQUtils::showMessage("t", "m");
    TQUtils::showMessage("m");
    // The texts go out in another order than the arguments: id first, then the path, then the null
    // text as an empty last field, giving "id|/p.png|".
    TQUtils::sharePhoto("/p.png", nullptr, "id");
    // A null title becomes an empty field before the first comma and true becomes 1. This call
    // also sends a second action, the "initiativeRate" event, which checkRatingOnStartup does not.
    TQUtils::promptForRating(nullptr, "msg", "url", true);
    TQUtils::checkRatingOnStartup("T", "msg", "url", false);
    TQUtils::umengEvent("e", {"a", "b"});
    TQUtils::umengEvent1("e", "v");
    TQUtils::showForParentDialog("a", "b");
    TQUtils::callaction_void(14, nullptr);
    std::vector<BridgeCall> expected{
        {Kind::VoidCallback, 7, -1, "t|m"},
        {Kind::VoidCallback, 7, -1, "m"},
        {Kind::Void, 8, 0, "id|/p.png|"},
        {Kind::Void, 23, 0, ",msg,url,1"},
        {Kind::Void, 43, 0, "initiativeRate"},
        {Kind::Void, 22, 0, "T,msg,url,0"},
        {Kind::Void, 43, 0, "e,a,b"},
        {Kind::Void, 43, 0, "e,v"},
        {Kind::Void, 63, 0, "a|b"},
        {Kind::Void, 14, 0, ""},
    };
    EXPECT_EQ(platform->calls(), expected);
    // The later plain calls leave the callback type alone; 7 is from the showMessage calls, which
    // went out as callback calls.
    EXPECT_EQ(TQUtils::getLastActionCallbackType(), 7);
}

TEST_F(KitFixture, DeviceFactsAreAskedOnceAndCached) {
    platform->answer(33, "iPhone4");
    EXPECT_EQ(TQUtils::getDeviceType(), "iPhone4");
    EXPECT_TRUE(TQUtils::isSmallScreen());
    EXPECT_FALSE(TQUtils::isIosLowPerformanceDevice());
    // Three questions led to one call: the screen and performance answers come from the device
    // text kept by the first one. The answer must therefore be set before anything asks.
    EXPECT_EQ(platform->callsOf(33).size(), 1u);
}

TEST_F(KitFixture, AMissingPlatformSideAnswersEmptyTexts) {
    // The recording side is gone from here on, so the test can judge by returned texts alone.
    platform.reset();
    EXPECT_EQ(TQUtils::callaction_retstr(40, ""), "");
    TQUtils::callaction_void(2, "a|b");  // nothing happens, nothing breaks
    EXPECT_EQ(TQUtils::getDeviceType(), "");
}

TEST_F(KitFixture, ResultsReachThePendingCallbackOnTheNextFrameWithTheLastResult) {
    std::vector<std::pair<int, std::string>> seen;
    // The lambda refers to the local list and stays pending after a result, so clearActionCallback
    // further down must drop it before the list goes away.
    TQUtils::callaction_void_callback(70, 3, "ask",
                                      [&](int code, const char* text) { seen.emplace_back(code, text); });
    EXPECT_EQ(platform->calls().back(), (BridgeCall{Kind::VoidCallback, 70, 3, "ask"}));
    mivel::test::RecordingPlatform::deliver(1, "first", 70);
    mivel::test::RecordingPlatform::deliver(2, "second", 70);
    EXPECT_TRUE(seen.empty()) << "results wait for the next frame";
    harness->step();
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{2, "second"}}));
    // A frame without a new result calls nothing: the second one was used up by the step before.
    harness->step();
    EXPECT_EQ(seen.size(), 1u);
    // The callback stays pending for later results, until replaced or cleared.
    mivel::test::RecordingPlatform::deliver(3, "again", 71);
    // The result names action 71 while the callback was registered with 70, and it still arrives.
    harness->step();
    EXPECT_EQ(seen.size(), 2u);
    TQUtils::clearActionCallback();
    mivel::test::RecordingPlatform::deliver(4, "dropped", 71);
    harness->step();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(KitFixture, ACallbackMayReplaceItselfWhileItRuns) {
    int calls = 0;
    TQUtils::callaction_void_callback(70, 0, "", [&](int, const char*) {
        ++calls;
        // The running function replaces the pending one, so the kit must keep it alive until it
        // returns; destroying it here would pull its captures from under it.
        TQUtils::callaction_void_callback(71, 0, "", nullptr);
    });
    mivel::test::RecordingPlatform::deliver(0, "x", 70);
    harness->step();
    EXPECT_EQ(calls, 1);
    // A null callback still counts as a registration and moves the type to 71.
    EXPECT_EQ(TQUtils::getLastActionCallbackType(), 71);
}

TEST_F(KitFixture, CustomEventResultsAreDispatchedAtOnce) {
    std::vector<std::string> values;
    // The value comes as a pointer to std::string, and a listener has to cast to exactly that
    // type.
    auto* listener = eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "ev", [&](eng::EventCustom* e) { values.push_back(*static_cast<std::string*>(e->getUserData())); });
    ASSERT_NE(listener, nullptr);
    for (const char* text : {"ev,val", ",x", "nocomma", "ev,a,b", "ev,"})
        mivel::test::RecordingPlatform::deliver(0, text, 56);
    // The text splits at its first comma: "ev,a,b" gives the value "a,b" and "ev," an empty one.
    // With an empty name or no comma, nothing reaches this listener.
    EXPECT_EQ(values, (std::vector<std::string>{"val", "a,b", ""}));
}

TEST_F(KitFixture, CodeFifteenPurgesUnusedTexturesOnly) {
    int texturePurges = 0, otherPurges = 0;
    eng::Director::getInstance().addPurgeHook("textures", [&] { ++texturePurges; });
    eng::Director::getInstance().addPurgeHook("test-other", [&] { ++otherPurges; });
    // The code picks the purge, although 94 is the number of PauseSound. No frame is stepped, so
    // the hooks must run within the call.
    mivel::test::RecordingPlatform::deliver(15, "", 94);
    EXPECT_EQ(texturePurges, 1);
    EXPECT_EQ(otherPurges, 0);
    eng::Director::getInstance().removePurgeHook("test-other");
}

TEST_F(KitFixture, QuitResultEndsTheEngine) {
    mivel::test::RecordingPlatform::deliver(0, "", 16);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

TEST_F(KitFixture, DelayedWorkRunsOnceWhenItsTimeHasCome) {
    int first = 0, second = 0;
    TQUtils::delayExecute(0.5f, [&](float) { ++first; });
    TQUtils::delayExecute(0.5f, [&](float) { ++second; });
    harness->advance(0.4);
    EXPECT_EQ(first, 0);
    // 0.4 and 0.1 add up to the full delay, so work is due on reaching its time, not after passing
    // it. Both entries have the same delay and neither replaces the other.
    harness->advance(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    harness->advance(1);
    EXPECT_EQ(first, 1);
}

}  // namespace

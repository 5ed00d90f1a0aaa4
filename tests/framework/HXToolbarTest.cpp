// The toolbar through real touches and keys: one back press among several toolbars, the choice of the back
// button, the shared key throttle, the menu key and the music switch with its saved keys.
#include "framework/HXToolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/scene/Scene.h"
#include "tests/framework/HXControlsFixture.h"

namespace {

using mivel::test::Harness;

// All toolbars of a test write to the same clicks, so the list shows both which toolbar acted and
// in what order. The base fixture supplies the scene, the recording platform and the clock; time
// moves only by the advances the tests ask for, which lets them step to either side of the 800 ms
// limit.
class HXToolbarTest : public mivel::test::HXControlsFixture {
protected:
    // A toolbar on the scene whose clicks are recorded as "name:tag" ("name:tag:key" for the keys').
    HXToolbar* addToolbar(const std::string& name, int zOrder = 0) {
        // The name is captured by copy because the callback outlives this call and its parameter.
        HXToolbar* toolbar = HXToolbar::create([this, name](eng::Node* node, TQTouchEvent* event) {
            clicks.push_back(name + ":" + std::to_string(node->getTag()) + (event ? "" : ":key"));
        });
        toolbar->setName(name);
        harness->scene()->addChild(toolbar, zOrder);
        return toolbar;
    }
    // The default of -1 tells a key that was never saved from a saved 0 or 1.
    static int savedMute(const char* key) {
        return eng::UserDefaults::getInstance().getIntegerForKey(key, -1);
    }

    std::vector<std::string> clicks;
};

TEST_F(HXToolbarTest, OneBackPressActsOnceOnTheToolbarInFront) {
    // Both have z-order 1, so the one added later is in front.
    HXToolbar* behind = addToolbar("behind", 1);
    HXToolbar* front = addToolbar("front", 1);
    int behindKeys = 0, frontKeys = 0;
    behind->setOnBackKey([&] { ++behindKeys; });
    front->setOnBackKey([&] { ++frontKeys; });
    behind->addButton(kButtonImage, 100, 100, HXToolbar::kBackButtonTag);
    front->addButton(kButtonImage, 300, 100, HXToolbar::kBackButtonTag);

    harness->pressBack();
    EXPECT_EQ(clicks, std::vector<std::string>{"front:3103:key"});
    EXPECT_EQ(frontKeys, 1);
    EXPECT_EQ(behindKeys, 0);

    advanceMs(700);
    harness->pressBack();
    EXPECT_EQ(clicks.size(), 1u) << "within 800 ms of the last press";
    // This press comes 900 ms after the last accepted one but only 200 ms after the refused one,
    // so it also proves that a refused press does not restart the wait.
    advanceMs(200);
    harness->pressBack();
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(frontKeys, 2);

    // The one in front no longer hears keys once it is hidden; the next one takes them.
    front->setVisible(false);
    advanceMs(900);
    harness->pressBack();
    EXPECT_EQ(clicks.back(), "behind:3103:key");
    // One toolbar at a time took the key: two presses went to the front one and one to this.
    EXPECT_EQ(behindKeys, 1);
}

TEST_F(HXToolbarTest, TheBackKeyPressesTheBestBackButtonItMay) {
    // The tags rank 3103, then 3105, then 3104. The first case lists them in another order, so
    // that taking the first button added would fail.
    struct Case {
        const char* name;
        std::vector<int> tags;
        // The flags hold for every button of the case. With invisibleBackKey set a hidden button
        // may be pressed, but a disabled one still may not.
        bool hidden, disabled, invisibleBackKey;
        std::string pressed;  // empty: no button pressed
    } cases[] = {
        {"back before home and close", {3104, 3105, 3103}, false, false, false, "bar:3103:key"},
        {"home before close", {3104, 3105}, false, false, false, "bar:3105:key"},
        {"close", {3104}, false, false, false, "bar:3104:key"},
        {"other buttons do not count", {3102, 17}, false, false, false, ""},
        {"a hidden button", {3103}, true, false, false, ""},
        {"a hidden button of a menu that allows it", {3103}, true, false, true, "bar:3103:key"},
        {"a disabled button", {3103}, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        HXToolbar* bar = addToolbar("bar");
        int keys = 0;
        bar->setOnBackKey([&] { ++keys; });
        bar->setInvisibleBackKey(c.invisibleBackKey);
        for (int tag : c.tags) {
            TQButton* button = bar->addButton(kButtonImage, 100, 100, tag);
            button->setVisible(!c.hidden);
            button->setEnabled(!c.disabled);
        }
        harness->pressBack();
        EXPECT_EQ(clicks,
                  c.pressed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pressed});
        EXPECT_EQ(keys, 1) << "the callback runs whether or not a button was pressed";
        // The toolbar has to leave the scene, or it would stay there as another taker of the next
        // case's key.
        bar->removeFromParent();
        advanceMs(900);  // the next case's press is not a repeat of this one's
    }
}

TEST_F(HXToolbarTest, ABackKeyWithNothingToDoKeepsThePressForOthers) {
    HXToolbar* behind = addToolbar("behind");
    behind->addButton(kButtonImage, 100, 100, HXToolbar::kBackButtonTag);
    addToolbar("front");  // neither a back button nor a callback
    harness->pressBack();
    EXPECT_EQ(clicks, std::vector<std::string>{"behind:3103:key"});

    // The switch is static and acts on all toolbars at once. It outlives them, so it must be
    // turned on again before the test ends.
    HXToolbar::setBackKeyEnabled(false);
    advanceMs(900);
    harness->pressBack();
    EXPECT_EQ(clicks.size(), 1u);
    HXToolbar::setBackKeyEnabled(true);
    // No time passes after the refused press; had it been counted, the 800 ms limit would refuse
    // this one too.
    harness->pressBack();
    EXPECT_EQ(clicks.size(), 2u) << "a refused press does not count as a press";
}

TEST_F(HXToolbarTest, AnOpenDialogTakesTheBackKeyFromTheToolbarBehindIt) {
    HXToolbar* bar = addToolbar("bar", 1000);
    bar->addButton(kButtonImage, 100, 100, HXToolbar::kBackButtonTag);
    HXModalDialog* dialog = HXModalDialog::create(makePanel(-1), true);
    int closed = 0;
    dialog->setOnDialogClose([&](HXModalDialog*) { ++closed; });
    // Dialog and toolbar share z-order 1000, so the dialog is in front only because it is added
    // second.
    harness->scene()->addChild(dialog, 1000);
    dialog->show(HXModalDialogAnimationType::Grow);
    harness->advance(0.6);

    harness->pressBack();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(clicks.empty());
    // The wait covers both the dialog's closing and the 800 ms limit; a shorter one could have the
    // toolbar refuse the press as a repeat.
    harness->advance(0.9);
    harness->pressBack();
    EXPECT_EQ(clicks, std::vector<std::string>{"bar:3103:key"}) << "the dialog is gone";
}

TEST_F(HXToolbarTest, TheMenuKeySendsItsActionOncePer800Ms) {
    addToolbar("a");
    addToolbar("b");
    harness->pressKey(eng::KeyCode::Menu);
    advanceMs(100);
    harness->pressKey(eng::KeyCode::Menu);
    // Two toolbars and two presses yield one action: the second toolbar is held back by the first
    // one's press, so the time of the last press is shared, and the second press comes after only
    // 100 ms.
    ASSERT_EQ(platform->callsOf(device::BridgeAction::LeaveGame).size(), 1u);
    EXPECT_EQ(platform->callsOf(device::BridgeAction::LeaveGame)[0].text, "");
    // This makes 900 ms since the press that was accepted.
    advanceMs(800);
    harness->pressKey(eng::KeyCode::Menu);
    EXPECT_EQ(platform->callsOf(device::BridgeAction::LeaveGame).size(), 2u);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HXToolbarTest, TheMusicButtonSwitchesBothMuteKeysAndItsPicture) {
    struct Case {
        // Empty file names stand for the toolbar's default pictures, so the second row expects
        // those paths.
        const char* name;
        std::string onFile, offFile;
        std::string shownOn, shownOff;
    } cases[] = {
        {"own pictures", "button/music_on.png", "button/music_off.png", "button/music_on.png",
         "button/music_off.png"},
        {"default pictures", "", "", HXToolbar::kDefaultMusicOnFile.path(),
         HXToolbar::kDefaultMusicOffFile.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mute state is static and survives from earlier tests, so each case sets its own
        // start.
        TQUtils::setIsBGMusicMute(false);
        TQUtils::setIsEffectMute(false);
        clicks.clear();
        HXToolbar* bar = addToolbar("bar");
        bar->setMusicButtonFile(c.onFile, c.offFile);
        TQButton* music = bar->addButton(kButtonImage, 200, 200, HXToolbar::kMusicButtonTag);
        // The bar entered the scene before it had this button, so the picture is brought up to
        // date by hand; a button added before the entry gets it from the entry, as the next test
        // shows.
        bar->musicButtonStatus();
        EXPECT_EQ(music->getSpriteFileName(), c.shownOn);

        EXPECT_TRUE(harness->tap(music));
        EXPECT_EQ(clicks, std::vector<std::string>{"bar:3102"});
        EXPECT_TRUE(TQUtils::getIsBGMusicMute());
        EXPECT_TRUE(TQUtils::getIsEffectMute());
        EXPECT_EQ(savedMute("isBGMusicMute"), 1);
        EXPECT_EQ(savedMute("isEffectMute"), 1);
        EXPECT_EQ(music->getSpriteFileName(), c.shownOff);

        // The second tap follows with no wait: the 800 ms limit on keys does not hold for touches.
        EXPECT_TRUE(harness->tap(music));
        EXPECT_FALSE(TQUtils::getIsBGMusicMute());
        EXPECT_EQ(savedMute("isEffectMute"), 0);
        EXPECT_EQ(music->getSpriteFileName(), c.shownOn);
        bar->removeFromParent();
    }
}

TEST_F(HXToolbarTest, AToolbarShowsTheSavedMusicStateWhenItEnters) {
    // The two keys start out different, so the picture below can only come from the music's.
    TQUtils::setIsBGMusicMute(true);
    TQUtils::setIsEffectMute(false);
    HXToolbar* bar = HXToolbar::create(nullptr);
    bar->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    TQButton* music = bar->addButton(kButtonImage, 200, 200, HXToolbar::kMusicButtonTag);
    // Entering the scene is what sets the picture; musicButtonStatus is not called here.
    harness->scene()->addChild(bar);
    EXPECT_EQ(music->getSpriteFileName(), "button/music_off.png");

    // Without a callback a click still switches the music.
    EXPECT_TRUE(harness->tap(music));
    EXPECT_FALSE(TQUtils::getIsBGMusicMute());
    // The effects take the music's new value. Flipping each key by itself would have muted them
    // here, since they started unmuted.
    EXPECT_FALSE(TQUtils::getIsEffectMute()) << "the effects follow the music";
}

TEST_F(HXToolbarTest, AddButtonPlacesAndWiresTheButton) {
    HXToolbar* bar = addToolbar("bar");
    // After the tag 42 come the scale, a separator, the picture for the pressed state, the z-order
    // and the touch priority.
    TQButton* button = bar->addButton(kButtonImage, 150, 250, 42, 1.5f, "|", kOtherButtonImage, 7, -20);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(bar->getButtonByTag(42), button);
    EXPECT_EQ(button->getPosition(), eng::Vec2(150, 250));
    EXPECT_FLOAT_EQ(button->getScale(), 1.5f);
    EXPECT_EQ(button->getLocalZOrder(), 7);
    EXPECT_EQ(button->getTouchPriority(), -20);
    EXPECT_TRUE(button->isTouchSwallowsTouches());
    EXPECT_EQ(button->getSelectedExtra(), kOtherButtonImage);
    harness->tap({150, 250});
    EXPECT_EQ(clicks, std::vector<std::string>{"bar:42"});
    EXPECT_EQ(button->getSpriteFileName(), kButtonImage) << "the pressed picture is gone with the finger";

    // A picture that cannot be found gives null and leaves no button under tag 43, so a caller
    // must check the result before using it.
    EXPECT_EQ(bar->addButton("button/none_such.png", 0, 0, 43), nullptr);
    EXPECT_TRUE(harness->logged("no button image button/none_such.png", "TQUtils"));
    EXPECT_EQ(bar->getButtonByTag(43), nullptr);
}

}  // namespace

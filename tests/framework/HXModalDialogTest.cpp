// The modal dialog driven through real touches and keys: the three ways to close it with their callbacks,
// the show types, the mask, and what a visible dialog keeps from the scene beneath.
#include "framework/HXModalDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/TQButton.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "tests/framework/HXControlsFixture.h"

namespace {

using eng::Vec2;
using mivel::test::Harness;

// The panel's 180 x 120 picture at scale 2 is centred on (681, 384), so it spans 501 to 861 across
// and 264 to 504 up. This point lies well clear of it.
constexpr Vec2 kOutside{100, 100};
// On the panel's picture but away from its button, which covers about 780 to 860 across and 430 to
// 510 up.
constexpr Vec2 kInsidePanel{600, 300};

// Puts a dialog around a panel on the harness's scene, drives it with taps, back presses and
// advances of the clock, and checks it through counters its callbacks raise. addDialog() replaces
// the panel, button and dialog but leaves the counters alone, so a test that loops over cases
// clears them itself and removes a dialog that is still on the scene.
class HXModalDialogTest : public mivel::test::HXControlsFixture {
protected:
    // A dialog on the scene around a panel; the panel's button, when it has one, records its clicks and
    // closes the dialog.
    HXModalDialog* addDialog(int buttonTag, bool removeOnClose = true,
                             const std::function<void(TQLayer*)>& prepare = nullptr) {
        panel = makePanel(buttonTag);
        // Runs before the dialog is created, so the changes count as the state in which the
        // content was given.
        if (prepare) prepare(panel);
        // Null when the panel was made without a button, which also drops the pointer left from an
        // earlier case.
        button = dynamic_cast<TQButton*>(harness->findNode("panel.button", panel));
        if (button) {
            button->setOnClick([this](eng::Node* node, TQTouchEvent* event) {
                // A press made from code, by the back key or a tap outside, brings no touch event.
                // Both are recorded as "key".
                buttonClicks.push_back(event == nullptr ? "key" : "touch");
                // The button sits in the panel and the panel directly in the dialog. The cast
                // depends on exactly these two levels.
                if (closeOnButton) static_cast<HXModalDialog*>(node->getParent()->getParent())->close(-1);
            });
        }
        dialog = HXModalDialog::create(panel, removeOnClose);
        dialog->setOnDialogShown([this](HXModalDialog* d) {
            EXPECT_EQ(d, dialog.get());
            ++shown;
        });
        dialog->setOnDialogClose([this](HXModalDialog* d) {
            EXPECT_EQ(d, dialog.get());
            ++closed;
        });
        // A high order keeps the dialog in front of the nodes that tests add to the scene without
        // an order.
        harness->scene()->addChild(dialog.get(), 1000);
        return dialog.get();
    }
    bool onScene() const { return dialog->getParent() != nullptr; }
    uint8_t maskOpacity() const { return dialog->getMaskLayer()->getOpacity(); }

    TQLayer* panel = nullptr;
    TQButton* button = nullptr;
    // Held, so a removed dialog can still be asked where it is.
    eng::RefPtr<HXModalDialog> dialog;
    bool closeOnButton = true;
    std::vector<std::string> buttonClicks;
    int shown = 0, closed = 0;
};

TEST_F(HXModalDialogTest, ItsCloseButtonClosesItWithEachCallbackOnce) {
    addDialog(HXModalDialog::kBackButtonTag);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_FALSE(panel->isEnabled()) << "the content waits for the first show";

    dialog->show(HXModalDialogAnimationType::Bounce);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_FALSE(dialog->isShown());
    harness->advance(0.3);
    EXPECT_FALSE(dialog->isShown()) << "the bounce lasts 0.4 s";
    // Now 0.55 s after the show, past the end of the bounce.
    harness->advance(0.25);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(maskOpacity(), 150);
    EXPECT_FLOAT_EQ(panel->getScale(), 1);

    EXPECT_TRUE(harness->tap(button));
    EXPECT_EQ(buttonClicks, std::vector<std::string>{"touch"});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->isEnabled());
    // Taps the place where the button is, so the touch is sent although the button no longer
    // reacts.
    harness->tap(Harness::worldCentre(*button));
    EXPECT_EQ(buttonClicks.size(), 1u) << "the content is disabled while closing";

    // The steps from here reach about 0.52, 0.62 and 0.72 s after the close: first the mask has
    // faded, then the dialog hides, then it leaves the scene.
    harness->advance(0.52);
    EXPECT_EQ(maskOpacity(), 0);
    EXPECT_TRUE(dialog->isShowing());
    harness->advance(0.1);
    EXPECT_FALSE(dialog->isShowing()) << "hidden 0.6 s after the close";
    EXPECT_TRUE(onScene());
    harness->advance(0.1);
    EXPECT_FALSE(onScene()) << "removed 0.7 s after the close";
    // Hiding and removal must not call either callback again.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(HXModalDialogTest, ATapOutsideClosesOnlyWhenAskedAndATapOnTheContentNever) {
    for (bool closeOutside : {false, true}) {
        SCOPED_TRACE(closeOutside);
        // Without a button the dialog has to close itself. The next test covers content that has
        // one.
        addDialog(-1);
        int outside = 0;
        dialog->setOnClickOutside([&](eng::Node* node, TQTouchEvent* event) {
            EXPECT_EQ(node, dialog.get());
            EXPECT_NE(event, nullptr);
            ++outside;
        });
        dialog->setClickOutsideClose(closeOutside);
        dialog->show(HXModalDialogAnimationType::Grow);
        harness->advance(0.6);
        ASSERT_TRUE(dialog->isShown());

        harness->tap(kInsidePanel);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(closed, 0);

        harness->tap(kOutside);
        // The outside callback is called whether or not the tap also closes the dialog.
        EXPECT_EQ(outside, 1);
        EXPECT_EQ(closed, closeOutside ? 1 : 0);
        // Longer than the 0.7 s to removal, so a closing dialog is gone by now and one still on
        // the scene was never closed.
        harness->advance(0.8);
        EXPECT_EQ(onScene(), !closeOutside);
        if (onScene()) dialog->removeFromParent();
        closed = shown = 0;
    }
}

TEST_F(HXModalDialogTest, ATapOutsidePressesTheContentsCloseButtonWhenItHasOne) {
    addDialog(HXModalDialog::kCloseButtonTag);
    dialog->setClickOutsideClose(true);
    dialog->show(HXModalDialogAnimationType::Grow);
    harness->advance(0.6);
    harness->tap(kOutside);
    EXPECT_EQ(buttonClicks, std::vector<std::string>{"key"}) << "pressed from code, without a touch event";
    // The button's handler does the closing. A count of 2 would mean that the dialog had closed
    // itself as well.
    EXPECT_EQ(closed, 1);
}

TEST_F(HXModalDialogTest, TheBackKeyGoesThroughTheButtonOrClosesTheDialog) {
    // A button with the back or close tag and a handler takes the key, and its handler closes the
    // dialog. With no such button, or no handler, the dialog closes itself and no click is
    // recorded. A disabled button still holds the key back, so nothing closes. Tag 77 is not one
    // the dialog looks for.
    struct Case {
        const char* name;
        int buttonTag;
        bool withHandler;
        bool buttonEnabled;
        std::vector<std::string> clicks;
        int closed;
    } cases[] = {
        {"back button", HXModalDialog::kBackButtonTag, true, true, {"key"}, 1},
        {"close button", HXModalDialog::kCloseButtonTag, true, true, {"key"}, 1},
        {"no button", -1, false, true, {}, 1},
        {"a button without a handler", HXModalDialog::kBackButtonTag, false, true, {}, 1},
        {"a disabled button", HXModalDialog::kBackButtonTag, true, false, {}, 0},
        {"another tag", 77, true, true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addDialog(c.buttonTag);
        if (button && !c.withHandler) button->setOnClick(nullptr);
        dialog->show(HXModalDialogAnimationType::Bounce);
        harness->advance(0.5);
        if (button && !c.buttonEnabled) button->setEnabled(false);

        harness->pressBack();
        EXPECT_EQ(buttonClicks, c.clicks);
        EXPECT_EQ(closed, c.closed);
        // Long enough for a closed dialog to be removed. With the disabled button the dialog is
        // still open, and the second press must again do nothing.
        harness->advance(0.9);
        harness->pressBack();
        EXPECT_EQ(closed, c.closed) << "a closed dialog hears no key";
        EXPECT_EQ(onScene(), c.closed == 0);

        if (onScene()) dialog->removeFromParent();
        buttonClicks.clear();
        closed = shown = 0;
        harness->advance(0.9);  // the next case's press is not a repeat of this one's
    }
}

TEST_F(HXModalDialogTest, ASecondCloseWhileClosingIsIgnored) {
    addDialog(-1, false);
    dialog->show(HXModalDialogAnimationType::Grow);
    harness->advance(0.6);
    dialog->close(-1);
    // Halfway through the 0.6 s of closing, so both the direct call and the back key meet a dialog
    // that is still showing.
    harness->advance(0.3);
    dialog->close(1);
    harness->pressBack();
    EXPECT_EQ(closed, 1);
    // Now 0.7 s after the first close. Had the second one restarted the closing, the dialog would
    // still be showing.
    harness->advance(0.4);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_TRUE(onScene()) << "kept, as it was made";
}

TEST_F(HXModalDialogTest, EveryShowTypeEndsWithTheContentAsItWasGiven) {
    for (int type : {1, 2, 0, 5}) {
        SCOPED_TRACE(type);
        // Neither value is a default, so an animation that ended at scale 1 or opacity 255 would
        // fail the checks.
        addDialog(-1, false, [](TQLayer* content) {
            content->setScale(0.8f);
            content->setOpacity(200);
            content->saveCurrentOpacity();
        });
        // The second round starts from what the first close left behind, so it fails if closing
        // does not give back the scale and opacity.
        for (int round = 1; round <= 2; ++round) {
            dialog->show(type);
            harness->advance(0.6);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_FLOAT_EQ(panel->getScaleX(), 0.8f);
            EXPECT_EQ(panel->getOpacity(), 200);
            EXPECT_TRUE(dialog->isShown());
            EXPECT_EQ(shown, round);

            dialog->close(-1);
            // Just short of the 0.6 s at which the dialog hides. The next step goes past it, to
            // 0.65 s.
            harness->advance(0.55);
            EXPECT_FALSE(panel->isVisible()) << "the content is gone before the dialog hides";
            EXPECT_TRUE(dialog->isShowing());
            harness->advance(0.1);
            EXPECT_FALSE(dialog->isShowing());
        }
        dialog->removeFromParent();
        shown = closed = 0;
    }
}

TEST_F(HXModalDialogTest, AVisibleDialogKeepsEveryTouchFromTheSceneBeneath) {
    TQButton* beneath = TQButton::create(kOtherButtonImage);
    // The same point as kInsidePanel, so this button lies under the panel, while the other one
    // lies under the mask alone. Both raise one counter.
    beneath->setPosition(600, 300);
    int beneathClicks = 0;
    beneath->setOnClick([&](eng::Node*, TQTouchEvent*) { ++beneathClicks; });
    harness->scene()->addChild(beneath);
    TQButton* farBeneath = TQButton::create(kOtherButtonImage);
    farBeneath->setPosition(kOutside);
    farBeneath->setOnClick([&](eng::Node*, TQTouchEvent*) { ++beneathClicks; });
    harness->scene()->addChild(farBeneath);

    addDialog(-1, false);
    harness->tap(kOutside);
    EXPECT_EQ(beneathClicks, 1) << "a hidden dialog takes nothing";

    dialog->show(HXModalDialogAnimationType::Grow);
    harness->advance(0.6);
    harness->tap(kOutside);
    harness->tap(kInsidePanel);
    EXPECT_EQ(beneathClicks, 1);

    dialog->close(-1);
    harness->tap(kInsidePanel);
    EXPECT_EQ(beneathClicks, 1) << "nor while it closes, over its content";
    // The dialog is hidden by now but still on the scene, as it was made to stay. The tap goes
    // through because it is hidden, not because it is gone.
    harness->advance(0.7);
    harness->tap(kInsidePanel);
    EXPECT_EQ(beneathClicks, 2);
}

TEST_F(HXModalDialogTest, AShownAgainDialogKeepsTheContentsOwnDisabledButtons) {
    TQButton* spare = nullptr;
    addDialog(HXModalDialog::kBackButtonTag, false, [&](TQLayer* content) {
        spare = TQButton::create(kOtherButtonImage);
        // Disabled before the dialog exists. The dialog disables its content while closed and
        // enables it on a show, and it must not enable this button along with the rest.
        spare->setEnabled(false);
        content->addChild(spare);
    });
    for (int round = 1; round <= 2; ++round) {
        dialog->show(HXModalDialogAnimationType::Bounce);
        harness->advance(0.5);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(spare->isEnabled());
        // The click also closes the dialog through the handler, which sets up the next round.
        EXPECT_TRUE(harness->tap(button));
        EXPECT_EQ(buttonClicks.size(), size_t(round));
        harness->advance(0.7);
        EXPECT_FALSE(dialog->isShowing());
    }
}

TEST_F(HXModalDialogTest, TheMaskCoversTheWindowWhereverTheDialogIs) {
    addDialog(-1);
    // A mask laid simply at the dialog's origin would begin at (200, -50) and leave a strip of the
    // window uncovered on the left.
    dialog->setPosition(200, -50);
    dialog->setMaskOpacity(90);
    dialog->setMaskDuration(0.2f);
    dialog->show(0);
    // Just past the 0.2 s set for the mask, so the fade has ended at the opacity asked for.
    harness->advance(0.25);
    EXPECT_EQ(maskOpacity(), 90);
    eng::LayerColor* mask = dialog->getMaskLayer();
    // The corners are compared in world coordinates, where the dialog's own offset must have
    // cancelled out.
    eng::Vec2 bottomLeft = mask->convertToWorldSpace({0, 0});
    eng::Vec2 topRight =
        mask->convertToWorldSpace({mask->getContentSize().width, mask->getContentSize().height});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0);
    EXPECT_FLOAT_EQ(topRight.x, 1363);
    EXPECT_FLOAT_EQ(topRight.y, 768);
}

TEST_F(HXModalDialogTest, WithoutContentThereIsNoDialog) {
    // The caller gets null and an error in the log, not a dialog with nothing in it.
    EXPECT_EQ(HXModalDialog::create(nullptr, true), nullptr);
    EXPECT_TRUE(harness->logged("no content to show", "TQUtils"));
}

TEST_F(HXModalDialogTest, WithoutTheEscapeKeyTheBackKeyLeavesItOpen) {
    addDialog(-1);
    dialog->setKeyEscapeClose(false);
    dialog->show(HXModalDialogAnimationType::Grow);
    harness->advance(0.6);
    harness->pressBack();
    EXPECT_EQ(closed, 0);
    // Changed while the dialog is open, the setting counts from the next press, without another
    // show.
    dialog->setKeyEscapeClose(true);
    harness->pressBack();
    EXPECT_EQ(closed, 1);
}

}  // namespace

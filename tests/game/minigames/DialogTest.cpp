// The mini-game dialog inside its modal wrapper, through real taps and frames on the sample pack: the
// automatic close, a button before it, a negative time, which buttons each code wires, the time-up hook, the
// offset of the layout's nodes, and layouts that lack a button or are missing.
#include "minigames/common/_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQUtils.h"
#include "minigames/common/MiniGameFiles.h"
#include "platform/engine/scene/Scene.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;
using Button = _dialog::Button;

// Drives the dialog on the harness clock and checks what it reports. `open()` builds the layout,
// the dialog and its wrapper, and its callback appends one record per close to `closings`. The
// tests then advance time or tap a button, and compare that list, the count of close sounds and
// the wrapper's state. Tests that use `dialog` or `modal` must call `open()` first, because both
// start out null.
constexpr const char* kReferencePath = "game/json/miniGameDialog.json";

struct Closing {
    eng::Node* dialog;
    bool ok;
    void* userData;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<Harness>(); }
    void TearDown() override { harness.reset(); }

    // The dialog as the mini-games open it: wrapped, on the scene, shown growing. Its layout is declared for
    // this test only, with the code under test.
    _dialog* open(_dialog::_baseBtn code, const char* file = kReferencePath) {
        // Kept in a member because tests read `layout->button()` after this returns; each further
        // `open()` replaces it.
        layout = std::make_unique<_dialog::Layout>(file, "DialogTest", code);
        dialog = _dialog::create(*layout);
        // The ASSERT macros need a function returning void, so a failure is recorded here and the
        // next line leaves by hand.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setCloseCallBack([this](eng::Node* d, bool ok, void* data) {
            closings.push_back({d, ok, data});
        });
        modal = HXModalDialog::create(dialog, true);
        harness->scene()->addChild(modal.get(), 1000);
        modal->show(HXModalDialogAnimationType::Grow);
        return dialog;
    }
    void settle() { harness->advance(0.6); }
    // Through the reference layout's handles, which name every button whatever the code wires.
    ::testing::AssertionResult tapButton(Button which) {
        return mivel::test::tap(*harness, *MiniGameFiles::kReferenceDialog.button(which));
    }
    int closeSounds() const { return mivel::test::countPlayed(*harness, {"close"}); }

    std::unique_ptr<Harness> harness;
    std::unique_ptr<_dialog::Layout> layout;
    _dialog* dialog = nullptr;
    // This reference keeps the wrapper alive once it has left the scene, so a test can still ask
    // for its parent.
    eng::RefPtr<HXModalDialog> modal;
    std::vector<Closing> closings;
};

TEST_F(DialogTest, AStoryDialogClosesByItselfAfterItsTime) {
    open(1);
    // The two advances bracket the limit: nothing at 4.9 s, one close by 5.1 s.
    dialog->setCloseTime(5);
    harness->advance(4.9);
    EXPECT_TRUE(closings.empty());
    EXPECT_TRUE(modal->isShown());
    harness->advance(0.2);
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_EQ(closings[0].dialog, dialog);
    EXPECT_FALSE(closings[0].ok);
    EXPECT_EQ(closings[0].userData, nullptr);
    EXPECT_FALSE(dialog->isEnabled()) << "the wrapper started closing";
    EXPECT_EQ(closeSounds(), 1);
    // Leaves time for the closing to finish, which must not report a second time.
    harness->advance(1);
    EXPECT_EQ(modal->getParent(), nullptr) << "the wrapper removed itself";
    EXPECT_EQ(closings.size(), 1u);
}

TEST_F(DialogTest, AButtonBeforeTheTimeClosesOnceAndTheTimerNeverFires) {
    open(1);
    dialog->setCloseTime(5);
    harness->advance(2);
    ASSERT_TRUE(tapButton(Button::Close));
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_FALSE(closings[0].ok);
    // The tap comes about 2 s into the 5, so these 10 s run well past the moment the timer would
    // have fired.
    harness->advance(10);
    EXPECT_EQ(closings.size(), 1u);
    EXPECT_EQ(closeSounds(), 1);
}

TEST_F(DialogTest, ANegativeTimeClosesOnTheNextFrame) {
    open(1);
    settle();
    dialog->setCloseTime(-3);
    // -3 is stored as 0, and the setter itself does not close: the callback arrives only with the
    // frames stepped below.
    EXPECT_FLOAT_EQ(dialog->getCloseTime(), 0);
    EXPECT_TRUE(closings.empty());
    harness->step(2);
    EXPECT_EQ(closings.size(), 1u);
}

TEST_F(DialogTest, EachCodeWiresItsButtons) {
    using Wired = std::set<Button>;
    // The index is the code passed to `open()`, so the row {Close, Ok} at index 4 belongs to code
    // 4. The last row tries code 8.
    const std::vector<Wired> wired = {
        {},
        {Button::Close},
        {Button::Ok},
        {},
        {Button::Close, Button::Ok},
        {Button::Ok},
        {Button::Ok, Button::Cancel},
        {Button::Close, Button::Ok, Button::Cancel},
        {},  // codes above 7
    };
    for (int code = 0; code < int(wired.size()); ++code) {
        for (Button which : {Button::Close, Button::Ok, Button::Cancel}) {
            SCOPED_TRACE("code " + std::to_string(code) + ", button " + std::to_string(int(which)));
            closings.clear();
            open(code);
            settle();
            // The tap has to succeed for an unwired button too; otherwise an empty `closings`
            // could just mean that nothing was touched.
            ASSERT_TRUE(tapButton(which));
            bool reacts = wired[size_t(code)].count(which) > 0;
            ASSERT_EQ(closings.size(), reacts ? 1u : 0u);
            if (reacts) {
                EXPECT_EQ(closings[0].ok, which == Button::Ok);
            }
            EXPECT_EQ(layout->button(which) != nullptr, reacts) << "the handle is declared for what is wired";
            // A dialog whose button is not wired is still open here, so it is taken off the scene
            // before the next round adds another.
            modal->removeFromParent();
            harness->step();
        }
    }
}

TEST_F(DialogTest, TheTimeUpHookRunsOnceAndAClosingDialogStillRunsIt) {
    open(1);
    int timeUps = 0;
    dialog->setTimeUpDoSomeThing(3, [&] { ++timeUps; });
    harness->advance(2.9);
    EXPECT_EQ(timeUps, 0);
    harness->advance(0.2);
    EXPECT_EQ(timeUps, 1);
    harness->advance(5);
    EXPECT_EQ(timeUps, 1);
    // No close time was set, so the dialog is still open after 8.1 s.
    EXPECT_TRUE(closings.empty()) << "it does not close the dialog";

    // Set again after it has run, the hook is armed anew, and it is still pending when the tap
    // starts the close.
    dialog->setTimeUpDoSomeThing(0.4f, [&] { ++timeUps; });
    ASSERT_TRUE(tapButton(Button::Close));
    harness->advance(0.4);
    EXPECT_EQ(timeUps, 2) << "a close does not cancel it";
}

TEST_F(DialogTest, TheOffsetMovesTheLayoutsTopLevelNodesOnly) {
    open(1);
    // Hides the fixture's member of the same name: this is the loaded node tree, not the
    // declaration it came from.
    TQLayerJson* layout = dialog->getLayout();
    EXPECT_EQ(dialog->getLayoutFile(), kReferencePath);
    std::vector<eng::Vec2> before;
    for (int i = 0; i < layout->getSubNodeCount(); ++i)
        before.push_back(layout->getSubNodeByIndex(i)->getPosition());
    dialog->setAllChildOffset(15, -20);
    int moved = 0;
    for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        eng::Node* node = layout->getSubNodeByIndex(i);
        eng::Vec2 shift = node->getPosition() - before[size_t(i)];
        // Positions are relative to the parent. A nested node is carried along by its parent, so
        // its own position must stay put; shifting it as well would move it twice on screen.
        bool topLevel = node->getParent() == layout;
        EXPECT_FLOAT_EQ(shift.x, topLevel ? 15 : 0) << *layout->getSubKeyByIndex(i);
        EXPECT_FLOAT_EQ(shift.y, topLevel ? -20 : 0) << *layout->getSubKeyByIndex(i);
        moved += topLevel;
    }
    // Keeps the loop from passing on a layout where no node is top level.
    EXPECT_GE(moved, 5);
}

TEST_F(DialogTest, TheCallbackMayRemoveTheDialog) {
    open(1);
    // Replaces the recorder set by `open()`. Only the number of records matters here, so an empty
    // one is added.
    dialog->setCloseCallBack([this](eng::Node*, bool, void*) {
        closings.push_back({});
        modal->removeFromParent();
    });
    settle();
    ASSERT_TRUE(tapButton(Button::Close));
    EXPECT_EQ(closings.size(), 1u);
    harness->advance(1);
    EXPECT_EQ(closeSounds(), 1);
}

TEST_F(DialogTest, AMissingButtonIsLoggedAndTheDialogStillClosesByTime) {
    // Drops earlier lines, so that only this dialog's message can satisfy the check.
    eng::clearLogLines();
    open(1, "game/json/lovingHeartDlg.json");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(
        harness->logged("DialogTest: game/json/lovingHeartDlg.json has no button 'btnClose'", "TQUtils"));
    // Code 1 wires only the close button, which this layout lacks, so the close has to come from
    // the timer.
    dialog->setCloseTime(1);
    harness->advance(1.1);
    EXPECT_EQ(closings.size(), 1u);
}

TEST_F(DialogTest, AMissingLayoutGivesNoDialog) {
    eng::clearLogLines();
    // Built directly, since `open()` treats a null dialog as a failure.
    _dialog::Layout missing("game/json/none.json", "DialogTest", 1);
    EXPECT_EQ(_dialog::create(missing), nullptr);
    EXPECT_TRUE(harness->logged("game/json/none.json", "TQUtils"));
    harness->step();
}

}  // namespace

// The popup menu through real taps: folding out and back with its timing, the directions by the main
// button's place, fixed buttons, notices without a second toggle, auto-close, removal and the back key.
#include "framework/HXPopupMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/TQButton.h"
#include "platform/engine/scene/Scene.h"
#include "tests/framework/HXControlsFixture.h"

namespace {

using eng::Vec2;
using mivel::test::Harness;

// Drives a popup menu with taps and simulated time, then reads back button positions, visibility
// and the tags its callback received. makeMenu leaves the menu off the scene so that a test can
// change it first; addMenu enters it at once. Positions are in points with y growing upwards, so a
// column that opens downwards has falling y. Once a fold has started, a test must advance the
// clock past 0.2 s before it compares end positions.
constexpr int kMain = HXPopupMenu::kDefaultMainButtonTag;
constexpr float kStep = 90;  // an 80-point main button and the default space of 10

class HXPopupMenuTest : public mivel::test::HXControlsFixture {
protected:
    // A menu with its main button at `mainAt`, three buttons in the row (tags 11 to 13) and two in the column
    // (21, 22); not yet on the scene.
    HXPopupMenu* makeMenu(Vec2 mainAt = {100, 600}) {
        // The callback stores tags in call order, for taps as well as for the notices sent by
        // openMenu, closeMenu and toggleMenu.
        menu =
            HXPopupMenu::create([this](eng::Node* node, TQTouchEvent*) { clicks.push_back(node->getTag()); });
        main = menu->setMainButton("button/menu.png", mainAt.x, mainAt.y, kMain, 1, "", "", 100);
        for (int tag : {11, 12, 13})
            menu->addHorizontalButton(kButtonImage, tag);
        for (int tag : {21, 22})
            menu->addVerticalButton(kOtherButtonImage, tag);
        return menu;
    }
    HXPopupMenu* addMenu(Vec2 mainAt = {100, 600}) {
        makeMenu(mainAt);
        harness->scene()->addChild(menu);
        return menu;
    }
    TQButton* button(int tag) const { return menu->getButtonByTag(tag); }
    Vec2 at(int tag) const { return button(tag)->getPosition(); }
    // Compares with a tolerance because a finished move may end on rounded floats; places set
    // without a move are compared exactly.
    static bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

    HXPopupMenu* menu = nullptr;
    TQButton* main = nullptr;
    std::vector<int> clicks;
};

TEST_F(HXPopupMenuTest, TheMainButtonFoldsTheButtonsOutAndBackIn0_2s) {
    addMenu();
    for (int tag : {11, 12, 13, 21, 22}) {
        EXPECT_FALSE(button(tag)->isVisible()) << tag;
        EXPECT_EQ(at(tag), Vec2(100, 600)) << tag;
    }

    harness->tap({100, 600});
    EXPECT_TRUE(menu->isOpened());
    EXPECT_EQ(clicks, std::vector<int>{kMain});
    EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
    // Half of the 0.2 s: button 13 is visible but short of 100 + 3 * 90 = 370. The next 0.15 s
    // makes 0.25 s, past the end of the fold.
    harness->advance(0.1);
    EXPECT_TRUE(button(13)->isVisible());
    EXPECT_FALSE(near(at(13), {370, 600})) << "still on its way";
    harness->advance(0.15);
    EXPECT_TRUE(near(at(11), {100 + kStep, 600}));
    EXPECT_TRUE(near(at(12), {100 + 2 * kStep, 600}));
    EXPECT_TRUE(near(at(13), {100 + 3 * kStep, 600}));
    EXPECT_TRUE(near(at(21), {100, 600 - kStep}));
    EXPECT_TRUE(near(at(22), {100, 600 - 2 * kStep}));

    harness->tap({100, 600});
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks, (std::vector<int>{kMain, kMain}));
    EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
    harness->advance(0.1);
    EXPECT_TRUE(button(13)->isVisible()) << "hidden only when home";
    harness->advance(0.15);
    for (int tag : {11, 12, 13, 21, 22}) {
        EXPECT_FALSE(button(tag)->isVisible()) << tag;
        EXPECT_TRUE(near(at(tag), {100, 600})) << tag;
    }
}

// The signs say which way the row and the column must run to stay inside the 1363 by 768 window.
// With the main button at x 1263 the row runs left, so button 12 ends at 1263 - 2 * 90 = 1083.
TEST_F(HXPopupMenuTest, TheMenuOpensIntoTheWindowFromEveryCorner) {
    struct Case {
        Vec2 main;
        float rowSign, columnSign;
    } cases[] = {
        {{100, 700}, 1, -1},    // top left: right and down
        {{1263, 700}, -1, -1},  // top right
        {{100, 68}, 1, 1},      // bottom left: right and up
        {{1263, 68}, -1, 1},    // bottom right: left and up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.main.x << "," << c.main.y);
        addMenu(c.main);
        menu->openMenu(false);
        harness->advance(0.25);
        EXPECT_TRUE(near(at(12), c.main + Vec2(2 * kStep * c.rowSign, 0)));
        EXPECT_TRUE(near(at(22), c.main + Vec2(0, 2 * kStep * c.columnSign)));
        menu->removeFromParent();
    }
}

// A step is the main button's 80 points plus the space, so 30 gives 110 and puts button 13 at 100
// + 330 = 430.
TEST_F(HXPopupMenuTest, TheButtonSpaceWidensTheSteps) {
    makeMenu();
    menu->setButtonSpace(30);
    harness->scene()->addChild(menu);
    menu->openMenu(false);
    harness->advance(0.25);
    EXPECT_TRUE(near(at(13), {100 + 3 * 110, 600}));
    EXPECT_EQ(menu->getButtonSpace(), 30);
}

// The flag asks for a notice with the main button's tag. Were that notice handled as a real press,
// it would toggle the menu straight back. The count of notices goes 1, 1, 2, 2, 3, 3: a call that
// changes nothing is silent, and so is toggleMenu(false).
TEST_F(HXPopupMenuTest, NoticesTellTheCallbackOnceAndDoNotToggleAgain) {
    addMenu();
    menu->openMenu(true);
    EXPECT_TRUE(menu->isOpened());
    EXPECT_EQ(clicks, std::vector<int>{kMain});
    menu->openMenu(true);
    EXPECT_EQ(clicks.size(), 1u) << "already open";

    menu->closeMenu(true, false);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks.size(), 2u);
    menu->closeMenu(true, false);
    EXPECT_EQ(clicks.size(), 2u) << "already closed";

    menu->toggleMenu(true);
    EXPECT_TRUE(menu->isOpened());
    menu->toggleMenu(false);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks.size(), 3u);
}

// A fixed button has two places. Folded, 14 is counted among the fixed ones alone and sits one
// step out at 190; open, it follows 11, 12 and 13 and sits four steps out at 460. The counts at
// the end include fixed buttons.
TEST_F(HXPopupMenuTest, FixedButtonsStayInViewAtTheirPlace) {
    makeMenu();
    menu->addFixedHorizontalButton(kButtonImage, 14);
    menu->addFixedVerticalButton(kOtherButtonImage, 23);
    harness->scene()->addChild(menu);
    EXPECT_TRUE(button(14)->isVisible());
    EXPECT_EQ(at(14), Vec2(100 + kStep, 600)) << "first of the fixed row";
    EXPECT_EQ(at(23), Vec2(100, 600 - kStep));

    menu->openMenu(false);
    harness->advance(0.25);
    EXPECT_TRUE(near(at(14), {100 + 4 * kStep, 600}));
    menu->closeMenu(false, false);
    harness->advance(0.25);
    EXPECT_TRUE(button(14)->isVisible());
    EXPECT_TRUE(near(at(14), {100 + kStep, 600}));
    EXPECT_TRUE(near(at(23), {100, 600 - kStep}));
    EXPECT_FALSE(button(11)->isVisible());
    EXPECT_EQ(menu->getHorizontalButtonCount(), 4);
    EXPECT_EQ(menu->getVerticalButtonCount(), 3);
}

TEST_F(HXPopupMenuTest, AnImmediateCloseStacksTheButtonsUnderTheMainButton) {
    addMenu();
    menu->openMenu(false);
    // Stops halfway, so moves are still running when the immediate close comes. They must be
    // cancelled, or they would carry the buttons out again during the next 0.25 s.
    harness->advance(0.1);
    menu->closeMenu(false, true);
    harness->advance(0.25);
    for (int i = 0; i < 3; ++i) {
        int tag = 11 + i;
        EXPECT_FALSE(button(tag)->isVisible()) << "a fold-out under way does not bring it back";
        EXPECT_EQ(at(tag), Vec2(100, 600));
        // Tags 11, 12 and 13 get 99, 98 and 97, below the 100 that makeMenu passes for the main
        // button.
        EXPECT_EQ(button(tag)->getLocalZOrder(), 100 - 1 - i);
    }
}

TEST_F(HXPopupMenuTest, ReplacedListsAreClosedAtOnce) {
    addMenu();
    menu->openMenu(false);
    harness->advance(0.25);
    // Setting a list closes that direction without a fold, so 13 is hidden before any time passes.
    // The given order is kept, and 12 drops out of the row.
    menu->setHorizontalButtonTags({13, 11});
    EXPECT_EQ(menu->getHorizontalButtonTags(), (std::vector<int>{13, 11}));
    EXPECT_FALSE(button(13)->isVisible());
    EXPECT_TRUE(button(21)->isVisible()) << "the column is left alone";
    // The close reaches the buttons of the new list, empty here, so 21 keeps the state it had.
    menu->setVerticalButtonTags({});
    EXPECT_EQ(menu->getVerticalButtonCount(), 0);
    EXPECT_TRUE(button(21)->isVisible()) << "no longer one of the menu's lists";
}

TEST_F(HXPopupMenuTest, RemovingAnItemOfAnOpenMenuWaitsForTheFold) {
    addMenu();
    menu->removeItem(22);
    EXPECT_EQ(button(22), nullptr);
    EXPECT_EQ(menu->getVerticalButtonCount(), 1);

    menu->openMenu(false);
    harness->advance(0.25);
    // On an open menu the tag leaves the list at once, moving 13 from index 2 to 1, but the button
    // itself outlives the fold: it is still there after 0.3 s and gone by 0.55 s.
    menu->removeItem(12);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks, std::vector<int>{kMain}) << "the close is told, once";
    EXPECT_EQ(HXPopupMenu::getTagIndex(menu->getHorizontalButtonTags(), 12), -1);
    EXPECT_EQ(HXPopupMenu::getTagIndex(menu->getHorizontalButtonTags(), 13), 1);
    harness->advance(0.3);
    EXPECT_NE(button(12), nullptr);
    harness->advance(0.25);
    EXPECT_EQ(button(12), nullptr);
    EXPECT_FALSE(menu->isOpened());
}

TEST_F(HXPopupMenuTest, AutoCloseFoldsTheMenuOnAnyTouchAndLetsTheTouchThrough) {
    TQButton* beneath = TQButton::create(kOtherButtonImage);
    beneath->setPosition(900, 300);
    int beneathClicks = 0;
    beneath->setOnClick([&](eng::Node*, TQTouchEvent*) { ++beneathClicks; });
    harness->scene()->addChild(beneath);
    addMenu();
    menu->setAutoCloseMenu(true);
    EXPECT_TRUE(menu->isAutoCloseMenu());

    harness->tap({900, 300});
    EXPECT_EQ(beneathClicks, 1);
    EXPECT_TRUE(clicks.empty()) << "a closed menu has nothing to close";

    harness->tap({100, 600});
    ASSERT_TRUE(menu->isOpened());
    harness->tap({900, 300});
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(beneathClicks, 2);
    EXPECT_EQ(clicks, (std::vector<int>{kMain, kMain}));

    // Two taps must leave the menu closed. If auto-close acted on the second tap as well as the
    // main button, the menu would close and open again.
    harness->tap({100, 600});
    harness->tap({100, 600});
    EXPECT_FALSE(menu->isOpened()) << "the main button closes an open menu, once";
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(HXPopupMenuTest, TheBackKeyPressesTheFoldedBackButton) {
    makeMenu();
    menu->addHorizontalButton(kButtonImage, HXToolbar::kBackButtonTag);
    harness->scene()->addChild(menu);
    ASSERT_FALSE(button(HXToolbar::kBackButtonTag)->isVisible());
    // The key reaches the back button although it is folded away and invisible.
    harness->pressBack();
    EXPECT_EQ(clicks, std::vector<int>{HXToolbar::kBackButtonTag});

    // A menu moved out of the scene's way hears no key.
    menu->setVisible(false);
    harness->advance(0.9);
    harness->pressBack();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(HXPopupMenuTest, AMenuWithoutItsMainButtonStaysClosed) {
    menu = HXPopupMenu::create(nullptr);
    menu->addHorizontalButton(kButtonImage, 11);
    harness->scene()->addChild(menu);
    // Without a button to fold out from, the request is refused and logged. The callback is null
    // here, so the notice asked for must not be attempted.
    menu->openMenu(true);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_TRUE(harness->logged("no main button 3101 to open from", "TQUtils"));
}

}  // namespace

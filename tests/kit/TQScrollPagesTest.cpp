// Paged scroll layers: turning pages by drag and by call, the change and stop notices, lazy loading of
// neighbouring pages, pausing, and items dragged out of the list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/TQHScrollLayer.h"
#include "kit/TQVScrollLayer.h"
#include "tests/kit/TQScrollFixture.h"

namespace {

using eng::Vec2;
using mivel::test::ScrollFixture;
using mivel::test::TouchNode;

// Tests run paged lists through drags and calls and compare the page, the position and the
// notices. The notices are kept in order as pairs of new and old page, and tests compare the whole
// list of pairs, so a missing, doubled or reversed notice fails as well as a wrong page. Pausing
// and lazy loading are checked through the layer's own state and the state of its items.
class ScrollPages : public ScrollFixture {
protected:
    void watchPages(TQScrollLayer* layer) {
        layer->setOnPageChange([this](eng::Node*, int page, int old) { changes.emplace_back(page, old); });
    }
    std::vector<std::pair<int, int>> changes;
};

// Four pages of 300: page k of the horizontal list is at x = 100 - 300 k, of the vertical one at y = 100 +
// 300 k.
TEST_F(ScrollPages, ADragOfMoreThan100PointsTurnsThePage) {
    // 90 points are too few and 120 enough. Dragging left turns a horizontal list forward,
    // dragging up a vertical one. At the first and last page a drag outward is long enough but has
    // no page to go to, so the list returns.
    struct Case {
        bool horizontal;
        int from;
        float drag;  // along the axis
        int to;
    } cases[] = {
        {true, 0, -90, 0},  {true, 0, -120, 1}, {true, 1, 90, 1},    {true, 1, 120, 0},   {true, 0, 120, 0},
        {true, 3, -120, 3}, {false, 0, 120, 1}, {false, 0, -120, 0}, {false, 2, -120, 1}, {false, 2, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "H " : "V ") + std::to_string(c.from) + " by " +
                     std::to_string(c.drag));
        // The two helpers return different pointer types, which the conditional operator can't
        // combine; casting one to the base lets the other convert.
        TQScrollLayer* layer =
            c.horizontal ? static_cast<TQScrollLayer*>(hlist(row(4, 300, 0))) : vlist(column(4, 300, 0, 300));
        ASSERT_EQ(layer->getPageCount(), 4);
        layer->setPageMode(true);
        // The jump to the starting page comes before the callback is set, so it leaves no entry
        // among the changes.
        layer->showPage(float(c.from), false, false);
        watchPages(layer);
        changes.clear();
        slowDrag(c.horizontal ? Vec2(c.drag, 0) : Vec2(0, c.drag));
        harness->advance(0.3);
        EXPECT_EQ(layer->getCurrentPage(), c.to);
        float at = c.horizontal ? layer->getPositionX() : layer->getPositionY();
        // Page 2, for example, is at x = 100 - 600 = -500 or at y = 100 + 600 = 700.
        EXPECT_FLOAT_EQ(at, c.horizontal ? 100 - 300.0f * float(c.to) : 100 + 300.0f * float(c.to));
        std::vector<std::pair<int, int>> expected;
        // A drag that ends on the page it began on must report nothing, even though the list moved
        // and came back.
        if (c.to != c.from) expected.emplace_back(c.to, c.from);
        EXPECT_EQ(changes, expected);
        layer->removeFromParent();
    }
}

TEST_F(ScrollPages, ShowPageClampsOrWithoutScrollAnimationsWraps) {
    // With scroll animations -1 and 7 are held at pages 0 and 3, and 2.6 is cut to 2, not rounded
    // to 3. Without them the four pages form a ring: -1 is page 3 and 4 is page 0.
    struct Case {
        float page;
        bool animations;
        int shown;
    } cases[] = {{-1, true, 0}, {7, true, 3}, {2.6f, true, 2}, {-1, false, 3}, {4, false, 0}};
    for (const Case& c : cases) {
        TQHScrollLayer* layer = hlist(row(4, 300, 0));
        layer->setPageMode(true);
        layer->setIsPageScrollAni(c.animations);
        EXPECT_EQ(layer->isMoveAble(), c.animations)
            << "the switch also decides whether the list can be dragged";
        // Nothing advances the clock before the checks, so this call has to put the list in place
        // at once.
        layer->showPage(c.page, false, false);
        EXPECT_EQ(layer->getCurrentPage(), c.shown) << c.page << " " << c.animations;
        EXPECT_FLOAT_EQ(layer->getPositionX(), 100 - 300.0f * float(c.shown)) << c.page;
        layer->removeFromParent();
    }
}

TEST_F(ScrollPages, AnAnimatedPageTurnTellsOfTheChangeAtOnceAndOfTheStopAtTheEnd) {
    TQHScrollLayer* layer = hlist(row(4, 300, 0));
    watchPages(layer);
    int stops = 0;
    layer->setOnScrollStoped([&](TQScrollLayer*) { ++stops; });
    layer->showPage(2, true, true);
    // Checked before any time passes: the change is told when the turn begins, with the layer
    // still on its way.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 0}}));
    // Halfway through, the layer must be strictly between page 0 at 100 and page 2 at -500, which
    // shows that it slides and doesn't jump. At 0.31 s in all it has arrived.
    harness->advance(0.15);
    EXPECT_EQ(stops, 0);
    EXPECT_LT(layer->getPositionX(), 100);
    EXPECT_GT(layer->getPositionX(), -500);
    harness->advance(0.16);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -500);
    EXPECT_EQ(stops, 1);

    layer->setIsPageScrollAni(false);
    layer->showPage(1, true, true);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -200) << "without scroll animations the page is shown at once";
    // No time has passed since the call, so an immediate page turn reports its stop within the
    // call.
    EXPECT_EQ(stops, 2);
}

TEST_F(ScrollPages, ShowLastGoesToTheEnd) {
    TQHScrollLayer* list = hlist(row(10, 100, 20));
    // Out of page mode the end is the limit of the travel, 100 + 300 - 1180 = -780 for ten items.
    list->showLast(false, true);
    EXPECT_FLOAT_EQ(list->getPositionX(), list->getMinPosition());
    TQVScrollLayer* pages = vlist(column(4, 300, 0, 300));
    pages->setPageMode(true);
    pages->showLast(false, false);
    EXPECT_EQ(pages->getCurrentPage(), 3);
    // Four full pages are 1200 long, so the last page, 100 + 900 = 1000, is also the limit of the
    // travel.
    EXPECT_FLOAT_EQ(pages->getPositionY(), pages->getMaxPosition());
}

TEST_F(ScrollPages, EnteringTheSceneShowsTheFirstPageUnlessOneWasShown) {
    for (bool loaded : {false, true}) {
        // Built by hand because the position and the flag have to be set after the items are set
        // up but before the layer enters the scene, which is when the first page is shown.
        TQHScrollLayer* layer = TQHScrollLayer::create();
        layer->setPosition(kOrigin);
        layer->setContentSize({300, 100});
        for (const eng::Rect& box : row(4, 300, 0))
            layer->addChild(TouchNode::create("item", box));
        layer->initWithSubNodes(true);
        layer->setPageMode(true);
        layer->setPositionX(-200);  // the way a scene slides a list in
        layer->setFirstPageLoaded(loaded);
        harness->scene()->addChild(layer);
        // If no page was shown yet, entering moves the list to page 0 at x = 100 and the slide
        // position is lost; with the flag set, -200 is kept.
        EXPECT_FLOAT_EQ(layer->getPositionX(), loaded ? -200 : 100) << loaded;
        EXPECT_TRUE(layer->isFirstPageLoaded());
        EXPECT_TRUE(layer->isClipAreaEnabled());
        // The clip area is the same in both cases, even with the layer at -200: it belongs to the
        // window at the origin and does not follow the layer.
        EXPECT_EQ(layer->getClipArea(), eng::Rect(100, 100, 300, 100));
        layer->removeFromParent();
    }
}

// Counts the loads the list asks for.
class LoadCountingNode : public TouchNode {
public:
    static LoadCountingNode* create(eng::Rect box) {
        auto* n = new LoadCountingNode();
        n->setPosition(box.origin);
        n->setContentSize(box.size);
        n->autorelease();
        return n;
    }
    // Only counts the request; the base class is not called and no texture is loaded.
    void loadSpriteTexture(bool) override { ++loads; }
    int loads = 0;
};

TEST_F(ScrollPages, LazyLoadKeepsOnlyTheNeighbouringPagesLoadedAndVisible) {
    TQHScrollLayer* layer = TQHScrollLayer::create();
    // Set before the layer enters the scene, since entering already decides which items are loaded
    // and shown.
    layer->setLazyLoad(true);
    std::vector<LoadCountingNode*> items;
    for (const eng::Rect& box : row(12, 150, 0)) {  // two items a page, six pages
        items.push_back(LoadCountingNode::create(box));
        layer->addChild(items.back());
    }
    // The items are already children, so no boxes are passed for build to add.
    build(layer, {kOrigin, {300, 100}}, {});
    ASSERT_EQ(layer->getPageCount(), 6);
    auto expectShown = [&](int first, int last, const char* when) {
        for (int i = 0; i < 12; ++i) {
            // Items outside the range must be hidden, but their load count is not checked here:
            // they may have been loaded for an earlier page.
            bool near = i >= first && i <= last;
            EXPECT_EQ(items[size_t(i)]->isVisible(), near) << when << ", item " << i;
            if (near) {
                EXPECT_GT(items[size_t(i)]->loads, 0) << when << ", item " << i;
            }
        }
    };
    // Page 0 has no page before it, so it and page 1 are shown, items 0 to 3. Item 4, the first of
    // page 2, must not have been asked to load.
    expectShown(0, 3, "on entering");
    EXPECT_EQ(items[4]->loads, 0);

    layer->showPage(3, false, false);
    // Page 3 holds items 6 and 7; with pages 2 and 4 on either side that makes items 4 to 9.
    expectShown(4, 9, "page 3");

    layer->setPositionX(100 - 1500);  // page 5, the last
    slowDrag({-5, 0});
    // Page 5 holds items 10 and 11 and has no page after it, so only page 4 joins it: items 8 to
    // 11.
    expectShown(8, 11, "after a release on the last page");
}

TEST_F(ScrollPages, APausedListIgnoresDragsUntilTheResumeHasTakenEffect) {
    TQHScrollLayer* layer = hlist(row(10, 100, 20));
    layer->setPositionX(-300);
    layer->pauseScroll();
    EXPECT_TRUE(layer->isScrollPaused());
    EXPECT_FALSE(layer->isEnabled());
    slowDrag({-50, 0});
    EXPECT_FLOAT_EQ(layer->getPositionX(), -300);

    layer->resumeScroll();
    harness->advance(0.09);
    EXPECT_TRUE(layer->isScrollPaused());
    // The swipe lasts just 5 ms so that it is over before the resume is due at 0.1 s; a slow drag
    // would run past that moment.
    swipe(kWindowMiddle, {-50, 0}, 5);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -300) << "still paused 0.09 s after the resume";
    harness->advance(0.01);
    EXPECT_FALSE(layer->isScrollPaused());
    EXPECT_TRUE(layer->isEnabled());
    // The resume has to give back the horizontal direction only; a horizontal list must not start
    // moving vertically.
    EXPECT_TRUE(layer->getHorizontalMove());
    EXPECT_FALSE(layer->getVerticalMove());
    slowDrag({-50, 0});
    EXPECT_FLOAT_EQ(layer->getPositionX(), -350);
}

TEST_F(ScrollPages, PausingAgainCancelsAPendingResume) {
    TQHScrollLayer* layer = hlist(row(10, 100, 20));
    layer->pauseScroll();
    layer->resumeScroll();
    harness->advance(0.05);
    layer->pauseScroll();
    // The first resume would have come due at 0.1 s, well within this wait. It must not undo the
    // second pause.
    harness->advance(0.2);
    EXPECT_TRUE(layer->isScrollPaused());
    EXPECT_FALSE(layer->isEnabled());
}

// The decoration scene's hand-off: an item dragged up out of the list pauses the list, follows the finger,
// and resumes the list when released; the list stays where it was the whole time.
TEST_F(ScrollPages, AnItemDraggedOutOfTheListLeavesTheListInPlace) {
    TQHScrollLayer* layer = hlist(row(10, 100, 20));
    layer->setPositionX(-300);
    int stops = 0;
    layer->setOnScrollStoped([&](TQScrollLayer*) { ++stops; });
    ASSERT_GE(layer->getItemCount(), 4);
    TQBase* item = layer->getItem(3)->getContentBase();  // under the finger at x = -300 + 360 .. 460
    eng::Node* itemNode = item->nodeInstance();
    Vec2 itemHome = itemNode->getPosition();
    item->setOnTouchAble([](eng::Node*, TQTouchEvent*) { return true; });
    // The return value decides who follows the finger. Until the drag leaves the list it is false
    // and the list may scroll. The move that leaves it pauses the list and still answers false;
    // from the next one on the list is paused, and the item moves.
    item->setOnWillMoveTo([&](eng::Node*, TQTouchEvent* event) {
        if (!layer->isScrollPaused() && event->isDragOutUp(30, 50, 10)) {
            layer->pauseScroll();
            return false;
        }
        return layer->isScrollPaused();  // out of the list the item moves; in it, the list scrolls
    });
    item->setOnTouchEnded([&](eng::Node*, TQTouchEvent*) {
        // A touch that never left the list did not pause it, so there is nothing to resume.
        if (!layer->isScrollPaused()) return;
        layer->resumeScroll();
        layer->setEnabled(true, true);  // placing the ornament re-enables the list before the resume is due
    });

    // Up out of the list, then across: 200 points sideways in 150 ms would fling an unpaused list.
    harness->drag({kWindowMiddle, kWindowMiddle + Vec2(0, 100), kWindowMiddle + Vec2(200, 100)}, 0.15);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -300);
    EXPECT_EQ(layer->getActionByTag(TQScrollLayer::kScrollActionTag), nullptr);
    // Enabling the layer on release must not end the pause early; only the delayed resume does
    // that.
    EXPECT_TRUE(layer->isScrollPaused()) << "the resume waits 0.1 s";
    // The item follows only from the moment the list is paused, so part of the 100 points upward
    // is lost; the bounds of 150 and 60 leave room for that.
    EXPECT_GT(itemNode->getPositionX(), itemHome.x + 150) << "the item followed the finger";
    EXPECT_GT(itemNode->getPositionY(), itemHome.y + 60);

    harness->advance(0.11);
    EXPECT_FALSE(layer->isScrollPaused());
    EXPECT_TRUE(layer->isEnabled());
    // Once scrolling is possible again, the sideways movement made during the pause must not turn
    // into a late fling or a stop notice.
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -300);
    EXPECT_EQ(stops, 0);
}

}  // namespace

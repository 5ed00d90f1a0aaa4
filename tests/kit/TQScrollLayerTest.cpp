// Scroll layers driven by touches: item order, page counts, flings and the elastic edge, hard bounds, the
// touch area, and empty, one-item and zero-length lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/TQHScrollLayer.h"
#include "kit/TQVScrollLayer.h"
#include "platform/engine/scene/Node.h"
#include "tests/kit/TQScrollFixture.h"

namespace {

using eng::Vec2;
using mivel::test::ScrollFixture;

// Tests build a list with the fixture's helpers, move it by simulated touches or direct calls, let
// the harness run the clock, and compare where the layer comes to rest. watch() ties a layer to
// the two fields below, so a test can tell the position at the release from the position after a
// fling or a spring back. The fields last as long as the test, not the layer, so a loop that
// checks the count for one list per case sets it back itself.
class ScrollLayer : public ScrollFixture {
protected:
    // Counts the stop notifications and remembers where the layer was when the finger lifted.
    void watch(TQScrollLayer* layer) {
        layer->setOnScrollStoped([this](TQScrollLayer*) { ++stops; });
        // The position has to be taken at the release itself, because a fling or the return from
        // an edge changes it in the frames that follow.
        layer->setOnMoveEnded(
            [this, layer](eng::Node*, TQTouchEvent*) { releasedAt = layer->getPosition(); });
    }

    int stops = 0;
    Vec2 releasedAt;
};

TEST_F(ScrollLayer, HorizontalItemsAreTheKitChildrenByX) {
    TQHScrollLayer* layer = TQHScrollLayer::create();
    eng::Node* plain = eng::Node::create();
    plain->setPosition(225, 0);
    plain->setContentSize({10, 100});
    layer->addChild(plain);
    std::vector<eng::Rect> boxes = row(4, 100, 20);  // at 0, 120, 240, 360
    // Adding the boxes from right to left shows that items are ordered by x and not by the order
    // of adding: item 0 must still be the one at x = 0.
    std::reverse(boxes.begin(), boxes.end());
    build(layer, {kOrigin, {300, 100}}, boxes);

    ASSERT_EQ(layer->getItemCount(), 4) << "the plain child takes no slot";
    for (int i = 0; i < 4; ++i) {
        eng::Node* node = layer->getItem(i)->getContentNode();
        EXPECT_FLOAT_EQ(node->getPositionX(), 120.0f * float(i));
        EXPECT_EQ(node->getTag(), i);
        EXPECT_EQ(layer->getItemIndex(node), i);
        EXPECT_EQ(layer->getItem(node), layer->getItem(i));
        EXPECT_FALSE(layer->getItem(i)->getContentBase()->isTouchSwallowsTouches());
    }
    // The plain node is a child of the layer but not an item, so looking it up gives null, as does
    // index 4, one past the last item.
    EXPECT_EQ(layer->getItem(plain), nullptr);
    EXPECT_EQ(layer->getItem(4), nullptr);
    // An item reaches halfway into the gap beside it. Item 0 gets 100 plus half of the 20 gap,
    // 110. Item 1 ends at 220 and the plain child starts at 225, so it gets 10 + 100 + 2.5. Item 2
    // has two half gaps of 10, and the last item only the one on its left.
    EXPECT_FLOAT_EQ(layer->getItem(0)->getWidth(), 110);
    EXPECT_FLOAT_EQ(layer->getItem(1)->getWidth(), 112.5f) << "ends halfway to the plain child";
    EXPECT_FLOAT_EQ(layer->getItem(2)->getWidth(), 120);
    EXPECT_FLOAT_EQ(layer->getItem(3)->getWidth(), 110);
    EXPECT_FLOAT_EQ(layer->getItem(0)->getHeight(), 100);

    EXPECT_EQ(layer->getScrollRect(), eng::Rect(100, 100, 300, 100));
    // The content runs from 0 to 360 + 100 = 460. That is 1.53 windows of 300, hence two pages,
    // and it leaves 460 - 300 = 160 of travel, from x = 100 down to -60.
    EXPECT_FLOAT_EQ(layer->getScrollContentSize().width, 460);
    EXPECT_EQ(layer->getPageCount(), 2);
    EXPECT_FLOAT_EQ(layer->getMaxPosition(), 100);
    EXPECT_FLOAT_EQ(layer->getMinPosition(), -60);
    // Items 0 and 1 are 110 + 112.5 = 222.5 wide together, and the layer has to move left by that
    // much to bring item 2 to the window's start.
    EXPECT_FLOAT_EQ(layer->getItemScrollPosition(2), 100 - 222.5f);
}

TEST_F(ScrollLayer, VerticalItemsRunTopFirst) {
    std::vector<eng::Rect> boxes = column(3, 100, 20, 300);  // tops at 300, 180, 60
    std::reverse(boxes.begin(), boxes.end());
    TQVScrollLayer* layer = vlist(boxes);
    ASSERT_EQ(layer->getItemCount(), 3);
    // Item 0 is the highest box although it was added last. Node positions are the lower edges,
    // 100 below the tops, so the top at 300 gives 200.
    EXPECT_FLOAT_EQ(layer->getItem(0)->getContentNode()->getPositionY(), 200);
    EXPECT_FLOAT_EQ(layer->getItem(2)->getContentNode()->getPositionY(), -40);
    EXPECT_FLOAT_EQ(layer->getItem(1)->getHeight(), 120);
    EXPECT_FLOAT_EQ(layer->getScrollContentSize().height, 340);
    EXPECT_EQ(layer->getPageCount(), 2);
    // The travel is 340 - 300 = 40 and runs upward: a vertical list starts at its minimum, 100,
    // and ends at 140, while a horizontal one starts at its maximum.
    EXPECT_FLOAT_EQ(layer->getMinPosition(), 100);
    EXPECT_FLOAT_EQ(layer->getMaxPosition(), 140);
    EXPECT_TRUE(layer->getVerticalMove());
    EXPECT_FALSE(layer->getHorizontalMove());
}

TEST_F(ScrollLayer, APartPageCountsOnlyWhenMoreThanFivePercentOfAWindow) {
    struct Case {
        float length;
        int pages;
    } cases[] = {{612, 2}, {618, 3}};  // 2.04 and 2.06 windows of 300
    for (const Case& c : cases) {
        TQHScrollLayer* layer = hlist({{0, 0, c.length, 100}});
        EXPECT_EQ(layer->getPageCount(), c.pages) << c.length;
        layer->removeFromParent();
    }
}

TEST_F(ScrollLayer, ANarrowListOnlyStretchesAndAlwaysComesBack) {
    for (float pull : {100.0f, -100.0f}) {
        TQHScrollLayer* layer = hlist(row(2, 100, 20));  // 220 wide in a window of 300
        // With less content than window there is no travel and both limits are equal, so any shift
        // seen below comes from the elastic edge alone.
        ASSERT_EQ(layer->getMinPosition(), layer->getMaxPosition());
        watch(layer);
        stops = 0;
        slowDrag({pull, 0});
        float moved = releasedAt.x - kOrigin.x;
        EXPECT_GT(moved * pull, 0) << "follows the finger's direction";
        EXPECT_LT(std::fabs(moved), 70) << pull << ": the elastic edge gives much less than the pull";
        harness->advance(0.2);
        EXPECT_FLOAT_EQ(layer->getPositionX(), kOrigin.x) << pull;
        EXPECT_FLOAT_EQ(layer->getPositionY(), kOrigin.y);
        EXPECT_EQ(stops, 1) << pull;
        // The next case builds its list at the same place; with this one still in the scene the
        // finger would meet both.
        layer->removeFromParent();
    }
}

TEST_F(ScrollLayer, AQuickSwipeFlingsOnByTheWholeStepsOf200OverItsDuration) {
    // The travel is dx times the whole part of 200 / ms. 200 / 100 gives 2, so 40 points fling on
    // by 80; 200 / 250 gives 0; 200 / 67 is 2.98, cut to 2, so again 80. The swipe of 25 points
    // would also get a factor of 2 but stays put: it is too short to fling.
    struct Case {
        float dx;
        int ms;
        float travel;  // after the release
    } cases[] = {{-40, 100, -80}, {40, 100, 80}, {-40, 250, 0}, {-25, 100, 0}, {-40, 67, -80}};
    for (const Case& c : cases) {
        TQHScrollLayer* layer = hlist(row(10, 100, 20));  // min -780, max 100
        // Far enough from both ends that neither the swipe nor the fling reaches one: the cases
        // come to rest between -420 and -180.
        layer->setPositionX(-300);
        watch(layer);
        stops = 0;
        swipe(kWindowMiddle, {c.dx, 0}, c.ms);
        EXPECT_FLOAT_EQ(releasedAt.x, -300 + c.dx) << "inside the bounds the layer follows the finger";
        harness->advance(0.35);
        EXPECT_FLOAT_EQ(layer->getPositionX(), releasedAt.x + c.travel) << c.dx << " in " << c.ms << " ms";
        // The cases without a fling expect a stop notice too, exactly one per release.
        EXPECT_EQ(stops, 1) << c.dx << " in " << c.ms << " ms";
        layer->removeFromParent();
    }
}

TEST_F(ScrollLayer, AFlingPastAnEndSwingsOutFiftyAndBack) {
    struct Case {
        float startX, dx, end;
    } cases[] = {{100, 40, 100}, {-780, -40, -780}};
    for (const Case& c : cases) {
        TQHScrollLayer* layer = hlist(row(10, 100, 20));
        // The list already stands at the end it is pushed against, so the whole fling lies out of
        // bounds.
        layer->setPositionX(c.startX);
        watch(layer);
        stops = 0;
        swipe(kWindowMiddle, {c.dx, 0}, 100);
        // With that 1 ms the clock is at 0.1 s, the furthest point of the swing: 150 for the right
        // push, -830 for the left one. The stop may not be reported at this turning point, only
        // after the way back.
        harness->advance(0.099);  // the release frame already ran 1 ms of the swing
        EXPECT_NEAR(layer->getPositionX(), c.end + std::copysign(50.0f, c.dx), 1) << c.startX;
        EXPECT_EQ(stops, 0);
        harness->advance(0.305);
        EXPECT_FLOAT_EQ(layer->getPositionX(), c.end) << c.startX;
        EXPECT_EQ(stops, 1) << c.startX;
        layer->removeFromParent();
    }
}

TEST_F(ScrollLayer, ATouchStopsTheScrollAnimation) {
    TQHScrollLayer* layer = hlist(row(10, 100, 20));
    layer->setPositionX(-300);
    swipe(kWindowMiddle, {-40, 0}, 100);
    harness->advance(0.05);
    // Makes sure a fling is really running; without it the null check after the touch would prove
    // nothing.
    ASSERT_NE(layer->getActionByTag(TQScrollLayer::kScrollActionTag), nullptr);
    harness->host().touchBegan(0, kWindowMiddle);
    harness->step();
    EXPECT_EQ(layer->getActionByTag(TQScrollLayer::kScrollActionTag), nullptr);
    float caught = layer->getPositionX();
    // The finger stays down and still, and the list must neither resume the fling nor drift.
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(layer->getPositionX(), caught);
}

TEST_F(ScrollLayer, HardBoundsStopTheLayerWithoutTheElasticEdge) {
    // The limits 30 and 20 are how far the layer may go past its maximum and its minimum: 100 + 30
    // = 130 and -780 - 20 = -800. Both pulls of 100 ask for more. After the release the layer
    // returns to the normal end, not to the hard bound.
    struct Case {
        float startX, pull, stopsAt, settlesAt;
    } cases[] = {{100, 100, 130, 100}, {-780, -100, -800, -780}};
    for (const Case& c : cases) {
        TQHScrollLayer* layer = hlist(row(10, 100, 20));
        layer->setPositionX(c.startX);
        layer->setLimitScroll(true, 30, 20);
        watch(layer);
        slowDrag({c.pull, 0});
        EXPECT_FLOAT_EQ(releasedAt.x, c.stopsAt) << c.pull;
        harness->advance(0.2);
        EXPECT_FLOAT_EQ(layer->getPositionX(), c.settlesAt) << c.pull;
        layer->setLimitScroll(false);
        EXPECT_EQ(layer->getMoveAbleRect(), eng::Rect());
        layer->removeFromParent();
    }
}

TEST_F(ScrollLayer, TheTouchAreaStaysInTheParentWhileTheLayerScrolls) {
    TQHScrollLayer* layer = hlist(row(10, 100, 20));
    layer->setPositionX(-500);  // the layer's own space now starts far to the left
    watch(layer);
    slowDrag({-50, 0});
    EXPECT_FLOAT_EQ(releasedAt.x, -550) << "a touch inside the window still scrolls";
    // Cleared so that a value left by the first drag can't pass for a second release.
    releasedAt = {};
    // The window ends at x = 400. With the layer at -550, x = 450 is 1000 in its own space, on the
    // item from 960 to 1060, so only the window can rule this touch out.
    harness->drag({450, 150}, {400, 150}, 0.5);  // right of the window, over items of the layer
    EXPECT_EQ(releasedAt, Vec2()) << "a touch outside the window does not";
    EXPECT_FLOAT_EQ(layer->getPositionX(), -550);
}

TEST_F(ScrollLayer, EmptyListsHaveNoPagesAndStayPut) {
    std::vector<TQScrollLayer*> layers = {hlist({}), vlist({})};
    for (TQScrollLayer* layer : layers) {
        SCOPED_TRACE(layer->isHScrollbox() ? "horizontal" : "vertical");
        int changes = 0;
        layer->setOnPageChange([&](eng::Node*, int, int) { ++changes; });
        EXPECT_EQ(layer->getItemCount(), 0);
        EXPECT_EQ(layer->getPageCount(), 0) << "never negative";
        // Only the length along the scroll direction has to be zero; the other side is not
        // checked.
        EXPECT_EQ(layer->isHScrollbox() ? layer->getScrollContentSize().width
                                        : layer->getScrollContentSize().height,
                  0);
        EXPECT_TRUE(layer->isFirstPageLoaded()) << "entering the scene counts as showing it";
        EXPECT_FLOAT_EQ(layer->getPageFromPosition(-1000), 0);
        int first = -1, last = -1;
        float start = 0;
        EXPECT_FALSE(layer->getPageItems(0, first, last, start));
        layer->setPageMode(true);
        // One page past the end and one before the start; with no pages at all, neither these nor
        // the calls below may move the layer or report a change.
        for (float page : {2.0f, -1.0f})
            layer->showPage(page, false, true);
        layer->showNextPage();
        layer->showLast(true, true);
        layer->lazyLoadPage(1, false);
        EXPECT_EQ(layer->getPosition(), kOrigin);
        EXPECT_EQ(changes, 0);
        layer->removeFromParent();
    }
    TQHScrollLayer* list = hlist({});
    harness->drag(kWindowMiddle, kWindowMiddle + Vec2(60, 0), 0.5);
    harness->advance(0.2);
    EXPECT_EQ(list->getPosition(), kOrigin);
}

TEST_F(ScrollLayer, AOneItemListHasOnePageAndBouncesBack) {
    TQHScrollLayer* layer = hlist(row(1, 100, 0));
    int changes = 0;
    layer->setOnPageChange([&](eng::Node*, int, int) { ++changes; });
    EXPECT_EQ(layer->getPageCount(), 1);
    // Next and previous have nowhere to go from the only page, so the page stays 0 and no change
    // is reported.
    layer->setPageMode(true);
    layer->showNextPage();
    layer->showPrevPage();
    harness->advance(0.3);
    EXPECT_EQ(layer->getCurrentPage(), 0);
    EXPECT_EQ(changes, 0);
    // Out of page mode the same list takes the fling path. The item is narrower than the window,
    // so the swipe has no travel to use and the list must come back to its origin.
    layer->setPageMode(false);
    swipe(kWindowMiddle, {-40, 0}, 100);
    harness->advance(0.4);
    EXPECT_FLOAT_EQ(layer->getPositionX(), kOrigin.x);
}

TEST_F(ScrollLayer, AWindowOfNoLengthHasNoPages) {
    // A page is as long as the window, so 300 points of items over a length of 0 would be a
    // division by zero; the count and the page lookup must answer 0 instead.
    TQHScrollLayer* layer = hlist(row(3, 100, 0), {0, 100});
    EXPECT_EQ(layer->getPageCount(), 0);
    EXPECT_FLOAT_EQ(layer->getPageFromPosition(-500), 0);
    layer->showPage(1, false, false);
    EXPECT_EQ(layer->getPosition(), kOrigin);
}

TEST_F(ScrollLayer, BackgroundsStayCentredInTheWindow) {
    TQHScrollLayer* layer = hlist(row(10, 100, 20));
    eng::Node* background = eng::Node::create();
    // The tag is what marks a node as a background; the second node has none and must keep its
    // place.
    background->setTag(TQScrollLayer::kBackgroundTag);
    eng::Node* other = eng::Node::create();
    other->setPosition(5, 5);
    layer->getProtectedNode()->addChild(background);
    layer->getProtectedNode()->addChild(other);
    layer->lockLayerJsonBackground();
    harness->step();
    EXPECT_EQ(background->getPosition(), Vec2(150, 50)) << "the window's centre (250, 150) in the layer";
    slowDrag({-200, 0});
    harness->advance(0.4);
    // The resting place is read instead of assumed. The background moves against the layer: at x =
    // -100, for example, it would sit at 350 to stay at 250 in the parent.
    float x = layer->getPositionX();
    ASSERT_LT(x, 0);
    EXPECT_EQ(background->getPosition(), Vec2(250 - x, 50));
    EXPECT_EQ(other->getPosition(), Vec2(5, 5));
    background->setPosition(0, 0);
    harness->step();
    EXPECT_EQ(background->getPosition(), Vec2(0, 0)) << "nothing is redone while the layer stands still";
}

}  // namespace

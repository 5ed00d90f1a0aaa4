// The scroll layers' arithmetic without nodes: item extents, page counts, bounds, the elastic pull, release
// plans and page look-ups.
#include <gtest/gtest.h>

#include <vector>

#include "kit/TQScrollGeometry.h"

namespace {

using namespace tq::scroll;
using Kind = ReleasePlan::Kind;

// Feeds plain numbers to the scroll functions and compares the results with values worked out by
// hand. The functions build on one another: arrange turns child boxes into item extents and a far
// edge, contentLength makes a length of these, and pageCount divides that length by the window.
// Bounds then limit where the list may rest, and elasticStep and planRelease work against those
// limits while a finger drags and when it lifts. The page look-ups map between offsets, pages and
// item indices.
TEST(ScrollGeometry, HorizontalExtentsMeetAtTheGapMiddlesAndPlainChildrenBoundTheirNeighbour) {
    // kit, kit, plain, kit: the plain child is no item but ends the extent of the item before it.
    std::vector<ChildBox> children = {{{0, 0, 100, 50}, true},
                                      {{120, 0, 100, 50}, true},
                                      {{260, 0, 20, 50}, false},
                                      {{300, 0, 100, 50}, true}};
    Arrangement a = arrange(children, true, {500, 80});
    ASSERT_EQ(a.items.size(), 3u);
    EXPECT_EQ(a.items[0].child, 0u);
    EXPECT_EQ(a.items[1].child, 1u);
    // `child` indexes the list passed in, plain children included, so the third item points at
    // child 3.
    EXPECT_EQ(a.items[2].child, 3u);
    EXPECT_FLOAT_EQ(a.items[0].width, 110);  // 0 .. 110
    EXPECT_FLOAT_EQ(a.items[1].width, 130);  // 110 .. 240, halfway to the plain child
    EXPECT_FLOAT_EQ(a.items[2].width, 140);  // 260 (halfway from item 1) .. 400, its own end
    EXPECT_FLOAT_EQ(a.items[0].height, 80);
    EXPECT_FLOAT_EQ(a.farEdge, 400);
    // The length comes from the far edge, 400 times the scale of 2. The widths add up to only 380,
    // because the stretch from 240 to 260 beside the plain child belongs to no item.
    EXPECT_FLOAT_EQ(contentLength(a, true, 2, 300), 800) << "scaled by the layer";
}

TEST(ScrollGeometry, VerticalExtentsRunFromTheTop) {
    // Top first, as the layer sorts them; a window 300 high.
    std::vector<ChildBox> children = {
        {{0, 200, 50, 100}, true}, {{0, 80, 50, 100}, true}, {{0, -40, 50, 100}, true}};
    Arrangement a = arrange(children, false, {90, 300});
    ASSERT_EQ(a.items.size(), 3u);
    EXPECT_FLOAT_EQ(a.items[0].height, 110);  // 300 .. 190
    EXPECT_FLOAT_EQ(a.items[1].height, 120);  // 190 .. 70
    EXPECT_FLOAT_EQ(a.items[2].height, 110);  // 70 .. -40
    EXPECT_FLOAT_EQ(a.items[2].width, 90);
    EXPECT_FLOAT_EQ(a.farEdge, -40);
    // Vertical content is measured downwards from the window's top: 300 - (-40) = 340.
    EXPECT_FLOAT_EQ(contentLength(a, false, 1, 300), 340);
}

TEST(ScrollGeometry, ListsWithoutKitChildrenHaveNoContent) {
    std::vector<ChildBox> plain = {{{0, 0, 100, 100}, false}};
    for (bool horizontal : {true, false}) {
        Arrangement a = arrange(plain, horizontal, {300, 300});
        EXPECT_TRUE(a.items.empty());
        // Both directions matter here: measured down from 300, a far edge of 0 would count as 300
        // points of content, so a vertical list without items needs its own answer.
        EXPECT_EQ(contentLength(a, horizontal, 1, 300), 0) << horizontal;
        EXPECT_EQ(pageCount(contentLength(a, horizontal, 1, 300), 300), 0) << horizontal;
    }
}

TEST(ScrollGeometry, PageCountAddsAPageOnlyForMoreThanFivePercent) {
    struct Case {
        float content, window;
        // 204 over 100 is two pages with 4% left over, which is dropped; 206 leaves 6% and gets a
        // third page. By the same rule 4 alone makes no page. A window of 0 gives 0 pages, with no
        // division by it.
        int pages;
    } cases[] = {
        {204, 100, 2}, {206, 100, 3}, {200, 100, 2}, {100, 100, 1}, {50, 100, 1},
        {4, 100, 0},   {0, 100, 0},   {-50, 100, 0}, {50, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageCount(c.content, c.window), c.pages) << c.content << "/" << c.window;
}

TEST(ScrollGeometry, BoundsKeepTheFirstPageAndTheEndInReach) {
    struct Case {
        bool horizontal;
        float origin, content, window, first, last;
        // A horizontal list moves left to show its end: 100 - (1000 - 300) = -600. A vertical one
        // moves up: 100 + 700 = 800. The margins `first` and `last` widen the range at their own
        // end, so 20 and 30 turn -600..100 into -630..120, and 100..800 into 80..830.
        Bounds expected;
    } cases[] = {
        {true, 100, 1000, 300, 0, 0, {-600, 100}}, {true, 100, 1000, 300, 20, 30, {-630, 120}},
        {true, 100, 200, 300, 0, 0, {100, 100}},  // narrower than the window: nowhere to go
        {false, 100, 1000, 300, 0, 0, {100, 800}}, {false, 100, 1000, 300, 20, 30, {80, 830}},
        {false, 100, 200, 300, 0, 0, {100, 100}},
    };
    for (const Case& c : cases) {
        Bounds b = bounds(c.horizontal, c.origin, c.content, c.window, c.first, c.last);
        EXPECT_FLOAT_EQ(b.min, c.expected.min) << c.horizontal << " " << c.content;
        EXPECT_FLOAT_EQ(b.max, c.expected.max) << c.horizontal << " " << c.content;
    }
}

TEST(ScrollGeometry, ElasticPullWeakensWithTheDistancePastTheEnd) {
    Bounds b{0, 100};
    // These two check whether a step came back at all. An empty result means no damping applies;
    // it is not a step to position 0.
    EXPECT_FALSE(elasticStep(50, 10, b)) << "inside, the finger is followed";
    EXPECT_FALSE(elasticStep(100, 10, b)) << "on the end, too";
    EXPECT_FLOAT_EQ(*elasticStep(150, 10, b), 155);        // 50 past: half
    EXPECT_FLOAT_EQ(*elasticStep(-150, -10, b), -152.5f);  // 150 past: a quarter
    EXPECT_FLOAT_EQ(*elasticStep(150, -10, b), 145) << "pushing back in is damped alike";
}

TEST(ScrollGeometry, ReleasePlans) {
    Bounds b{-600, 100};
    struct Case {
        const char* name;
        float position, distance;
        int64_t ms;
        Kind kind;
        // The fling rows fit a whole-number factor of 200 / ms: 100 ms gives 2, 67 ms also gives
        // 2, and 250 ms gives 0, a glide that goes nowhere. From -550 the fling would land on
        // -630, past the end at -600, so the plan goes `via` -650, 50 beyond the end, and comes
        // back to `target`.
        float target, via;
    } cases[] = {
        {"40 in 100 ms flings 80 on", -200, -40, 100, Kind::Glide, -280, -280},
        {"factor is whole: 40 in 67 ms is 2 steps", -200, -40, 67, Kind::Glide, -280, -280},
        {"40 in 250 ms stays where it is", -200, -40, 250, Kind::Glide, -200, -200},
        {"25 points never fling", -200, -25, 100, Kind::Stay, -200, -200},
        {"300 ms is no fling", -200, -40, 300, Kind::Stay, -200, -200},
        {"0 ms is no fling", -200, -40, 0, Kind::Stay, -200, -200},
        {"past the min end", -550, -40, 100, Kind::Overshoot, -600, -650},
        {"past the max end", 50, 40, 100, Kind::Overshoot, 100, 150},
        {"slow release outside settles", 130, 5, 1000, Kind::Settle, 100, 100},
        {"slow release below settles", -700, -5, 1000, Kind::Settle, -600, -600},
    };
    for (const Case& c : cases) {
        ReleasePlan p = planRelease(c.position, c.distance, c.ms, b, 1363);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        EXPECT_FLOAT_EQ(p.target, c.target) << c.name;
        // `via` is compared for overshoots only; in the other rows it just repeats the target.
        if (c.kind == Kind::Overshoot) {
            EXPECT_FLOAT_EQ(p.via, c.via) << c.name;
        }
    }
}

TEST(ScrollGeometry, PageItemsCountAnItemOnlyWhenMoreThanHalfOfItIsIn) {
    struct Case {
        std::vector<float> extents;
        int page;
        // The half rule picks the first item, while the last is the one that reaches the page's
        // end. With extents of 250, page 1 runs 300..600 and item 2 has only 100 points in it, yet
        // it closes the span. `start` is where the first item begins, which may lie before the
        // page, as 250 does here.
        PageSpan expected;
    } cases[] = {
        {{100, 100, 100, 100, 100}, 0, {0, 2, 0}},
        {{100, 100, 100, 100, 100}, 1, {3, 4, 300}},
        {{200, 200, 200}, 1, {2, 2, 400}},  // item 1 is exactly half in: not counted
        {{250, 250, 250}, 1, {1, 2, 250}},  // item 1 is 200 of 250 in
        {{100, 100, 100}, 5, {2, 2, 200}},  // past the content: the last item
        {{100, 100}, 0, {0, 1, 0}},         // the page does not fill: the last item ends it
        {{1000, 100}, 2, {1, 1, 1000}},     // item 0 reaches the page's end without being half in
    };
    for (const Case& c : cases) {
        auto span = pageItems(c.extents, 300, c.page);
        ASSERT_TRUE(span);
        EXPECT_EQ(span->first, c.expected.first) << c.extents.size() << " items, page " << c.page;
        EXPECT_EQ(span->last, c.expected.last) << c.extents.size() << " items, page " << c.page;
        EXPECT_FLOAT_EQ(span->start, c.expected.start) << c.extents.size() << " items, page " << c.page;
    }
    // Without items there is no index to return, so the result is empty.
    EXPECT_FALSE(pageItems({}, 300, 0));
}

TEST(ScrollGeometry, NeighbourhoodSpansThePagesAroundOne) {
    std::vector<float> twelve(12, 150);  // two items a page, six pages
    struct Case {
        // The span covers the page and one neighbour on either side: page 3 takes pages 2 to 4,
        // items 4 to 9. At the ends it is cut off and does not wrap round, so page 0 takes only
        // items 0 to 3.
        int page, first, last;
    } cases[] = {{3, 4, 9}, {0, 0, 3}, {5, 8, 11}};
    for (const Case& c : cases) {
        auto span = neighbourhoodItems(twelve, 300, c.page, 6);
        ASSERT_TRUE(span);
        EXPECT_EQ(span->first, c.first) << c.page;
        EXPECT_EQ(span->last, c.last) << c.page;
    }
}

TEST(ScrollGeometry, PageFromOffsetAndPageIndex) {
    EXPECT_FLOAT_EQ(pageFromOffset(450, 300, 4), 1.5f) << "not rounded";
    // Offsets before the start stay negative; only the upper end is limited.
    EXPECT_FLOAT_EQ(pageFromOffset(-150, 300, 4), -0.5f);
    EXPECT_FLOAT_EQ(pageFromOffset(5000, 300, 4), 3) << "the last page at most";
    EXPECT_FLOAT_EQ(pageFromOffset(450, 0, 4), 0) << "no window";
    EXPECT_FLOAT_EQ(pageFromOffset(450, 300, 0), 0) << "no pages";

    struct Case {
        float page;
        bool wrap;
        // The fraction is cut towards zero before wrapping, so -0.5 becomes page 0; rounding down
        // would give -1 and wrap to page 3. Without wrapping, pages outside the range stop at 0 or
        // 3.
        int index;
    } cases[] = {{2.7f, false, 2}, {-1, false, 0},   {4, false, 3},  {-1, true, 3},
                 {4, true, 0},     {-0.5f, true, 0}, {3.9f, true, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(pageIndex(c.page, 4, c.wrap), c.index) << c.page << " " << c.wrap;
}

}  // namespace

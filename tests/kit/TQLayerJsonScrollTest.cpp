// Scroll views, list views and page views of version-1 layouts: direction, clipping, page mode, children
// arranged into items, and the vertical list's top alignment.
#include <gtest/gtest.h>

#include "kit/TQHScrollLayer.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQVScrollLayer.h"
#include "tests/kit/TQLayerJsonFixture.h"

namespace {

using mivel::test::LayoutFixture;

class TQLayerJsonScroll : public LayoutFixture {};

TEST_F(TQLayerJsonScroll, ScrollNodesTakeTheirDirectionClipAndPageMode) {
    TQLayerJson1x* layout = load("scroll.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        bool vertical, clipped, pageMode;
        int items;
    };
    const Row rows[] = {
        {"list", true, true, false, 2},  // the label is no item
        {"listInside", true, false, false, 1}, {"listAcross", false, false, false, 1},
        {"scrollUp", true, false, false, 1},   {"pages", false, false, true, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TQScrollLayer* scroll = layout->getSubScrollLayer(row.name);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(layout->getSubLayer(row.name), scroll);
        EXPECT_EQ(dynamic_cast<TQVScrollLayer*>(scroll) != nullptr, row.vertical);
        EXPECT_EQ(dynamic_cast<TQHScrollLayer*>(scroll) != nullptr, !row.vertical);
        EXPECT_EQ(scroll->isClipAreaEnabled(), row.clipped);
        EXPECT_EQ(scroll->isPageMode(), row.pageMode);
        EXPECT_TRUE(scroll->isBuiltFromSubNodes());
        EXPECT_EQ(scroll->getItemCount(), row.items);
    }
    TQScrollLayer* list = layout->getSubScrollLayer("list");
    EXPECT_EQ(list->getContentSize(), eng::Size(200, 600));
    EXPECT_EQ(list->getClipArea(), eng::Rect(20, 80, 200, 600)) << "the window, in the parent's space";
    EXPECT_TRUE(list->isClipAreaInParentSpace());
    EXPECT_EQ(layout->getSubScrollLayer("holder"), nullptr);
}

TEST_F(TQLayerJsonScroll, ItemsAreNumberedInListOrder) {
    TQLayerJson1x* layout = load("scroll.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        int tag;
    };
    // Horizontal lists run left to right, vertical ones top to bottom, whatever the file order.
    const Row rows[] = {{"page1", 0}, {"page2", 1}, {"page3", 2}, {"listTop", 0}, {"listBottom", 1}};
    for (const Row& row : rows)
        EXPECT_EQ(layout->getSubNode(row.name)->getTag(), row.tag) << row.name;
    EXPECT_EQ(layout->getSubScrollLayer("pages")->getItem(0)->getContentNode(), layout->getSubNode("page1"));
}

TEST_F(TQLayerJsonScroll, AVerticalListMovesItsChildrenDownToItsTop) {
    TQLayerJson1x* layout = load("scroll.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        float y;
    };
    const Row rows[] = {
        {"listTop", 595},      // its top was 630, 30 above the list's 600
        {"listBottom", 370},   // every child moves by the same 30
        {"listCaption", 270},  // labels too
        {"insideTop", 500},    // a first child inside the list stays
        {"acrossHigh", 200},   // only vertical lists align
        {"upHigh", 200},       // and only list views
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Node* node = layout->getSubNode(row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getPositionY(), row.y);
        if (TQBase* kit = TQBase::convertToTQBase(node)) {
            EXPECT_FLOAT_EQ(kit->getSavedPosition().y, row.y);
        }
    }
}

}  // namespace

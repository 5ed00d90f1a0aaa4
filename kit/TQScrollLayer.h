// A kit layer whose kit children are the items of a one-dimensional list that the finger scrolls.
//
// Scrolling moves the layer itself along its axis, never the items; a clip rectangle in the parent's space
// hides what lies outside the visible window. While the finger pulls past an end the layer follows ever less
// (the elastic edge); a quick swipe flings it on; a layer released outside its bounds glides back. In page
// mode a release snaps to the next, previous or same page instead. Every scroll animation carries the tag
// kScrollActionTag, replaces the one running, and ends in onScrollActionEndCallback.
//
// Touches. The layer accepts touches over its touch rectangle, which stays put in the parent's space while
// the layer moves. Items stop swallowing, so an item and the list both see a touch; an item that wants the
// finger for itself (dragging it out of the list, say) pauses the list, and resumes it when released. A
// resume takes effect 0.1 s later, so the list ignores the very release that resumed it; pausing again
// cancels a pending resume.
//
// Empty lists are safe: without items (or with a window of no length) the layer has no pages, showing a page
// leaves it where it is, and it scrolls only by the elastic edge, always back to its first position.
#pragma once

#include <functional>
#include <vector>

#include "kit/TQLayer.h"
#include "kit/TQScrollGeometry.h"
#include "kit/TQScrollItem.h"

namespace eng {
class FiniteTimeAction;
}

class TQScrollLayer : public TQLayer {
public:
    static constexpr int kScrollActionTag = 3101;
    // Children of the protected node with this tag stay centred in the window while the content scrolls.
    static constexpr int kBackgroundTag = 32020;

    using PageChangeCallback = std::function<void(eng::Node* layer, int page, int oldPage)>;
    using ScrollStopedCallback = std::function<void(TQScrollLayer* layer)>;

    // ---- building ----
    // Makes the children placed so far the items, in list order; the window is the layer's bounding box.
    void initWithSubNodes(bool clip);
    bool isBuiltFromSubNodes() const { return builtFromSubNodes_; }

    // ---- items ----
    const std::vector<eng::RefPtr<TQScrollItem>>& getItems() const { return items_; }
    TQScrollItem* getItem(int index) const;
    // The item showing `node`; none for a node that is no item of this list.
    TQScrollItem* getItem(eng::Node* node) const;
    int getItemCount() const { return int(items_.size()); }
    int getItemIndex(eng::Node* node) const { return node ? node->getTag() : -1; }
    int getSelectedIndex() const { return selectedIndex_; }
    int getPrevSelectedIndex() const { return prevSelectedIndex_; }

    // ---- geometry ----
    float getMinPosition() const { return scrollBounds().min; }
    float getMaxPosition() const { return scrollBounds().max; }
    const eng::Vec2& getFirstPagePosition() const { return firstPagePosition_; }
    const eng::Rect& getScrollRect() const { return scrollRect_; }
    const eng::Rect& getTouchRect() const { return touchRect_; }
    const eng::Size& getScrollContentSize() const { return content_; }
    // Moves the window (and the touch area) and settles the layer inside its new bounds.
    void setScrollRect(const eng::Rect& rect);
    void resetScrollRectWithBoundingBox();
    void setScrollContentLength(float length);
    void setScrollFirstLastSpace(float first, float last);
    // Hard bounds: the layer stops `minSpace` before its min and `maxSpace` after its max, without the
    // elastic.
    void setLimitScroll(bool on, float maxSpace = 0, float minSpace = 0);
    bool isLimitScroll() const { return limitScroll_; }

    // ---- pages ----
    float getPageCount() const { return float(pageCount_); }
    float getCurrentPage() const;
    float getPageFromPosition(float position) const;
    // The items of `page` and the offset of its first item from the first page; false without items.
    virtual bool getPageItems(int page, int& first, int& last, float& firstStart) const;
    void showPage(float page, bool async, bool animated);
    void showCurrPage(bool animated);
    void showNextPage();
    void showPrevPage();
    void showLast(bool async, bool animated);
    void loadFirstPageOnce(bool async, bool animated);
    void setFirstPageLoaded(bool loaded) { firstPageLoaded_ = loaded; }
    bool isFirstPageLoaded() const { return firstPageLoaded_; }
    // Loads and shows the items of the page and its neighbours; hides every other item.
    void lazyLoadPage(int page, bool async);
    void setPageMode(bool on) { pageMode_ = on; }
    bool isPageMode() const { return pageMode_; }
    void setLazyLoad(bool on) { lazyLoad_ = on; }
    bool isLazyLoad() const { return lazyLoad_; }

    // ---- scrolling state ----
    void pauseScroll();
    void resumeScroll();
    bool isScrollPaused() const { return scrollPaused_; }
    // Off: no scroll animations, page numbers wrap round, and the layer cannot be dragged.
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return pageScrollAni_; }
    // What a release `distance` long after `ms` does; (0, 0) just brings the layer back inside its bounds.
    void updateScrollPosition(float distance, int64_t ms);

    // ---- notifications ----
    void setOnPageChange(PageChangeCallback fn) { onPageChange_ = std::move(fn); }
    void setOnScrollStoped(ScrollStopedCallback fn) { onScrollStoped_ = std::move(fn); }
    // Kept for the scenes that route their items' clicks through the list.
    void setOnItemClick(NodeEventCallback fn) { onItemClick_ = std::move(fn); }
    const NodeEventCallback& getOnItemClick() const { return onItemClick_; }
    virtual void doEventScrollStoped(eng::Node* node);
    void onScrollActionEndCallback();

    // ---- the two directions ----
    virtual bool isHScrollbox() const = 0;
    // The position at which item `index` starts at the window's leading edge.
    virtual float getItemScrollPosition(int index) const = 0;

    // Keeps the backgrounds of the protected node centred in the window from now on.
    void lockLayerJsonBackground();

    // ---- overrides ----
    bool doEventTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool doEventWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void doEventMoveEnded(eng::Node* node, TQTouchEvent* event) override;
    bool containsTouchLocation(eng::Touch* touch) override;
    void onEnter() override;
    void update(float dt) override;

protected:
    TQScrollLayer();

    // The scrolling coordinate of a point, and the point with that coordinate replaced.
    float along(eng::Vec2 p) const { return isHScrollbox() ? p.x : p.y; }
    eng::Vec2 withAlong(eng::Vec2 p, float value) const;
    // Where item `index` starts, from the start of the list (clamped to the list).
    float itemStart(int index) const;

private:
    tq::scroll::Bounds scrollBounds() const;
    float windowLength() const;
    std::vector<float> itemExtents() const;
    eng::Vec2 toParentSpace(eng::Vec2 world) const;
    // Moves the layer along its axis in `seconds` (ease sine out), after `lead` when there is one.
    void runScroll(eng::FiniteTimeAction* lead, float seconds, float target);
    void allowOwnAxis();

    std::vector<eng::RefPtr<TQScrollItem>> items_;
    eng::Rect scrollRect_, touchRect_;
    eng::Size content_;
    int pageCount_ = 0;
    float currentPage_ = 0, previousPage_ = 0;
    eng::Vec2 firstPagePosition_;
    float firstSpace_ = 0, lastSpace_ = 0;
    bool pageMode_ = false, pageScrollAni_ = true, lazyLoad_ = false, limitScroll_ = false;
    bool scrollPaused_ = false, firstPageLoaded_ = false, builtFromSubNodes_ = false;
    eng::Vec2 lastTouch_;
    int selectedIndex_ = -1, prevSelectedIndex_ = -2;
    PageChangeCallback onPageChange_;
    ScrollStopedCallback onScrollStoped_;
    NodeEventCallback onItemClick_;

    // Backgrounds are re-centred only when the layer's placement changed since the last frame.
    bool backgroundPlaced_ = false;
    eng::AffineTransform backgroundTransform_;
};

// TQScrollLayer: pages, showing a page, and loading only the items near the page shown.
#include "kit/TQScrollLayer.h"

#include <algorithm>

#include "platform/engine/actions/Actions.h"

namespace {

// Converts page numbers to layer positions and back. showPage is the common path: it normalises
// the number, loads nearby items if lazy loading is on, moves the layer and then reports a page
// change. The next, previous, current and first-page calls reach it with a number based on
// getCurrentPage. Page spans come from the items' scaled extents, while the page count was fixed
// when the list was built.
constexpr float kPageSeconds = 0.3f;

}  // namespace

std::vector<float> TQScrollLayer::itemExtents() const {
    bool horizontal = isHScrollbox();
    // Items store unscaled sizes, but the layer's position is in its parent's space. An item 80
    // wide in a layer scaled by 0.5 therefore counts as 40.
    float scale = horizontal ? getScaleX() : getScaleY();
    std::vector<float> extents;
    extents.reserve(items_.size());
    for (const auto& item : items_)
        extents.push_back((horizontal ? item->getWidth() : item->getHeight()) * scale);
    return extents;
}

float TQScrollLayer::itemStart(int index) const {
    std::vector<float> extents = itemExtents();
    // Clamping makes a negative index start at 0 and one past the end give the whole length: with
    // three items of 50, index 2 gives 100 and index 9 gives 150.
    auto end = extents.begin() + std::clamp<ptrdiff_t>(index, 0, ptrdiff_t(extents.size()));
    float start = 0;
    for (auto it = extents.begin(); it != end; ++it)
        start += *it;
    return start;
}

float TQScrollLayer::getPageFromPosition(float position) const {
    // A horizontal list advances towards smaller x and a vertical one towards larger y, so the
    // subtraction is turned round to keep the offset growing with the page.
    float offset = isHScrollbox() ? firstPagePosition_.x - position : position - firstPagePosition_.y;
    return tq::scroll::pageFromOffset(offset, windowLength(), pageCount_);
}

float TQScrollLayer::getCurrentPage() const {
    // Page mode counts from the page last shown, so a partly dragged layer does not affect which
    // page comes next.
    return pageMode_ ? currentPage_ : getPageFromPosition(along(getPosition()));
}

bool TQScrollLayer::getPageItems(int page, int& first, int& last, float& firstStart) const {
    auto span = tq::scroll::pageItems(itemExtents(), windowLength(), page);
    if (!span) return false;
    first = span->first;
    last = span->last;
    // The first page's position is folded in so that showPage only has to pick the sign.
    // Horizontally, start 640 with first position 20 gives 620, and the target -620 equals 20 -
    // 640.
    firstStart = isHScrollbox() ? span->start - firstPagePosition_.x : span->start + firstPagePosition_.y;
    return true;
}

void TQScrollLayer::showPage(float page, bool async, bool animated) {
    eng::RefPtr<eng::Node> keep(this);  // the notifications may remove the layer
    if (pageCount_ <= 0 || items_.empty()) {
        // Nothing to show: stay put, but count as shown so entering the scene does not try again.
        firstPageLoaded_ = true;
        return;
    }
    int index = tq::scroll::pageIndex(page, pageCount_, !pageScrollAni_);
    currentPage_ = float(index);
    int first = 0, last = 0;
    float firstStart = 0;
    getPageItems(index, first, last, firstStart);
    if (lazyLoad_) lazyLoadPage(index, async);

    float target = isHScrollbox() ? -firstStart : firstStart;
    if (pageScrollAni_ && animated) {
        runScroll(nullptr, kPageSeconds, target);
    } else {
        setPosition(withAlong(getPosition(), target));
        doEventScrollStoped(this);
    }
    // Snapping back to the same page after a short drag sends no page change.
    if (currentPage_ != previousPage_ && onPageChange_)
        onPageChange_(this, int(currentPage_), int(previousPage_));
    previousPage_ = currentPage_;
    firstPageLoaded_ = true;
}

void TQScrollLayer::showCurrPage(bool animated) {
    showPage(getCurrentPage(), true, animated);
}

void TQScrollLayer::showNextPage() {
    showPage(getCurrentPage() + 1, true, true);
}

void TQScrollLayer::showPrevPage() {
    showPage(getCurrentPage() - 1, true, true);
}

void TQScrollLayer::showLast(bool async, bool animated) {
    if (pageMode_) {
        showPage(float(pageCount_ - 1), async, animated);
        return;
    }
    // The end of a horizontal list shows at its smallest position, that of a vertical one at its
    // largest.
    setPosition(withAlong(getPosition(), isHScrollbox() ? getMinPosition() : getMaxPosition()));
    updateScrollPosition(0, 0);
}

void TQScrollLayer::loadFirstPageOnce(bool async, bool animated) {
    if (!firstPageLoaded_) showPage(getCurrentPage(), async, animated);
}

void TQScrollLayer::lazyLoadPage(int page, bool async) {
    if (pageCount_ <= 0) return;
    auto span = tq::scroll::neighbourhoodItems(itemExtents(), windowLength(),
                                               std::clamp(page, 0, pageCount_ - 1), pageCount_);
    if (!span) return;
    for (int i = 0; i < getItemCount(); ++i) {
        TQScrollItem* item = items_[size_t(i)].get();
        bool near = i >= span->first && i <= span->last;
        if (near) item->getContentBase()->loadSpriteTexture(async);
        // Items further away are only hidden; nothing here releases their textures.
        item->getContentNode()->setVisible(near);
    }
}

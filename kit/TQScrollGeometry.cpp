// Scroll-layer arithmetic: item extents, content length, pages, bounds, the elastic pull and the release
// plan.
#include "kit/TQScrollGeometry.h"

#include <algorithm>
#include <cmath>

namespace tq::scroll {

namespace {

// The smallest min y of a vertical list starts out above any real item.
constexpr float kNoEdge = 99999;
// More pages than any list can have; keeps the count inside an int for absurd windows.
constexpr float kMostPages = 1e6f;

// The distance must exceed this value; a movement of exactly 30 is not a fling.
constexpr float kFlingMinDistance = 30;
constexpr int64_t kFlingMaxMs = 299;
constexpr int64_t kFlingFactorMs = 200;

// Into [lo, hi] without the precondition lo <= hi, which negative spaces can break.
float clampInto(float v, float lo, float hi) {
    // With lo above hi the result is lo, where std::clamp would be undefined: v 5, lo 10, hi 0
    // gives 10.
    return std::max(lo, std::min(hi, v));
}

}  // namespace

// Neighbouring items share the gap between them equally. Horizontal boxes 0 to 100 and 120 to 220
// meet at 110, so both extents are 110 wide and together they reach the far edge at 220. The
// previous box is that of a kit child, while the next may be any child.
Arrangement arrange(const std::vector<ChildBox>& children, bool horizontal, eng::Size layerSize) {
    Arrangement out;
    out.farEdge = horizontal ? 0 : kNoEdge;
    const eng::Rect* previous = nullptr;  // the previous kit child's box
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i].kit) continue;
        const eng::Rect& box = children[i].box;
        const eng::Rect* next = i + 1 < children.size() ? &children[i + 1].box : nullptr;
        ItemExtent item{.child = i};
        if (horizontal) {
            // The first item starts at 0 wherever its box begins, so a leading margin belongs to
            // it.
            float start = previous ? previous->getMaxX() + (box.getMinX() - previous->getMaxX()) / 2 : 0;
            float end = next ? box.getMaxX() + (next->getMinX() - box.getMaxX()) / 2 : box.getMaxX();
            item.width = end - start;
            item.height = layerSize.height;
            out.farEdge = std::max(out.farEdge, box.getMaxX());
        } else {
            // Vertical lists run downwards from the layer's top, so start is the larger value and
            // the height is start minus end.
            float start =
                previous ? previous->getMinY() - (previous->getMinY() - box.getMaxY()) / 2 : layerSize.height;
            float end = next ? box.getMinY() - (box.getMinY() - next->getMaxY()) / 2 : box.getMinY();
            item.width = layerSize.width;
            item.height = start - end;
            out.farEdge = std::min(out.farEdge, box.getMinY());
        }
        out.items.push_back(item);
        previous = &box;
    }
    return out;
}

float contentLength(const Arrangement& arrangement, bool horizontal, float scale, float windowLength) {
    if (arrangement.items.empty()) return 0;
    // A vertical list's far edge lies below the top of the window. With a window of 500 and a far
    // edge of -200 at scale 1, the length is 700.
    return horizontal ? arrangement.farEdge * scale : windowLength - arrangement.farEdge * scale;
}

int pageCount(float contentLength, float windowLength) {
    // Written as negated comparisons so that NaN also gives 0.
    if (!(windowLength > 0) || !(contentLength > 0)) return 0;
    float q = std::min(contentLength / windowLength, kMostPages);
    float whole = std::floor(q);
    // With a window of 500, a length of 1020 is 2.04 pages and counts as 2, while 1040 is 2.08 and
    // counts as 3.
    return int(whole) + (q - whole > 0.05f ? 1 : 0);
}

Bounds bounds(bool horizontal, float origin, float contentLength, float windowLength, float firstSpace,
              float lastSpace) {
    // Negative when the content is shorter than the window; min and max below then fall back to
    // the origin, leaving just the extra spaces as room to move.
    float travel = contentLength - windowLength;
    if (horizontal) return {std::min(origin, origin - travel) - lastSpace, origin + firstSpace};
    return {origin - firstSpace, std::max(origin, origin + travel) + lastSpace};
}

std::optional<float> elasticStep(float position, float delta, const Bounds& bounds) {
    float bound;
    if (position < bounds.min) {
        bound = bounds.min;
    } else if (position > bounds.max) {
        bound = bounds.max;
    } else {
        return std::nullopt;
    }
    // The divisor grows with the distance already pulled. At 50 past the end a movement of 10
    // shifts the layer by 5.
    return position + delta * kElasticSpan / (std::fabs(position - bound) + kElasticSpan);
}

ReleasePlan planRelease(float position, float distance, int64_t ms, const Bounds& bounds, float span) {
    using Kind = ReleasePlan::Kind;
    // The lower limit of 1 ms also keeps the division below from dividing by zero.
    bool fling = ms >= 1 && ms <= kFlingMaxMs && std::fabs(distance) > kFlingMinDistance;
    if (fling) {
        // Integer division: 60 ms gives a factor of 3, 150 ms gives 1 and 250 ms gives 0, which
        // leaves the target at the release position.
        auto factor = float(kFlingFactorMs / ms);  // whole steps: nothing more after 200 ms
        float target = clampInto(position + factor * distance, bounds.min - span, bounds.max + span);
        // However far past the end the target lies, the swing goes a fixed distance out and comes
        // to rest on the bound.
        if (target < bounds.min) return {Kind::Overshoot, bounds.min, bounds.min - kOvershoot};
        if (target > bounds.max) return {Kind::Overshoot, bounds.max, bounds.max + kOvershoot};
        return {Kind::Glide, target, target};
    }
    if (position < bounds.min) return {Kind::Settle, bounds.min, bounds.min};
    if (position > bounds.max) return {Kind::Settle, bounds.max, bounds.max};
    return {Kind::Stay, position, position};
}

std::optional<PageSpan> pageItems(const std::vector<float>& extents, float windowLength, int page) {
    if (extents.empty()) return std::nullopt;
    float pageStart = windowLength * float(page);
    // One unit less than the full page, so an item that ends just short of the edge through
    // rounding still closes the page.
    float pageEnd = windowLength * float(page + 1) - 1;
    int first = -1, last = -1;
    float firstStart = 0, start = 0;
    for (size_t i = 0; i < extents.size(); ++i) {
        float end = start + extents[i];
        // The same as asking whether the item's middle lies beyond the page start. With extents of
        // 100 and a window of 200, page 1 starts at 200: item 1 has its middle at 150 and is
        // passed over, item 2 at 250 is first, and item 3, ending at 400, is last.
        if (first < 0 && end > pageStart + extents[i] / 2) {
            first = int(i);
            firstStart = start;
        }
        if (last < 0 && end >= pageEnd) last = int(i);
        start = end;
    }
    int lastItem = int(extents.size()) - 1;
    if (first < 0) {
        first = lastItem;
        firstStart = start - extents.back();
    }
    if (last < 0) last = lastItem;
    // An item longer than two windows can reach the page's end before it counts as the page's first item.
    last = std::max(last, first);
    return PageSpan{first, last, firstStart};
}

std::optional<PageSpan> neighbourhoodItems(const std::vector<float>& extents, float windowLength, int page,
                                           int pageCount) {
    // At either end of the list the missing neighbour is replaced by the page itself, so the span
    // shrinks there and does not wrap.
    auto earliest = pageItems(extents, windowLength, page > 0 ? page - 1 : page);
    auto latest = pageItems(extents, windowLength, page < pageCount - 1 ? page + 1 : page);
    if (!earliest || !latest) return std::nullopt;
    return PageSpan{earliest->first, std::max(earliest->first, latest->last), earliest->start};
}

float pageFromOffset(float offset, float windowLength, int pageCount) {
    if (!(windowLength > 0) || pageCount <= 0) return 0;
    float page = offset / windowLength;
    // Only the upper end is limited; a negative offset gives a negative page, which pageIndex then
    // clamps or wraps.
    return page >= float(pageCount) ? float(pageCount - 1) : page;
}

int pageIndex(float page, int pageCount, bool wrap) {
    // Truncation goes towards zero, so -0.4 still shows page 0, while -1.2 is out of range and
    // shows the last page when wrapping or page 0 otherwise.
    float whole = std::trunc(page);
    if (!(whole >= 0)) return wrap ? pageCount - 1 : 0;
    if (whole >= float(pageCount)) return wrap ? 0 : pageCount - 1;
    return int(whole);
}

}  // namespace tq::scroll

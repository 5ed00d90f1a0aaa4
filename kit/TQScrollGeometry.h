// The arithmetic of the scroll layers, kept free of nodes so every rule can be checked on plain numbers: how
// children become items with extents, how long the content is and how many pages it makes, where the layer
// may go, how an over-pulled layer follows the finger, what a release turns into, and which items make up a
// page.
//
// Positions are the layer's scrolling coordinate (x for horizontal lists, y for vertical ones). Item extents
// are lengths along the list; pages are laid end to end from the start of the first item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/base/Math.h"

namespace tq::scroll {

// How far past an end the elastic pull is halved, and how far a fling swings out past an end.
inline constexpr float kElasticSpan = 50;
inline constexpr float kOvershoot = 50;

// One child of the layer, in the order of the list: its bounding box in the layer's space, and whether it is
// a kit node (only kit nodes become items; the others still bound their neighbour).
struct ChildBox {
    eng::Rect box;
    bool kit = false;
};

struct ItemExtent {
    size_t child = 0;  // index into the children given to arrange()
    float width = 0, height = 0;
};

struct Arrangement {
    std::vector<ItemExtent> items;
    // The far edge of the items: the largest max x of a horizontal list (at least 0), the smallest min y of a
    // vertical one. Meaningless without items.
    float farEdge = 0;
};

// Extents run from the middle of the gap to the previous item to the middle of the gap to the next child.
Arrangement arrange(const std::vector<ChildBox>& children, bool horizontal, eng::Size layerSize);

// The content's length along the list: 0 without items.
float contentLength(const Arrangement& arrangement, bool horizontal, float scale, float windowLength);

// Whole pages, plus one for a remainder of more than 0.05 of a page; 0 for an empty window or content.
int pageCount(float contentLength, float windowLength);

struct Bounds {
    float min = 0, max = 0;
};

// Where the layer may rest: the first page at `origin`, the last page showing the end of the content, and the
// extra spaces before the first and after the last item.
Bounds bounds(bool horizontal, float origin, float contentLength, float windowLength, float firstSpace,
              float lastSpace);

// The position a finger movement of `delta` gives a layer already past an end: the further out, the less it
// follows. None while the layer is inside its bounds.
std::optional<float> elasticStep(float position, float delta, const Bounds& bounds);

// What a release does to the layer.
struct ReleasePlan {
    enum class Kind {
        Stay,       // stays where it is; the scrolling has stopped
        Settle,     // moves back inside to `target` in 0.2 s
        Glide,      // flings on to `target` in 0.3 s
        Overshoot,  // swings out to `via` in 0.1 s, then back to `target` in 0.3 s
    };
    Kind kind = Kind::Stay;
    float target = 0;  // where the layer comes to rest
    float via = 0;
};

// A fling is a release within 1 to 299 ms after more than 30 points; it carries the layer on by the distance
// times 200 / ms in whole steps, at most one `span` past an end.
ReleasePlan planRelease(float position, float distance, int64_t ms, const Bounds& bounds, float span);

// The items shown on a page, from item extents along the list.
struct PageSpan {
    int first = 0, last = 0;
    float start = 0;  // where the first item starts, from the start of the list
};

// The first item is the first that reaches more than half its extent into the page; the last is the first
// that reaches its end (or the last item). A page past the content starts at the last item. None without
// items.
std::optional<PageSpan> pageItems(const std::vector<float>& extents, float windowLength, int page);

// The first item of the page before and the last of the page after (each where it exists).
std::optional<PageSpan> neighbourhoodItems(const std::vector<float>& extents, float windowLength, int page,
                                           int pageCount);

// The unrounded page at `offset` along the list from the first page; at most the last page, 0 without pages.
float pageFromOffset(float offset, float windowLength, int pageCount);

// The page a request shows, truncated to a whole page: out-of-range pages clamp, or wrap round when `wrap`.
// `pageCount` must be positive.
int pageIndex(float page, int pageCount, bool wrap);

}  // namespace tq::scroll

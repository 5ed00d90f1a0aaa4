// Collecting bounding-box polygons and testing points against them.
#include "platform/skeleton/SkeletonBounds.h"

#include <algorithm>

#include "platform/skeleton/BoundingBoxAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

// Takes a snapshot of the visible bounding boxes and answers hit tests from it. The update fills
// two parallel lists, so that an attachment and its polygon share an index, and the queries read
// those lists without recomputing anything. It therefore has to run after the skeleton's world
// transforms are updated, and again whenever the pose or the attachments change. The attachments
// are held by plain pointer and must outlive the snapshot.
void SkeletonBounds::update(const Skeleton& skeleton) {
    boxes_.clear();
    size_t used = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* attachment = slot->attachment();
        if (!attachment || attachment->type() != AttachmentType::BoundingBox || !slot->bone().active())
            continue;
        const auto& box = *static_cast<const BoundingBoxAttachment*>(attachment);
        // Polygons from the previous update are overwritten in place, so their storage is reused.
        if (used == polygons_.size()) polygons_.emplace_back();
        std::vector<float>& polygon = polygons_[used++];
        polygon.resize(size_t(box.worldVerticesLength));
        box.computeWorldVertices(*slot, polygon.data());
        boxes_.push_back(&box);
        for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
            if (!any) minX = maxX = polygon[i], minY = maxY = polygon[i + 1], any = true;
            minX = std::min(minX, polygon[i]), maxX = std::max(maxX, polygon[i]);
            minY = std::min(minY, polygon[i + 1]), maxY = std::max(maxY, polygon[i + 1]);
        }
    }
    // Leftover polygons are dropped to keep both lists the same length.
    polygons_.resize(used);
    aabb_ = any ? eng::Rect(minX, minY, maxX - minX, maxY - minY) : eng::Rect();
}

const std::vector<float>* SkeletonBounds::polygonFor(const BoundingBoxAttachment& box) const {
    // Matched by address; if several slots show the same attachment, the first in draw order is
    // found.
    auto it = std::find(boxes_.begin(), boxes_.end(), &box);
    return it == boxes_.end() ? nullptr : &polygons_[size_t(it - boxes_.begin())];
}

const std::vector<float>* SkeletonBounds::polygonForSlot(const Skeleton& skeleton,
                                                         std::string_view slotName) const {
    int index = skeleton.findSlotIndex(slotName);
    if (index < 0) return nullptr;
    const Attachment* attachment = skeleton.slots()[size_t(index)].attachment();
    if (!attachment || attachment->type() != AttachmentType::BoundingBox) return nullptr;
    // The slot is read live but the polygon comes from the last update, so an attachment that was
    // not collected then gives null.
    return polygonFor(*static_cast<const BoundingBoxAttachment*>(attachment));
}

bool SkeletonBounds::aabbContainsPoint(float x, float y) const {
    // With no boxes the rectangle is only a default value, so it is not consulted.
    return !boxes_.empty() && aabb_.containsPoint({x, y});
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(float x, float y) const {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (polygonContainsPoint(polygons_[i], x, y)) return boxes_[i];
    }
    return nullptr;
}

bool SkeletonBounds::polygonContainsPoint(const std::vector<float>& polygon, float x, float y) {
    // Count the edges a ray to the right of the point crosses.
    bool inside = false;
    size_t n = polygon.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = polygon[2 * i], yi = polygon[2 * i + 1], xj = polygon[2 * j], yj = polygon[2 * j + 1];
        // Counting only one end of an edge as above makes a ray through a shared corner count it
        // once, and skips horizontal edges, which would divide by zero. In a square from 0 to 10,
        // the point (5, 5) crosses only the edge at x = 10, so it is inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace skel

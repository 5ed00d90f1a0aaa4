// The bounding-box polygons of a skeleton's current pose, for hit tests.
//
// `update` collects, in draw order, every slot that shows a bounding-box attachment and computes its polygon
// in skeleton space, with the box around all of them. A point is inside a polygon by the even-odd rule.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"

namespace skel {

class BoundingBoxAttachment;
class Skeleton;

class SkeletonBounds {
public:
    void update(const Skeleton& skeleton);

    int count() const { return int(boxes_.size()); }
    const BoundingBoxAttachment& boundingBox(int i) const { return *boxes_[size_t(i)]; }
    // x, y pairs in skeleton space.
    const std::vector<float>& polygon(int i) const { return polygons_[size_t(i)]; }
    // The polygon of that attachment in the current pose, or null when no slot shows it.
    const std::vector<float>* polygonFor(const BoundingBoxAttachment& box) const;
    // The polygon of the bounding box that slot shows, or null.
    const std::vector<float>* polygonForSlot(const Skeleton& skeleton, std::string_view slotName) const;

    // The box around all polygons; empty when there are none.
    const eng::Rect& aabb() const { return aabb_; }
    bool aabbContainsPoint(float x, float y) const;
    // The first bounding box (in draw order) containing the point, or null.
    const BoundingBoxAttachment* containsPoint(float x, float y) const;

    static bool polygonContainsPoint(const std::vector<float>& polygon, float x, float y);

private:
    std::vector<const BoundingBoxAttachment*> boxes_;
    std::vector<std::vector<float>> polygons_;  // reused between updates
    eng::Rect aabb_;
};

}  // namespace skel

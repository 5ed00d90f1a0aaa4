// Attachments that are not drawn but give shape or place: a path (a chain of cubic curves), a clipping
// polygon and a point.
//
// A path's vertices come three per knot: in-handle, knot, out-handle. Curve k runs knot k, out k, in k+1,
// knot k+1; a closed path adds the curve from the last knot back to the first. `lengths` holds the setup
// length from the path's start to the end of each curve, for paths that are not measured at constant speed.
// A clipping polygon masks the region and mesh attachments of the slots after its own, up to and including
// `endSlot` (to the end of the draw order when that is its own slot or comes before it).
#pragma once

#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Attachment.h"

namespace skel {

class Bone;
struct SlotData;

class PathAttachment : public VertexAttachment {
public:
    explicit PathAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Path) {}
    bool closed = false, constantSpeed = true;
    std::vector<float> lengths;
    eng::Color4F color;
};

class ClippingAttachment : public VertexAttachment {
public:
    explicit ClippingAttachment(std::string name)
        : VertexAttachment(std::move(name), AttachmentType::Clipping) {}
    const SlotData* endSlot = nullptr;
    eng::Color4F color;
};

class PointAttachment : public Attachment {
public:
    explicit PointAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Point) {}
    float x = 0, y = 0, rotation = 0;
    eng::Color4F color;

    eng::Vec2 computeWorldPosition(const Bone& bone) const;
    // The point's direction pushed through the bone's matrix, so scale, shear and mirroring are honoured.
    float computeWorldRotation(const Bone& bone) const;
};

}  // namespace skel

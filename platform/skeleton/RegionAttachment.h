// A textured quad placed in its bone's space: the common picture attachment.
//
// The four corners are kept in bone space (bottom-left, top-left, top-right, bottom-right), computed by
// `updateOffset()` from the placement (x, y, scale, rotation, size) and the atlas region's stripped
// whitespace. The region's original size scales the picture, so a negative original height with the matching
// offset turns it upside down. Texture coordinates are read from the region when asked, because a page's size
// may only become known when its texture is loaded.
#pragma once

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Attachment.h"

namespace skel {

class Bone;
struct AtlasRegion;

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}

    std::string path;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
    eng::Color4F color;
    const AtlasRegion* region = nullptr;  // null when read without an atlas: the whole texture, no stripping

    void updateOffset();
    const float* offset() const { return offset_; }
    // Eight floats: the corners in skeleton space for the bone's world transform.
    void computeWorldVertices(const Bone& bone, float* out) const;
    // Eight floats: the corners' texture coordinates, in the same order.
    void computeUVs(float* out) const;

private:
    float offset_[8] = {};
};

}  // namespace skel

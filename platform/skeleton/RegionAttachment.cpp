// Corner placement and texture coordinates of region attachments.
#include "platform/skeleton/RegionAttachment.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Bone.h"

namespace skel {

void RegionAttachment::updateOffset() {
    float regionWidth = region ? float(region->width) : width;
    float regionHeight = region ? float(region->height) : height;
    float originalWidth = region ? region->originalWidth : width;
    float originalHeight = region ? region->originalHeight : height;
    float offsetX = region ? region->offsetX : 0, offsetY = region ? region->offsetY : 0;
    // A region without a size gives a picture of the attachment's size rather than infinities.
    if (originalWidth == 0) originalWidth = regionWidth != 0 ? regionWidth : 1;
    if (originalHeight == 0) originalHeight = regionHeight != 0 ? regionHeight : 1;
    float regionScaleX = width / originalWidth * scaleX;
    float regionScaleY = height / originalHeight * scaleY;
    float localX = -width / 2 * scaleX + offsetX * regionScaleX;
    float localY = -height / 2 * scaleY + offsetY * regionScaleY;
    float localX2 = localX + regionWidth * regionScaleX;
    float localY2 = localY + regionHeight * regionScaleY;
    float radians = eng::degToRad(rotation);
    float cos = std::cos(radians), sin = std::sin(radians);
    const float corners[8] = {localX, localY, localX, localY2, localX2, localY2, localX2, localY};
    for (int i = 0; i < 8; i += 2) {
        offset_[i] = corners[i] * cos - corners[i + 1] * sin + x;
        offset_[i + 1] = corners[i] * sin + corners[i + 1] * cos + y;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
    for (int i = 0; i < 8; i += 2) {
        out[i] = offset_[i] * bone.a + offset_[i + 1] * bone.b + bone.worldX;
        out[i + 1] = offset_[i] * bone.c + offset_[i + 1] * bone.d + bone.worldY;
    }
}

void RegionAttachment::computeUVs(float* out) const {
    float u = 0, v = 0, u2 = 1, v2 = 1;
    bool rotate = false;
    if (region) {
        region->page->texture();  // a page loaded late brings its texture coordinates with it
        u = region->u, v = region->v, u2 = region->u2, v2 = region->v2, rotate = region->rotate;
    }
    if (rotate) {
        // The packer stored the picture turned a quarter turn counter-clockwise: its left edge runs along the
        // bottom of the page rectangle and its top edge along the rectangle's left side.
        const float uvs[8] = {u2, v2, u, v2, u, v, u2, v};
        std::copy(uvs, uvs + 8, out);
    } else {
        const float uvs[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(uvs, uvs + 8, out);
    }
}

}  // namespace skel

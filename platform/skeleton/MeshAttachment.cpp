// Linking meshes and mapping their texture coordinates onto the atlas page.
#include "platform/skeleton/MeshAttachment.h"

#include <algorithm>

#include "platform/skeleton/Atlas.h"

namespace skel {

void MeshAttachment::linkTo(const MeshAttachment& parent, bool inheritDeform) {
    parent_ = &parent;
    bones = parent.bones;
    vertices = parent.vertices;
    worldVerticesLength = parent.worldVerticesLength;
    regionUVs = parent.regionUVs;
    triangles = parent.triangles;
    hullLength = parent.hullLength;
    setDeformAttachment(inheritDeform ? parent.deformAttachment() : nullptr);
}

void MeshAttachment::computeUVs(float* out) const {
    size_t n = std::min(regionUVs.size(), size_t(worldVerticesLength));
    if (!region) {
        std::copy(regionUVs.begin(), regionUVs.begin() + long(n), out);
        return;
    }
    const AtlasRegion& r = *region;
    r.page->texture();  // a page loaded late brings its texture coordinates with it
    float w = float(r.width), h = float(r.height);
    float ow = r.originalWidth != 0 ? r.originalWidth : w, oh = r.originalHeight != 0 ? r.originalHeight : h;
    // Whitespace was stripped at the left (offsetX) and bottom (offsetY); in top-down picture coordinates the
    // kept rectangle starts this far from the top.
    float top = oh - r.offsetY - h;
    float du = r.u2 - r.u, dv = r.v2 - r.v;
    for (size_t i = 0; i + 1 < n; i += 2) {
        float s = w != 0 ? (regionUVs[i] * ow - r.offsetX) / w : regionUVs[i];
        float t = h != 0 ? (regionUVs[i + 1] * oh - top) / h : regionUVs[i + 1];
        if (r.rotate) {
            // Turned counter-clockwise on the page: picture rows become page columns from the left, and the
            // picture's left edge lies along the bottom of the rectangle.
            out[i] = r.u + t * du;
            out[i + 1] = r.v + (1 - s) * dv;
        } else {
            out[i] = r.u + s * du;
            out[i + 1] = r.v + t * dv;
        }
    }
}

}  // namespace skel

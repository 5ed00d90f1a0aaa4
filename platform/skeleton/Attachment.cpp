// World positions of bone-bound vertices, unweighted and weighted.
#include "platform/skeleton/Attachment.h"

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Slot.h"

namespace skel {

// Turns an attachment's stored vertices into skeleton-space x, y pairs using the current world
// transforms of the bones. Unweighted vertices go through the slot's bone alone, while weighted
// ones blend the results of several bones. The bones must have been updated first, and out needs
// room for worldVerticesLength floats.
void VertexAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    const std::vector<float>& deform = slot.deform;
    // A deform of any other size is ignored and the stored vertices are used.
    bool deformed = deform.size() == vertices.size() && !deform.empty();
    if (!weighted()) {
        const Bone& bone = slot.bone();
        const std::vector<float>& v = deformed ? deform : vertices;
        for (int i = 0; i + 1 < worldVerticesLength && i + 1 < int(v.size()); i += 2) {
            out[i] = v[i] * bone.a + v[i + 1] * bone.b + bone.worldX;
            out[i + 1] = v[i] * bone.c + v[i + 1] * bone.d + bone.worldY;
        }
        return;
    }
    // The reader checked that counts and indices stay inside both arrays and the skeleton's bones.
    const std::vector<Bone>& skeletonBones = slot.skeleton().bones();
    size_t b = 0, f = 0;
    // Weights are not deformed, so each x, y, weight triple matches two deform floats: 12 stored
    // floats need 8.
    bool weightedDeform = deform.size() == vertices.size() / 3 * 2 && !deform.empty();
    for (int w = 0; w < worldVerticesLength; w += 2) {
        float wx = 0, wy = 0;
        int count = bones[b++];
        for (int n = 0; n < count; ++n, ++b, f += 3) {
            const Bone& bone = skeletonBones[size_t(bones[b])];
            float vx = vertices[f], vy = vertices[f + 1], weight = vertices[f + 2];
            if (weightedDeform) {
                // With f at 9, the fourth triple, d is 6.
                size_t d = f / 3 * 2;
                vx += deform[d];
                vy += deform[d + 1];
            }
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

}  // namespace skel

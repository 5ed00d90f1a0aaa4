// Clipping of attachment triangles against a clipping attachment's polygon while a skeleton is drawn.
//
// The polygon (in skeleton space, as posed) is made counter-clockwise, split into triangles by ear clipping
// and the triangles merged back into convex pieces, because a concave polygon cannot be clipped against as a
// whole and its convex hull would let the notches show. Each triangle is then clipped against every piece
// (Sutherland–Hodgman) and the result fanned back into triangles, with texture coordinates interpolated from
// the original triangle. Repeated points and empty triangles are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skel {

class ClippingAttachment;
struct SlotData;
class Slot;

class SkeletonClipping {
public:
    // Starts clipping with the attachment shown in `slot`; nothing starts when one is already in force or the
    // polygon has fewer than three points.
    void start(const Slot& slot, const ClippingAttachment& clip);
    // Ends clipping when `slot` is where the clip in force stops.
    void endIfLast(const Slot& slot);
    void end();
    bool active() const { return active_; }

    // Clips the triangles; the visible part is in positions(), uvs() and indices() (a triangle list).
    void clip(const float* positions, const float* uvs, size_t vertexCount, const uint16_t* indices,
              size_t indexCount);
    const std::vector<float>& positions() const { return outPositions_; }
    const std::vector<float>& uvs() const { return outUVs_; }
    const std::vector<uint16_t>& indices() const { return outIndices_; }

    // Convex pieces of a simple polygon (x, y pairs), each counter-clockwise.
    static std::vector<std::vector<float>> convexPieces(std::vector<float> polygon);

private:
    bool active_ = false;
    const SlotData* endSlot_ = nullptr;
    const SlotData* clipSlot_ = nullptr;
    std::vector<std::vector<float>> pieces_;
    std::vector<float> piecesOf_;  // the polygon the pieces were made from
    std::vector<float> world_, outPositions_, outUVs_, polygon_, scratch_;
    std::vector<uint16_t> outIndices_;
};

}  // namespace skel

// Ear clipping, merging into convex pieces, and clipping triangles against them.
#include "platform/skeleton/SkeletonClipping.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/Slot.h"

namespace skel {

namespace {

// Cuts triangle meshes down to the area of a clipping polygon. Starting a clip computes the
// polygon's vertices and splits them into convex, counter-clockwise pieces; each mesh is then
// intersected with every piece and the results gathered in the output buffers, until the end slot
// or an explicit end stops the clip. The half-plane tests take the left of an edge as inside, so
// they depend on that winding. The tolerance below serves both coordinate differences and doubled
// areas.
constexpr float kTiny = 1e-6f;

// Twice the signed area of triangle a, b, c: positive when c lies left of the line from a to b.
// For (0,0), (1,0), (0,1) it is 1.
float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Shoelace sum, positive for counter-clockwise points: the unit square starting at (0,0), (1,0)
// sums to 2 and gives 1.
float signedArea(const std::vector<float>& p) {
    float area = 0;
    size_t n = p.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        area += p[2 * i] * p[2 * j + 1] - p[2 * j] * p[2 * i + 1];
    }
    return area / 2;
}

// Whether the polygon given by indices into `p` turns left (or goes straight) at every corner.
bool convex(const std::vector<float>& p, const std::vector<int>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at the
        // first corner.
        int a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
        if (cross(p[2 * a], p[2 * a + 1], p[2 * b], p[2 * b + 1], p[2 * c], p[2 * c + 1]) < -kTiny)
            return false;
    }
    return true;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool insideTriangle(const std::vector<float>& p, int a, int b, int c, int v) {
    float x = p[2 * v], y = p[2 * v + 1];
    return cross(p[2 * a], p[2 * a + 1], p[2 * b], p[2 * b + 1], x, y) >= 0 &&
           cross(p[2 * b], p[2 * b + 1], p[2 * c], p[2 * c + 1], x, y) >= 0 &&
           cross(p[2 * c], p[2 * c + 1], p[2 * a], p[2 * a + 1], x, y) >= 0;
}

// Whether all three points lie inside the convex, counter-clockwise piece.
bool containsTriangle(const std::vector<float>& piece, float x0, float y0, float x1, float y1, float x2,
                      float y2) {
    // Testing the corners is enough: a convex piece that holds all three holds the whole triangle.
    // Corners on an edge count as inside.
    size_t n = piece.size() / 2;
    for (size_t e = 0; e < n; ++e) {
        float ex = piece[2 * e], ey = piece[2 * e + 1];
        float fx = piece[2 * ((e + 1) % n)], fy = piece[2 * ((e + 1) % n) + 1];
        if (cross(ex, ey, fx, fy, x0, y0) < 0 || cross(ex, ey, fx, fy, x1, y1) < 0 ||
            cross(ex, ey, fx, fy, x2, y2) < 0)
            return false;
    }
    return true;
}

}  // namespace

// Works on indices into one cleaned point list, so that merging can recognise a shared edge by
// equal indices rather than by comparing coordinates. Fewer than three points after cleaning give
// no pieces.
std::vector<std::vector<float>> SkeletonClipping::convexPieces(std::vector<float> polygon) {
    // Drop repeated points, then make the winding counter-clockwise.
    std::vector<float> p;
    for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
        if (!p.empty() && std::fabs(p[p.size() - 2] - polygon[i]) < kTiny &&
            std::fabs(p.back() - polygon[i + 1]) < kTiny)
            continue;
        p.push_back(polygon[i]), p.push_back(polygon[i + 1]);
    }
    // A closing point that repeats the first is dropped too, since the edge back to the start is
    // implied.
    if (p.size() >= 4 && std::fabs(p[0] - p[p.size() - 2]) < kTiny && std::fabs(p[1] - p.back()) < kTiny)
        p.resize(p.size() - 2);
    int n = int(p.size() / 2);
    if (n < 3) return {};
    if (signedArea(p) < 0) {
        // Reverses the point order while keeping each x with its y; with four points, 0 swaps with
        // 3 and 1 with 2.
        for (int i = 0; i < n / 2; ++i) {
            std::swap(p[2 * i], p[2 * (n - 1 - i)]);
            std::swap(p[2 * i + 1], p[2 * (n - 1 - i) + 1]);
        }
    }
    std::vector<int> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        all[size_t(i)] = i;
    std::vector<std::vector<int>> pieces;
    if (convex(p, all)) {
        pieces.push_back(all);
    } else {
        // Ear clipping: cut off a convex corner whose triangle holds no other remaining point.
        std::vector<int> left = all;
        // Each pass removes one corner, so n points take n - 3 cuts; five points give two cut
        // triangles plus the one left over.
        while (left.size() > 3) {
            size_t m = left.size(), ear = m;
            for (size_t i = 0; i < m && ear == m; ++i) {
                int a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
                // Reflex corners cannot be ears, and nearly straight ones would only give slivers.
                if (cross(p[2 * a], p[2 * a + 1], p[2 * b], p[2 * b + 1], p[2 * c], p[2 * c + 1]) <= kTiny)
                    continue;
                bool empty = true;
                for (int v : left) {
                    if (v != a && v != b && v != c && insideTriangle(p, a, b, c, v)) {
                        empty = false;
                        break;
                    }
                }
                if (empty) ear = i;
            }
            // A polygon that crosses itself has no ear; cutting anywhere still ends the loop.
            if (ear == m) ear = 0;
            // The triangle is recorded before the erase, which shifts the positions in the list.
            pieces.push_back({left[(ear + m - 1) % m], left[ear], left[(ear + 1) % m]});
            left.erase(left.begin() + long(ear));
        }
        pieces.push_back(left);
        // Merge pieces across shared edges while the union stays convex.
        for (bool merged = true; merged;) {
            // The search restarts after every merge because the list of pieces has changed. Each
            // merge removes one piece, so this ends.
            merged = false;
            for (size_t i = 0; i < pieces.size() && !merged; ++i) {
                for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                    const std::vector<int>& x = pieces[i];
                    const std::vector<int>& y = pieces[j];
                    for (size_t e = 0; e < x.size() && !merged; ++e) {
                        int from = x[e], to = x[(e + 1) % x.size()];
                        // The same edge runs the other way in the neighbour.
                        auto at = std::find(y.begin(), y.end(), to);
                        if (at == y.end() || y[(size_t(at - y.begin()) + 1) % y.size()] != from) continue;
                        std::vector<int> joined;
                        // Splices the neighbour in at the shared edge: x up to that edge, then y
                        // without its two shared points, then the rest of x. With x = {0,1,2} and
                        // y = {0,2,3}, the shared edge runs from 2 to 0 and the result is
                        // {0,1,2,3}.
                        for (size_t k = 0; k <= e; ++k)
                            joined.push_back(x[k]);
                        size_t start = (size_t(at - y.begin()) + 2) % y.size();
                        for (size_t k = 0; k + 2 < y.size(); ++k)
                            joined.push_back(y[(start + k) % y.size()]);
                        for (size_t k = e + 1; k < x.size(); ++k)
                            joined.push_back(x[k]);
                        // The union has a reflex corner, so the two stay apart along this edge.
                        if (!convex(p, joined)) continue;
                        pieces[i] = std::move(joined);
                        // Since j is greater than i, erasing it leaves the joined piece in its
                        // place.
                        pieces.erase(pieces.begin() + long(j));
                        merged = true;
                    }
                }
            }
        }
    }
    std::vector<std::vector<float>> out;
    for (const auto& piece : pieces) {
        std::vector<float> points;
        for (int v : piece)
            points.push_back(p[2 * size_t(v)]), points.push_back(p[2 * size_t(v) + 1]);
        out.push_back(std::move(points));
    }
    return out;
}

void SkeletonClipping::start(const Slot& slot, const ClippingAttachment& clip) {
    // Clips do not nest: one started while another is active is ignored.
    if (active_) return;
    world_.resize(size_t(clip.worldVerticesLength));
    clip.computeWorldVertices(slot, world_.data());
    // A mask that did not move since the last frame keeps its pieces, so a still mask costs no allocation.
    if (world_ != piecesOf_) {
        pieces_ = convexPieces(world_);
        piecesOf_ = world_;
    }
    // A polygon that yields no pieces leaves clipping off.
    if (pieces_.empty()) return;
    active_ = true;
    clipSlot_ = &slot.data();
    endSlot_ = clip.endSlot;
}

void SkeletonClipping::endIfLast(const Slot& slot) {
    // Compares slot data, not instances. A clip whose end slot is its own slot is not ended here
    // and runs until end() is called.
    if (active_ && &slot.data() == endSlot_ && endSlot_ != clipSlot_) end();
}

void SkeletonClipping::end() {
    // The pieces are kept, so the next start can reuse them if the polygon is unchanged.
    active_ = false;
    endSlot_ = clipSlot_ = nullptr;
}

void SkeletonClipping::clip(const float* positions, const float* uvs, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount) {
    // Each call replaces the previous output, so results must be used before the next call.
    outPositions_.clear();
    outUVs_.clear();
    outIndices_.clear();
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        size_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        // A triangle that refers past the vertices is skipped and the rest still go through.
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        float x0 = positions[2 * i0], y0 = positions[2 * i0 + 1];
        float x1 = positions[2 * i1], y1 = positions[2 * i1 + 1];
        float x2 = positions[2 * i2], y2 = positions[2 * i2 + 1];
        // The sign is kept: the weights below divide by the same signed value, so triangles of
        // either winding work.
        float area = cross(x0, y0, x1, y1, x2, y2);
        // Flat triangles show nothing and would make that division blow up.
        if (std::fabs(area) < kTiny) continue;
        for (const std::vector<float>& piece : pieces_) {
            // A triangle wholly inside one piece is kept as it is, and the pieces do not overlap.
            if (containsTriangle(piece, x0, y0, x1, y1, x2, y2)) {
                size_t base = outPositions_.size() / 2;
                // With 16-bit indices the highest usable vertex is 65535. On reaching the limit,
                // the triangles gathered so far are kept and the rest dropped.
                if (base + 3 > 65536) return;
                outPositions_.insert(outPositions_.end(), {x0, y0, x1, y1, x2, y2});
                outUVs_.insert(outUVs_.end(), {uvs[2 * i0], uvs[2 * i0 + 1], uvs[2 * i1], uvs[2 * i1 + 1],
                                               uvs[2 * i2], uvs[2 * i2 + 1]});
                outIndices_.insert(outIndices_.end(),
                                   {uint16_t(base), uint16_t(base + 1), uint16_t(base + 2)});
                break;
            }
            polygon_ = {x0, y0, x1, y1, x2, y2};
            size_t edges = piece.size() / 2;
            // Each edge of the piece trims the polygon to its left side, the output of one edge
            // being the input of the next. Fewer than three points left means nothing of the
            // triangle is in this piece.
            for (size_t e = 0; e < edges && polygon_.size() >= 6; ++e) {
                float ex = piece[2 * e], ey = piece[2 * e + 1];
                float fx = piece[2 * ((e + 1) % edges)], fy = piece[2 * ((e + 1) % edges) + 1];
                scratch_.clear();
                size_t n = polygon_.size() / 2;
                for (size_t k = 0; k < n; ++k) {
                    float px = polygon_[2 * k], py = polygon_[2 * k + 1];
                    float qx = polygon_[2 * ((k + 1) % n)], qy = polygon_[2 * ((k + 1) % n) + 1];
                    float sp = cross(ex, ey, fx, fy, px, py), sq = cross(ex, ey, fx, fy, qx, qy);
                    if (sp >= 0) scratch_.push_back(px), scratch_.push_back(py);
                    if ((sp >= 0) != (sq >= 0)) {
                        // Fraction of the way from p to q where the edge's line is crossed:
                        // distances of 3 and -1 give 0.75. The signs differ here, so the divisor
                        // is not zero.
                        float s = sp / (sp - sq);
                        scratch_.push_back(px + (qx - px) * s), scratch_.push_back(py + (qy - py) * s);
                    }
                }
                // Swapping hands the result on without copying and keeps both buffers' storage.
                polygon_.swap(scratch_);
            }
            // Drop repeated points (a clip edge through a corner gives the corner twice).
            scratch_.clear();
            for (size_t k = 0; k + 1 < polygon_.size(); k += 2) {
                float px = polygon_[k], py = polygon_[k + 1];
                if (!scratch_.empty() && std::fabs(scratch_[scratch_.size() - 2] - px) < 1e-4f &&
                    std::fabs(scratch_.back() - py) < 1e-4f)
                    continue;
                scratch_.push_back(px), scratch_.push_back(py);
            }
            if (scratch_.size() >= 4 && std::fabs(scratch_[0] - scratch_[scratch_.size() - 2]) < 1e-4f &&
                std::fabs(scratch_[1] - scratch_.back()) < 1e-4f)
                scratch_.resize(scratch_.size() - 2);
            size_t n = scratch_.size() / 2;
            // Only this piece is skipped; the triangle may still overlap others.
            if (n < 3) continue;
            size_t base = outPositions_.size() / 2;
            if (base + n > 65536) return;  // indices are 16 bits
            for (size_t k = 0; k < n; ++k) {
                float px = scratch_[2 * k], py = scratch_[2 * k + 1];
                // Barycentric weights in the original triangle carry the texture coordinates.
                float w1 = cross(x0, y0, px, py, x2, y2) / area, w2 = cross(x0, y0, x1, y1, px, py) / area;
                // The weights sum to 1. At the triangle's second corner w1 is 1 and the others 0,
                // which gives exactly that corner's texture coordinates.
                float w0 = 1 - w1 - w2;
                outPositions_.push_back(px), outPositions_.push_back(py);
                outUVs_.push_back(w0 * uvs[2 * i0] + w1 * uvs[2 * i1] + w2 * uvs[2 * i2]);
                outUVs_.push_back(w0 * uvs[2 * i0 + 1] + w1 * uvs[2 * i1 + 1] + w2 * uvs[2 * i2 + 1]);
            }
            // A triangle cut by a convex piece stays convex, so a fan from its first point covers
            // it: five points give (0,1,2), (0,2,3) and (0,3,4).
            for (size_t k = 1; k + 1 < n; ++k) {
                float fanArea = cross(scratch_[0], scratch_[1], scratch_[2 * k], scratch_[2 * k + 1],
                                      scratch_[2 * k + 2], scratch_[2 * k + 3]);
                if (std::fabs(fanArea) < kTiny) continue;
                outIndices_.push_back(uint16_t(base));
                outIndices_.push_back(uint16_t(base + k));
                outIndices_.push_back(uint16_t(base + k + 1));
            }
        }
    }
}

}  // namespace skel

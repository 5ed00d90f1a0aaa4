// Measuring a path, finding points on it and placing the constrained bones there.
#include "platform/skeleton/PathConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// Slides bones along the path shown in the target slot. `apply` has `measure` build the curves and
// their running lengths, turns position and spacing into one distance per point, looks all the
// points up with `pointAt`, and only then moves the bones. `measure` must succeed before `pointAt`
// is called, since the lookup reads the curves, lengths and total it leaves in the members. The
// chain modes ask for one point more than there are bones, so the last bone also has a next point
// to aim at.
constexpr float kTiny = 1e-5f;

void bezier(const float* p, float t, float& x, float& y) {
    float u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    x = a * p[0] + b * p[2] + c * p[4] + d * p[6];
    y = a * p[1] + b * p[3] + c * p[5] + d * p[7];
}

// The direction of the curve at t in degrees; the chord's where the curve stands still.
float tangent(const float* p, float t) {
    float u = 1 - t;
    float dx = 3 * u * u * (p[2] - p[0]) + 6 * u * t * (p[4] - p[2]) + 3 * t * t * (p[6] - p[4]);
    float dy = 3 * u * u * (p[3] - p[1]) + 6 * u * t * (p[5] - p[3]) + 3 * t * t * (p[7] - p[5]);
    // Happens at an end whose handle lies on its knot, where the derivative vanishes and atan2
    // would have no direction to work from.
    if (std::fabs(dx) < kTiny && std::fabs(dy) < kTiny) dx = p[6] - p[0], dy = p[7] - p[1];
    return eng::radToDeg(std::atan2(dy, dx));
}

}  // namespace

PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : data_(&data),
      bones_(skeleton.bonesOf(data.bones)),
      target_(&skeleton.slots()[size_t(data.target->index)]) {
    setToSetupPose();
}

void PathConstraint::setToSetupPose() {
    position = data_->position, spacing = data_->spacing;
    rotateMix = data_->rotateMix, translateMix = data_->translateMix;
}

const float* PathConstraint::curve(int index) const {
    return curvePoints_.data() + size_t(index) * 8;
}

bool PathConstraint::measure(const PathAttachment& path) {
    // A knot takes six floats, three x,y pairs. 24 floats make 4 knots: 3 curves when open, 4 when
    // closed.
    int knots = path.worldVerticesLength / 6;
    int curves = path.closed ? knots : knots - 1;
    if (curves < 1) return false;
    world_.resize(size_t(path.worldVerticesLength));
    path.computeWorldVertices(*target_, world_.data());
    curvePoints_.resize(size_t(curves) * 8);
    for (int k = 0; k < curves; ++k) {
        const float* from = world_.data() + size_t(k) * 6;
        // The modulo brings the last curve of a closed path back to knot 0; on an open path k + 1
        // stays below `knots`.
        const float* to = world_.data() + size_t((k + 1) % knots) * 6;
        float* out = curvePoints_.data() + size_t(k) * 8;
        // Starts at index 2 to skip the knot's in-handle, which belongs to the curve before.
        const float points[8] = {from[2], from[3], from[4], from[5], to[0], to[1], to[2], to[3]};
        std::copy(points, points + 8, out);
    }
    curveEnds_.resize(size_t(curves));
    // Paths not measured at constant speed keep their setup lengths; a file that lacks them is measured.
    constantSpeed_ = path.constantSpeed || path.lengths.size() < size_t(curves);
    if (!constantSpeed_) {
        // Distances are then counted in setup lengths, although the curve points themselves are in
        // world space.
        std::copy(path.lengths.begin(), path.lengths.begin() + curves, curveEnds_.begin());
        total_ = curveEnds_.back();
        return true;
    }
    sampleEnds_.resize(size_t(curves) * kSamples);
    // Runs on across curves instead of restarting, so the entries of `sampleEnds_` and
    // `curveEnds_` are distances from the path's start and can be searched with the same value.
    float length = 0;
    for (int k = 0; k < curves; ++k) {
        float px, py;
        bezier(curve(k), 0, px, py);
        for (int s = 1; s <= kSamples; ++s) {
            float x, y;
            bezier(curve(k), float(s) / kSamples, x, y);
            // Adds up straight chords between samples, which slightly underestimates a bent curve.
            length += std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            sampleEnds_[size_t(k) * kSamples + size_t(s - 1)] = length;
            px = x, py = y;
        }
        curveEnds_[size_t(k)] = length;
    }
    total_ = length;
    return true;
}

PathConstraint::PathPoint PathConstraint::pointAt(float distance, bool closed) const {
    int curves = int(curveEnds_.size());
    if (closed && total_ > kTiny) {
        distance = std::fmod(distance, total_);
        // fmod keeps the sign of its first argument: on a total of 100, 230 becomes 30, and -30
        // stays negative until this makes it 70.
        if (distance < 0) distance += total_;
    } else if (distance < 0 || distance > total_) {
        // Beyond an end: along the straight line of that end's handle.
        bool before = distance < 0;
        const float* p = curve(before ? 0 : curves - 1);
        // Both handle lines point in the direction of travel, so a negative `along` backs away
        // from the start and a positive one runs on past the end.
        float fromX = before ? p[0] : p[4], fromY = before ? p[1] : p[5];
        float toX = before ? p[2] : p[6], toY = before ? p[3] : p[7];
        float dx = toX - fromX, dy = toY - fromY, length = std::sqrt(dx * dx + dy * dy);
        float angle = length > kTiny ? eng::radToDeg(std::atan2(dy, dx)) : tangent(p, before ? 0 : 1);
        float r = eng::degToRad(angle), along = before ? distance : distance - total_;
        float baseX = before ? p[0] : p[6], baseY = before ? p[1] : p[7];
        return {baseX + std::cos(r) * along, baseY + std::sin(r) * along, angle};
    }
    // Finds the first curve ending at or after the distance: with ends 40 and 100, a distance of
    // 70 picks curve 1, which starts at 40.
    int k = int(std::lower_bound(curveEnds_.begin(), curveEnds_.end(), distance) - curveEnds_.begin());
    k = std::min(k, curves - 1);
    float start = k > 0 ? curveEnds_[size_t(k) - 1] : 0, end = curveEnds_[size_t(k)];
    float t;
    if (constantSpeed_) {
        const float* samples = sampleEnds_.data() + size_t(k) * kSamples;
        // Second search, within the curve's own samples. Halfway between the ends of samples 1 and
        // 2, `s` is 2 and `within` 0.5, so t is 2.5 / kSamples. This evens out the speed, as equal
        // steps of t cover unequal lengths.
        int s = int(std::lower_bound(samples, samples + kSamples, distance) - samples);
        s = std::min(s, kSamples - 1);
        float from = s > 0 ? samples[s - 1] : start, to = samples[s];
        float within = to - from > kTiny ? (distance - from) / (to - from) : 0;
        t = (float(s) + within) / kSamples;
    } else {
        // Here t simply grows with the share of the curve's length: 70 between 40 and 100 gives
        // 0.5.
        t = end - start > kTiny ? (distance - start) / (end - start) : 0;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    PathPoint point;
    bezier(curve(k), t, point.x, point.y);
    point.angle = tangent(curve(k), t);
    return point;
}

void PathConstraint::apply() {
    const Attachment* shown = target_->attachment();
    if (!shown || shown->type() != AttachmentType::Path) return;
    // With both mixes at zero no bone would change, so the measuring is skipped.
    if (rotateMix == 0 && translateMix == 0) return;
    const auto& path = *static_cast<const PathAttachment*>(shown);
    if (!measure(path)) return;

    bool chain = data_->rotateMode != RotateMode::Tangent;
    size_t boneCount = bones_.size(), count = chain ? boneCount + 1 : boneCount;
    distances_.resize(count);
    distances_[0] = data_->positionMode == PositionMode::Percent ? position * total_ : position;
    // The gaps are worked out before any bone moves, because the last loop may rescale the `a` and
    // `c` they are read from.
    for (size_t i = 0; i + 1 < count; ++i) {
        const Bone& bone = *bones_[i];
        float gap = spacing;
        switch (data_->spacingMode) {
            case SpacingMode::Length:
                // The length of (a, c) is the bone's world x scale: length 30, spacing 10 and
                // scale 2 give a gap of 80.
                gap = (bone.data().length + spacing) * std::sqrt(bone.a * bone.a + bone.c * bone.c);
                break;
            case SpacingMode::Percent:
                gap = spacing * total_;
                break;
            case SpacingMode::Fixed:
                break;
        }
        distances_[i + 1] = distances_[i] + gap;
    }
    points_.resize(count);
    for (size_t i = 0; i < count; ++i)
        points_[i] = pointAt(distances_[i], path.closed);

    const Bone& slotBone = target_->bone();
    bool mirrored = slotBone.a * slotBone.d - slotBone.b * slotBone.c < 0;
    // Under a mirrored slot bone a positive turn runs the other way, so the offset changes sign
    // with it.
    float offsetRotation = mirrored ? -data_->offsetRotation : data_->offsetRotation;
    for (size_t i = 0; i < boneCount; ++i) {
        Bone& bone = *bones_[i];
        const PathPoint& point = points_[i];
        bone.worldX += (point.x - bone.worldX) * translateMix;
        bone.worldY += (point.y - bone.worldY) * translateMix;
        float angle = point.angle;
        if (chain) {
            float dx = points_[i + 1].x - point.x, dy = points_[i + 1].y - point.y;
            float reach = std::sqrt(dx * dx + dy * dy);
            // Aims along the segment between path points, not from the bone's mixed position, so
            // the direction holds even at a translate mix of 0. Where two points coincide, the
            // tangent stays in use.
            if (reach > kTiny) angle = eng::radToDeg(std::atan2(dy, dx));
            float length = bone.data().length * std::sqrt(bone.a * bone.a + bone.c * bone.c);
            if (data_->rotateMode == RotateMode::ChainScale && length > kTiny) {
                // Scales the x axis alone to span the segment: length 50, reach 75 and mix 0.5
                // give 1.25.
                float k = 1 + (reach / length - 1) * rotateMix;
                bone.a *= k, bone.c *= k;
            }
        }
        if (rotateMix != 0)
            bone.rotateWorld(wrapDegrees(angle - bone.worldRotation() + offsetRotation) * rotateMix);
        // The world values were written directly, so the applied ones no longer match; IK
        // refreshes them before it reads them.
        bone.markAppliedStale();
    }
}

}  // namespace skel

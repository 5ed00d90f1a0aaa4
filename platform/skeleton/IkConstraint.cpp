// One- and two-bone IK in the frame of the chain's parent.
#include "platform/skeleton/IkConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// The target seen from the bone's origin, in the frame the bone's own pose is placed in (its parent's). A
// bone that ignores its parents' turn and scale aims in the skeleton's frame instead.
eng::Vec2 towardTarget(const Bone& bone, float targetX, float targetY) {
    float pa, pb, pc, pd, px, py;
    bone.parentFrame(pa, pb, pc, pd, px, py);
    if (bone.parent() && bone.data().transformMode == TransformMode::OnlyTranslation)
        pa = bone.skeleton().scaleX, pb = 0, pc = 0, pd = bone.skeleton().scaleY;
    float det = pa * pd - pb * pc;
    // A frame flattened to a line or point has no inverse. The zero vector avoids the division,
    // and atan2 then gives the callers an angle of 0.
    if (det == 0) return {0, 0};
    float dx = targetX - bone.worldX, dy = targetY - bone.worldY;
    // Applies the inverse of the 2x2 frame. With the parent scaled by 2 in x only, a target 10 to
    // the right in the world comes out as (5, 0).
    return {(pd * dx - pb * dy) / det, (pa * dy - pc * dx) / det};
}

}  // namespace

// Keeps the address of a bone in the skeleton's list, and of the data, so both must stay in place
// while the constraint lives.
IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : data_(&data),
      bones_(skeleton.bonesOf(data.bones)),
      target_(&skeleton.bones()[size_t(data.target->index)]) {
    setToSetupPose();
}

void IkConstraint::setToSetupPose() {
    mix = data_->mix, softness = data_->softness, bendDirection = data_->bendDirection;
    compress = data_->compress, stretch = data_->stretch;
}

// Chains of any other length are left untouched. The two-bone solve takes neither `compress` nor
// `uniform`, so those settings affect single bones only.
void IkConstraint::apply() {
    if (bones_.size() == 1) {
        apply(*bones_[0], target_->worldX, target_->worldY, compress, stretch, data_->uniform, mix);
    } else if (bones_.size() == 2) {
        apply(*bones_[0], *bones_[1], target_->worldX, target_->worldY, bendDirection, stretch, softness,
              mix);
    }
}

void IkConstraint::apply(Bone& bone, float targetX, float targetY, bool compress, bool stretch, bool uniform,
                         float mix) {
    // A path constraint moves bones in world space and marks their applied values stale, so these
    // are refreshed before being read.
    bone.updateAppliedTransform();
    eng::Vec2 t = towardTarget(bone, targetX, targetY);
    float tx = t.x, ty = t.y;
    float aim = eng::radToDeg(std::atan2(ty, tx)) - bone.ashearX;
    // A negative x scale points the bone's axis backwards, so half a turn brings it round to the
    // target.
    if (bone.ascaleX < 0) aim += 180;
    // Wrapping makes the blend take the short way round: from 170 to -170 the difference of -340
    // becomes 20, and a mix of 0.5 gives 180.
    float rotation = bone.arotation + wrapDegrees(aim - bone.arotation) * mix;
    float sx = bone.ascaleX, sy = bone.ascaleY;
    if (compress || stretch) {
        float length = bone.data().length * std::fabs(sx), distance = std::sqrt(tx * tx + ty * ty);
        if (((compress && distance < length) || (stretch && distance > length)) && length > 0.0001f) {
            // For length 100, distance 150 and mix 0.5, k is 1.25. Both measures are in the
            // parent's frame, so they can be compared directly.
            float k = 1 + (distance / length - 1) * mix;
            sx *= k;
            if (uniform) sy *= k;
        }
    }
    bone.updateWorldTransform(bone.ax, bone.ay, rotation, sx, sy, bone.ashearX, bone.ashearY);
}

void IkConstraint::apply(Bone& parent, Bone& child, float targetX, float targetY, int bendDirection,
                         bool stretch, float softness, float mix) {
    parent.updateAppliedTransform();
    child.updateAppliedTransform();
    float psx = parent.ascaleX, psy = parent.ascaleY;
    bool uniform = std::fabs(std::fabs(psx) - std::fabs(psy)) <= 0.0001f;
    // The child's sideways offset enters the triangle only under an even parent scale; otherwise
    // the solve takes the first segment to run along the parent's x axis.
    float cx = child.ax, cy = uniform ? child.ay : 0;
    float scale = std::fabs(psx);
    float l1 = scale * std::sqrt(cx * cx + cy * cy);
    float l2 = scale * child.data().length * child.ascaleX;
    // Angle from the parent's x axis to the child's origin, about 53 degrees for an offset of (3,
    // 4). It is taken off the parent's rotation and added back to the child's.
    float delta = eng::radToDeg(std::atan2(cy, cx));
    if (l1 < 0.0001f || std::fabs(l2) < 0.0001f) {
        // A chain with no length to fold: only the parent can aim.
        apply(parent, targetX, targetY, false, stretch, false, mix);
        child.updateWorldTransform(child.ax, child.ay, child.arotation, child.ascaleX, child.ascaleY,
                                   child.ashearX, child.ashearY);
        return;
    }
    l2 = std::fabs(l2);
    eng::Vec2 t = towardTarget(parent, targetX, targetY);
    float tx = t.x, ty = t.y;
    float d = std::sqrt(tx * tx + ty * ty);
    float reach = l1 + l2;
    if (softness > 0) {
        // Quadratic ease from reach - softness to reach + softness, flattening onto full reach.
        float e = d - (reach - softness);
        // With reach 100 and softness 10, a target at 100 is treated as 97.5 away, and from 110 on
        // the result is 100.
        float eased = e <= 0 ? d : e < 2 * softness ? reach - softness + e - e * e / (4 * softness) : reach;
        if (d > 0.0001f) tx *= eased / d, ty *= eased / d;
        d = eased;
    }
    float sx = psx;
    if (stretch && softness == 0 && uniform && d > reach && reach > 0.0001f) sx *= 1 + (d / reach - 1) * mix;
    // Clamping keeps acos defined when the target is too far (1, straight) or too near (-1, folded
    // back). Two lengths of 50 and a distance of 50 give -0.5, a joint of 120 degrees.
    float cosJ = std::clamp((d * d - l1 * l1 - l2 * l2) / (2 * l1 * l2), -1.0f, 1.0f);
    float joint = float(bendDirection) * std::acos(cosJ);
    // The parent turns away from the target line by the angle the bent child adds: 60 degrees in
    // the case of three equal sides.
    float first = std::atan2(ty, tx) - std::atan2(l2 * std::sin(joint), l1 + l2 * std::cos(joint));
    float parentIk = eng::radToDeg(first) - delta - parent.ashearX;
    float childIk = eng::radToDeg(joint) + delta - child.ashearX;
    float parentRotation = parent.arotation + wrapDegrees(parentIk - parent.arotation) * mix;
    float childRotation = child.arotation + wrapDegrees(childIk - child.arotation) * mix;
    // The parent goes first because the child's world transform builds on it.
    parent.updateWorldTransform(parent.ax, parent.ay, parentRotation, sx, psy, parent.ashearX,
                                parent.ashearY);
    child.updateWorldTransform(child.ax, child.ay, childRotation, child.ascaleX, child.ascaleY, child.ashearX,
                               child.ashearY);
}

}  // namespace skel

// The four modes of the transform constraint.
#include "platform/skeleton/TransformConstraint.h"

#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// Blends a target bone's transform onto a list of bones, with separate mixes for rotation,
// position, scale and shear. apply() picks the world or the local path from the data. The world
// path edits the bones' matrices in place and then marks their applied values stale; the local
// path refreshes the applied values, blends those and rebuilds the matrices. The angle helper
// works in degrees, like the offsets.
float angleOf(float x, float y) {
    return eng::radToDeg(std::atan2(y, x));
}

}  // namespace

// Keeps pointers to the data and into the skeleton's bone container, so both must outlive the
// constraint and the bones must not move in memory.
TransformConstraint::TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton)
    : data_(&data),
      bones_(skeleton.bonesOf(data.bones)),
      target_(&skeleton.bones()[size_t(data.target->index)]) {
    setToSetupPose();
}

void TransformConstraint::setToSetupPose() {
    rotateMix = data_->rotateMix, translateMix = data_->translateMix;
    scaleMix = data_->scaleMix, shearMix = data_->shearMix;
}

void TransformConstraint::apply() {
    if (rotateMix == 0 && translateMix == 0 && scaleMix == 0 && shearMix == 0) return;
    if (data_->local)
        applyLocal(data_->relative);
    else
        applyWorld(data_->relative);
}

void TransformConstraint::applyWorld(bool relative) {
    const Bone& t = *target_;
    // A negative determinant means the axes are flipped, which reverses the sense of turning: with
    // a = 1, d = -1 and b = c = 0 it is -1, and an offset of 30 becomes -30.
    bool mirrored = t.a * t.d - t.b * t.c < 0;
    float offsetRotation = mirrored ? -data_->offsetRotation : data_->offsetRotation;
    float offsetShearY = mirrored ? -data_->offsetShearY : data_->offsetShearY;
    eng::Vec2 q = t.localToWorld({data_->offsetX, data_->offsetY});
    // The x axis is the column (a, c) and the y axis is (b, d), so lengths give scale and the
    // angle between them gives shear, 90 degrees when unsheared.
    float targetAngle = angleOf(t.a, t.c);
    float targetScaleX = std::sqrt(t.a * t.a + t.c * t.c), targetScaleY = std::sqrt(t.b * t.b + t.d * t.d);
    float targetShear = angleOf(t.b, t.d) - targetAngle;
    for (Bone* bone : bones_) {
        Bone& b = *bone;
        if (rotateMix != 0) {
            float turn =
                relative ? targetAngle + offsetRotation : targetAngle - angleOf(b.a, b.c) + offsetRotation;
            // Wrapping takes the short way round: a target at 170 and a bone at -170 differ by
            // 340, which becomes -20, so a half mix turns the bone by -10.
            b.rotateWorld(wrapDegrees(turn) * rotateMix);
        }
        if (translateMix != 0) {
            if (relative) {
                b.worldX += q.x * translateMix, b.worldY += q.y * translateMix;
            } else {
                b.worldX += (q.x - b.worldX) * translateMix, b.worldY += (q.y - b.worldY) * translateMix;
            }
        }
        if (scaleMix != 0) {
            float sx = std::sqrt(b.a * b.a + b.c * b.c), sy = std::sqrt(b.b * b.b + b.d * b.d);
            // The result is a factor for the axis. Absolute: length 2, target 3, mix 0.5 gives 2.5
            // / 2 = 1.25. An axis of almost no length keeps factor 1, since dividing by it would
            // blow up.
            float kx = relative     ? 1 + (targetScaleX - 1 + data_->offsetScaleX) * scaleMix
                       : sx > 1e-5f ? (sx + (targetScaleX - sx + data_->offsetScaleX) * scaleMix) / sx
                                    : 1;
            float ky = relative     ? 1 + (targetScaleY - 1 + data_->offsetScaleY) * scaleMix
                       : sy > 1e-5f ? (sy + (targetScaleY - sy + data_->offsetScaleY) * scaleMix) / sy
                                    : 1;
            b.a *= kx, b.c *= kx, b.b *= ky, b.d *= ky;
        }
        if (shearMix != 0) {
            // Measured again here because the rotation and scale steps may have changed the
            // matrix. The y axis alone turns, at its present length; x stays put.
            float yAngle = angleOf(b.b, b.d), shear = yAngle - angleOf(b.a, b.c);
            float change = relative ? wrapDegrees(targetShear - 90) : wrapDegrees(targetShear - shear);
            float r = eng::degToRad(yAngle + (change + offsetShearY) * shearMix);
            float length = std::sqrt(b.b * b.b + b.d * b.d);
            b.b = std::cos(r) * length, b.d = std::sin(r) * length;
        }
        // The matrix was written directly, so the applied local values no longer describe it.
        b.markAppliedStale();
    }
}

void TransformConstraint::applyLocal(bool relative) {
    Bone& t = *target_;
    // The applied values may be stale after a world-mode constraint, so they are refreshed before
    // being read, here and for each bone below.
    t.updateAppliedTransform();
    const TransformConstraintData& o = *data_;
    for (Bone* bone : bones_) {
        Bone& b = *bone;
        b.updateAppliedTransform();
        float r = b.arotation, x = b.ax, y = b.ay, sx = b.ascaleX, sy = b.ascaleY, hy = b.ashearY;
        if (relative) {
            r += (t.arotation + o.offsetRotation) * rotateMix;
            x += (t.ax + o.offsetX) * translateMix;
            y += (t.ay + o.offsetY) * translateMix;
            // Relative scale multiplies: a bone at 2 with a target at 1.5 and full mix becomes 3.
            // A zero mix gives factor 1, so no channel needs its own test here.
            sx *= 1 + (t.ascaleX - 1 + o.offsetScaleX) * scaleMix;
            sy *= 1 + (t.ascaleY - 1 + o.offsetScaleY) * scaleMix;
            hy += (t.ashearY + o.offsetShearY) * shearMix;
        } else {
            r += wrapDegrees(t.arotation - r + o.offsetRotation) * rotateMix;
            x += (t.ax - x + o.offsetX) * translateMix;
            y += (t.ay - y + o.offsetY) * translateMix;
            sx += (t.ascaleX - sx + o.offsetScaleX) * scaleMix;
            sy += (t.ascaleY - sy + o.offsetScaleY) * scaleMix;
            hy += wrapDegrees(t.ashearY - hy + o.offsetShearY) * shearMix;
        }
        b.updateWorldTransform(x, y, r, sx, sy, b.ashearX, hy);
    }
}

}  // namespace skel

// Writing bone keys into the pose.
#include "platform/skeleton/BoneTimelines.h"

#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace skel {

// Turns key values, stored relative to the setup pose, into a bone's local pose, mixing by alpha
// from the setup value or the current one. World transforms are not touched here, so they must be
// updated afterwards for the change to show. Angle differences are first wrapped into [-180, 180):
// 190 becomes -170, and 180 becomes -180.
float wrapDegrees(float degrees) {
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

void RotateTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.bones()[size_t(boneIndex_)];
    if (!bone.active()) return;
    float setup = bone.data().rotation;
    if (times_.empty() || time < times_.front()) {
        // Before the first key only Setup blending writes; other blends keep the pose already
        // there.
        if (blend == MixBlend::Setup) bone.rotation = setup;
        return;
    }
    int frame = frameAt(time);
    float angle = values(frame)[0];
    // The last key has no successor, so its angle is held. From 170 to -170 the wrapped difference
    // is 20, so the bone turns through 180.
    if (size_t(frame) + 1 < times_.size())
        angle += wrapDegrees(values(frame + 1)[0] - angle) * percentAt(frame, time);
    float target = setup + angle;
    // Full alpha needs no base, so the blend mode stops mattering.
    if (alpha >= 1) {
        bone.rotation = target;
        return;
    }
    float base = blend == MixBlend::Setup ? setup : bone.rotation;
    bone.rotation = base + wrapDegrees(target - base) * alpha;
}

void BonePairTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.bones()[size_t(boneIndex_)];
    if (!bone.active()) return;
    const BoneData& data = bone.data();
    float *px, *py;
    float setupX, setupY;
    switch (type()) {
        case TimelineType::Scale:
            px = &bone.scaleX, py = &bone.scaleY, setupX = data.scaleX, setupY = data.scaleY;
            break;
        case TimelineType::Shear:
            px = &bone.shearX, py = &bone.shearY, setupX = data.shearX, setupY = data.shearY;
            break;
        default:
            px = &bone.x, py = &bone.y, setupX = data.x, setupY = data.y;
            break;
    }
    if (times_.empty() || time < times_.front()) {
        if (blend == MixBlend::Setup) *px = setupX, *py = setupY;
        return;
    }
    float v[2];
    valuesAt(time, v);
    float targetX, targetY;
    if (type() == TimelineType::Scale) {
        // Scale keys are factors: setup 2 with key 1.5 gives 3.
        targetX = setupX * v[0], targetY = setupY * v[1];
    } else {
        targetX = setupX + v[0], targetY = setupY + v[1];
    }
    float baseX = blend == MixBlend::Setup ? setupX : *px;
    float baseY = blend == MixBlend::Setup ? setupY : *py;
    *px = mixValue(baseX, targetX, alpha);
    *py = mixValue(baseY, targetY, alpha);
}

}  // namespace skel

// Timelines that move a bone: rotation, and the two-value translate, scale and shear.
//
// Keys are relative to the setup pose: rotation and shear angles and translation are added to it, scale
// multiplies it. Rotation eases the short way round between keys and when blending. Keys of an inactive bone
// do nothing.
#pragma once

#include "platform/skeleton/Timeline.h"

namespace skel {

class RotateTimeline : public CurveTimeline {
public:
    explicit RotateTimeline(int boneIndex) : CurveTimeline(TimelineType::Rotate, 1), boneIndex_(boneIndex) {}
    int boneIndex() const { return boneIndex_; }
    uint64_t propertyId() const override { return makeId(type(), uint64_t(boneIndex_)); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    int boneIndex_;
};

// Translate, Scale or Shear: an (x, y) pair per key.
class BonePairTimeline : public CurveTimeline {
public:
    BonePairTimeline(TimelineType type, int boneIndex) : CurveTimeline(type, 2), boneIndex_(boneIndex) {}
    int boneIndex() const { return boneIndex_; }
    uint64_t propertyId() const override { return makeId(type(), uint64_t(boneIndex_)); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    int boneIndex_;
};

// The difference between two angles in degrees, brought into [-180, 180).
float wrapDegrees(float degrees);

}  // namespace skel

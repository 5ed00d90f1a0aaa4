// Timelines that animate constraints: the IK mix, softness and flags, the four transform mixes, and a path
// constraint's position, spacing and two mixes.
//
// Values are absolute, blended from the setup value (Setup) or the current one (Replace) like bone keys. The
// IK flags (bend direction, compress, stretch) do not blend: they take the key at or before the time, and
// while mixing in below full weight a Setup blend keeps the setup flags. Keys of an inactive constraint do
// nothing.
#pragma once

#include "platform/skeleton/ConstraintData.h"
#include "platform/skeleton/Timeline.h"

namespace skel {

class ConstraintTimeline : public CurveTimeline {
public:
    // `type` is one of the constraint timeline types; `index` the constraint's place among its kind.
    ConstraintTimeline(TimelineType type, int index);
    int constraintIndex() const { return index_; }
    uint64_t propertyId() const override { return makeId(type(), uint64_t(index_)); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

    // Values per key: IK mix, softness, bend (+1/-1), compress, stretch (0/1); transform rotate, translate,
    // scale, shear mixes; path position; path spacing; path rotate and translate mixes.
    static int strideOf(TimelineType type);

private:
    int index_;
};

}  // namespace skel

// Writing constraint keys into a skeleton's constraints.
#include "platform/skeleton/ConstraintTimelines.h"

#include "platform/skeleton/Skeleton.h"

namespace skel {

// Drives the live fields of one constraint from keyed float rows. The stride chosen here fixes the
// row width handed to CurveTimeline, and apply relies on it when it samples. There, pointers to
// the live fields and their setup values are gathered first, so a single loop can blend IK,
// transform and path values alike. An IK row is wider than its blended part: its last three floats
// are flags, read straight from a key.
int ConstraintTimeline::strideOf(TimelineType type) {
    switch (type) {
        case TimelineType::IkConstraint:
            return 5;
        case TimelineType::TransformConstraint:
            return 4;
        case TimelineType::PathMix:
            return 2;
        default:
            return 1;
    }
}

ConstraintTimeline::ConstraintTimeline(TimelineType type, int index)
    : CurveTimeline(type, strideOf(type)), index_(index) {}

void ConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    // The live values this timeline writes and their setup values, up to five of each.
    float* live[5] = {};
    float setup[5] = {};
    int count = 0;
    IkConstraint* ik = nullptr;
    switch (type()) {
        case TimelineType::IkConstraint: {
            ik = &skeleton.ikConstraints()[size_t(index_)];
            if (!ik->active) return;
            live[0] = &ik->mix, live[1] = &ik->softness;
            setup[0] = ik->data().mix, setup[1] = ik->data().softness;
            count = 2;
            break;
        }
        case TimelineType::TransformConstraint: {
            TransformConstraint& c = skeleton.transformConstraints()[size_t(index_)];
            if (!c.active) return;
            live[0] = &c.rotateMix, live[1] = &c.translateMix, live[2] = &c.scaleMix, live[3] = &c.shearMix;
            setup[0] = c.data().rotateMix, setup[1] = c.data().translateMix;
            setup[2] = c.data().scaleMix, setup[3] = c.data().shearMix;
            count = 4;
            break;
        }
        default: {
            PathConstraint& c = skeleton.pathConstraints()[size_t(index_)];
            if (!c.active) return;
            if (type() == TimelineType::PathPosition) {
                live[0] = &c.position, setup[0] = c.data().position, count = 1;
            } else if (type() == TimelineType::PathSpacing) {
                live[0] = &c.spacing, setup[0] = c.data().spacing, count = 1;
            } else {
                live[0] = &c.rotateMix, live[1] = &c.translateMix;
                setup[0] = c.data().rotateMix, setup[1] = c.data().translateMix, count = 2;
            }
            break;
        }
    }
    // Dereferences `ik`, so it may be called only once the IK case has set it.
    auto restoreFlags = [&] {
        ik->bendDirection = ik->data().bendDirection;
        ik->compress = ik->data().compress, ik->stretch = ik->data().stretch;
    };
    // With no key reached yet, a Setup blend puts the setup values back whatever `alpha` is, while
    // other blends leave the current values alone.
    if (times_.empty() || time < times_.front()) {
        if (blend != MixBlend::Setup) return;
        for (int i = 0; i < count; ++i)
            *live[i] = setup[i];
        if (ik) restoreFlags();
        return;
    }
    // Sized for the widest row, the five floats of an IK key.
    float v[5];
    valuesAt(time, v);
    for (int i = 0; i < count; ++i)
        *live[i] = mixValue(blend == MixBlend::Setup ? setup[i] : *live[i], v[i], alpha);
    if (!ik) return;
    // At full weight, or in any blend but Setup, the flags come from the key, so a Replace at low
    // alpha still switches them at once.
    if (alpha < 1 && blend == MixBlend::Setup) {
        restoreFlags();
        return;
    }
    const float* key = values(frameAt(time));
    // A stored 0 counts as +1: a zero direction would cancel the joint angle in the two-bone solve
    // and leave the chain straight.
    ik->bendDirection = key[2] < 0 ? -1 : 1;
    ik->compress = key[3] != 0, ik->stretch = key[4] != 0;
}

}  // namespace skel

// A transform constraint of a skeleton instance: copies a target bone's rotation, position, scale and shear
// onto other bones, each channel blended by its own mix.
//
// World mode works on world transforms: absolute pulls each bone toward the target's values (plus offsets),
// relative adds the target's values. Local mode does the same with the applied (local) poses and recomputes
// the bones from their parents. When the target is mirrored, the angle offsets are mirrored with it.
#pragma once

#include <vector>

#include "platform/skeleton/ConstraintData.h"

namespace skel {

class Bone;
class Skeleton;

class TransformConstraint {
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);

    const TransformConstraintData& data() const { return *data_; }
    std::vector<Bone*>& bones() { return bones_; }
    Bone* target() const { return target_; }
    bool active = true;

    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;

    void setToSetupPose();
    void apply();

private:
    void applyWorld(bool relative);
    void applyLocal(bool relative);

    const TransformConstraintData* data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

}  // namespace skel

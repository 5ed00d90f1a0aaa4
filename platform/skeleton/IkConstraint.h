// An IK constraint of a skeleton instance: turns one bone, or a parent and its child, so the chain reaches a
// target bone.
//
// One bone aims its x axis at the target, measured in its parent's frame so a parent's uneven scale does not
// bend the aim; compress and stretch scale it toward the target's distance. Two bones solve the triangle of
// the two bone lengths and the target distance (law of cosines), bending to the side `bendDirection` says;
// softness eases the last stretch before full reach so the joint does not snap straight, and stretch scales
// the parent when the target is out of reach. `mix` blends each rotation from the pose the animation gave.
#pragma once

#include <vector>

#include "platform/skeleton/ConstraintData.h"

namespace skel {

class Bone;
class Skeleton;

class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& data() const { return *data_; }
    std::vector<Bone*>& bones() { return bones_; }
    Bone* target() const { return target_; }
    bool active = true;

    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;

    void setToSetupPose();
    void apply();

    static void apply(Bone& bone, float targetX, float targetY, bool compress, bool stretch, bool uniform,
                      float mix);
    static void apply(Bone& parent, Bone& child, float targetX, float targetY, int bendDirection,
                      bool stretch, float softness, float mix);

private:
    const IkConstraintData* data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

}  // namespace skel

// A bone of a skeleton instance: its local pose, which animations write, and the world transform derived from
// it.
//
// The world transform maps the bone's space to the skeleton's space: a point (x, y) goes to
// (a·x + b·y + worldX, c·x + d·y + worldY). Angles are in degrees, counter-clockwise, as in the skeleton
// files. The root bone takes the skeleton's position and scale (a negative skeleton scale mirrors the whole
// figure).
#pragma once

#include "platform/engine/base/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, const Skeleton& skeleton, Bone* parent);

    const BoneData& data() const { return *data_; }
    Bone* parent() const { return parent_; }

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform, valid after updateWorldTransform().
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    // Needs the parent's world transform to be current.
    void updateWorldTransform();

    // Direction of the bone's x axis in skeleton space.
    float worldRotation() const;
    float worldRotationY() const;
    float worldScaleX() const;
    float worldScaleY() const;

    eng::Vec2 localToWorld(eng::Vec2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    eng::Vec2 worldToLocal(eng::Vec2 world) const;

private:
    const BoneData* data_;
    const Skeleton* skeleton_;
    Bone* parent_;
};

}  // namespace skel

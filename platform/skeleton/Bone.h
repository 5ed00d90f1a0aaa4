// A bone of a skeleton instance: its local pose, which animations write, the applied pose constraints work
// on, and the world transform derived from them.
//
// The world transform maps the bone's space to the skeleton's space: a point (x, y) goes to
// (a·x + b·y + worldX, c·x + d·y + worldY). Angles are in degrees, counter-clockwise, as in the skeleton
// files. The root bone takes the skeleton's position and scale (a negative skeleton scale mirrors the whole
// figure).
//
// The applied pose (ax … ashearY) is the local pose the current world transform was computed from. IK and
// local transform constraints change it and recompute the world transform; world transform and path
// constraints edit the world transform directly and mark the applied pose stale, and whoever reads it next
// first derives it back from the world transform (an equivalent pose, not necessarily the same numbers).
//
// A bone that belongs to a skin is inactive while that skin is not shown: it is not computed, its slots are
// not drawn and its timelines do nothing.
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
    const Skeleton& skeleton() const { return *skeleton_; }
    bool active() const { return active_; }

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // Applied pose.
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // World transform, valid after updateWorldTransform().
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    // From the local pose; needs the parent's world transform to be current.
    void updateWorldTransform();
    // From the given pose, which becomes the applied pose.
    void updateWorldTransform(float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                              float shearY);
    // Derives the applied pose from the world transform if a constraint left it stale.
    void updateAppliedTransform();
    void markAppliedStale() { appliedValid_ = false; }
    // Turns both world axes by `degrees`.
    void rotateWorld(float degrees);

    // Direction of the bone's x axis in skeleton space.
    float worldRotation() const;
    float worldRotationY() const;
    float worldScaleX() const;
    float worldScaleY() const;

    eng::Vec2 localToWorld(eng::Vec2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    eng::Vec2 worldToLocal(eng::Vec2 world) const;

    // The matrix and position this bone's own pose is placed by: the parent's world transform, or the
    // skeleton's scale and position for the root.
    void parentFrame(float& pa, float& pb, float& pc, float& pd, float& px, float& py) const;

private:
    friend class Skeleton;
    friend struct CacheBuilder;
    const BoneData* data_;
    const Skeleton* skeleton_;
    Bone* parent_;
    bool active_ = true;
    bool appliedValid_ = true;
};

}  // namespace skel

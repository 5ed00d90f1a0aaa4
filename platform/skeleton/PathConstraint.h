// A path constraint of a skeleton instance: places bones along the path shown in a target slot and turns them
// along it.
//
// Distances along the path come from `position` and, bone after bone, from the spacing (the bone's length
// plus the spacing, a fixed gap, or a share of the path's length). A path at constant speed is measured in
// world space by sampling each curve kSamples times and placed by that arc length; otherwise the setup
// lengths of the file are used and each curve's parameter runs evenly. Past the ends of an open path the
// bones continue along the straight lines of the end handles; a closed path wraps round. Bones then turn to
// the tangent, or (chain modes) toward the next bone's point, chainScale also stretching them to reach it.
#pragma once

#include <vector>

#include "platform/skeleton/ConstraintData.h"

namespace skel {

class Bone;
class PathAttachment;
class Skeleton;
class Slot;

class PathConstraint {
public:
    static constexpr int kSamples = 10;

    PathConstraint(const PathConstraintData& data, Skeleton& skeleton);

    const PathConstraintData& data() const { return *data_; }
    std::vector<Bone*>& bones() { return bones_; }
    Slot* target() const { return target_; }
    bool active = true;

    float position = 0, spacing = 0, rotateMix = 1, translateMix = 1;

    void setToSetupPose();
    void apply();

private:
    struct PathPoint {
        float x, y, angle;  // angle in degrees
    };
    // Cumulative lengths per curve (and, at constant speed, per sample); false when the path has no curve.
    bool measure(const PathAttachment& path);
    PathPoint pointAt(float distance, bool closed) const;
    const float* curve(int index) const;  // eight floats: P0, P1, P2, P3

    const PathConstraintData* data_;
    std::vector<Bone*> bones_;
    Slot* target_;
    // Scratch kept between frames.
    std::vector<float> world_, curvePoints_, curveEnds_, sampleEnds_, distances_;
    std::vector<PathPoint> points_;
    float total_ = 0;
    bool constantSpeed_ = true;
};

}  // namespace skel

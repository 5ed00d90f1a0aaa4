// Where a point attachment is and which way it faces.
#include <cmath>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/PathAttachment.h"

namespace skel {

eng::Vec2 PointAttachment::computeWorldPosition(const Bone& bone) const {
    return bone.localToWorld({x, y});
}

float PointAttachment::computeWorldRotation(const Bone& bone) const {
    float r = eng::degToRad(rotation), cos = std::cos(r), sin = std::sin(r);
    return eng::radToDeg(std::atan2(bone.c * cos + bone.d * sin, bone.a * cos + bone.b * sin));
}

}  // namespace skel

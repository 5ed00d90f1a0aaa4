// The setup values of IK, transform and path constraints, as read from a skeleton file.
//
// Constraints rewrite bones after their world transforms are known, in the shared `order` of all three kinds.
// A constraint marked `skinRequired` takes part only while the current skin lists it. The live, animatable
// values (mixes, softness, position, spacing, the IK flags) start from these and are kept by the skeleton's
// constraint instances.
#pragma once

#include <string>
#include <vector>

namespace skel {

struct BoneData;
struct SlotData;

enum class ConstraintKind { Ik, Transform, Path };

struct ConstraintData {
    ConstraintKind kind;
    int index = 0;  // among the constraints of its kind
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<const BoneData*> bones;

protected:
    explicit ConstraintData(ConstraintKind k) : kind(k) {}
};

struct IkConstraintData : ConstraintData {
    IkConstraintData() : ConstraintData(ConstraintKind::Ik) {}
    const BoneData* target = nullptr;
    float mix = 1, softness = 0;
    int bendDirection = 1;  // +1 bends counter-clockwise
    bool compress = false, stretch = false, uniform = false;
};

struct TransformConstraintData : ConstraintData {
    TransformConstraintData() : ConstraintData(ConstraintKind::Transform) {}
    const BoneData* target = nullptr;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;
    bool local = false, relative = false;
};

enum class PositionMode { Fixed, Percent };
enum class SpacingMode { Length, Fixed, Percent };
enum class RotateMode { Tangent, Chain, ChainScale };

struct PathConstraintData : ConstraintData {
    PathConstraintData() : ConstraintData(ConstraintKind::Path) {}
    const SlotData* target = nullptr;
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0, rotateMix = 1, translateMix = 1;
};

}  // namespace skel

// The shared, read-only part of a skeleton: setup pose of bones and slots, skins, events and animations.
//
// One SkeletonData is read per file and shared by every Skeleton instance made from it; instances hold
// pointers into it, so it must outlive them. Bones are stored parents first, which is what the world
// transform relies on. Constraints are kept per kind in file order; `index` is their place in that list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/ConstraintData.h"
#include "platform/skeleton/Skin.h"

namespace skel {

// How a bone inherits its parent's transform.
enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    int index = 0;
    std::string name;
    const BoneData* parent = nullptr;
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
    bool skinRequired = false;  // computed only while the current skin lists it
};

struct SlotData {
    int index = 0;
    std::string name;
    const BoneData* bone = nullptr;
    eng::Color4F color;
    std::string attachmentName;  // empty: the slot starts without an attachment
    BlendMode blendMode = BlendMode::Normal;
    bool hasDark = false;  // two-colour tint: `dark` tints the picture's black end
    eng::Color4F dark{0, 0, 0, 1};
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

class SkeletonData {
public:
    std::string version;  // the "spine" field of the file, e.g. "3.8.99"
    std::string hash;
    float x = 0, y = 0, width = 0, height = 0;  // the setup pose's bounds as the editor saw them
    float fps = 30;
    std::string imagesPath;

    std::vector<std::unique_ptr<BoneData>> bones;
    std::vector<std::unique_ptr<SlotData>> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<IkConstraintData>> ikConstraints;
    std::vector<std::unique_ptr<TransformConstraintData>> transformConstraints;
    std::vector<std::unique_ptr<PathConstraintData>> pathConstraints;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;

    const BoneData* findBone(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const IkConstraintData* findIkConstraint(std::string_view name) const;
    const TransformConstraintData* findTransformConstraint(std::string_view name) const;
    const PathConstraintData* findPathConstraint(std::string_view name) const;
    int findBoneIndex(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
};

}  // namespace skel

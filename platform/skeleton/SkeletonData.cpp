// Look-ups by name in skeleton data.
#include "platform/skeleton/SkeletonData.h"

namespace skel {

namespace {
// Finds a record by exact name with a linear scan from the front of its list, so the first match
// wins and a miss gives null. Bones, slots, constraints and events share this template because
// their records expose `name` as a field; skins and animations expose it as a method, so their
// finders repeat the loop. The pointers returned stay owned by the lists.
template <class T>
const T* findNamed(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
    for (const auto& item : list) {
        if (item->name == name) return item.get();
    }
    return nullptr;
}
}  // namespace

const BoneData* SkeletonData::findBone(std::string_view name) const {
    return findNamed(bones, name);
}
const SlotData* SkeletonData::findSlot(std::string_view name) const {
    return findNamed(slots, name);
}
const IkConstraintData* SkeletonData::findIkConstraint(std::string_view name) const {
    return findNamed(ikConstraints, name);
}
const TransformConstraintData* SkeletonData::findTransformConstraint(std::string_view name) const {
    return findNamed(transformConstraints, name);
}
const PathConstraintData* SkeletonData::findPathConstraint(std::string_view name) const {
    return findNamed(pathConstraints, name);
}
const EventData* SkeletonData::findEvent(std::string_view name) const {
    return findNamed(events, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const auto& skin : skins) {
        if (skin->name() == name) return skin.get();
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& animation : animations) {
        if (animation->name() == name) return animation.get();
    }
    return nullptr;
}

int SkeletonData::findBoneIndex(std::string_view name) const {
    const BoneData* bone = findBone(name);
    // -1 stands for a missing bone, so callers must test for it before using the result as a
    // position.
    return bone ? bone->index : -1;
}

int SkeletonData::findSlotIndex(std::string_view name) const {
    const SlotData* slot = findSlot(name);
    return slot ? slot->index : -1;
}

}  // namespace skel

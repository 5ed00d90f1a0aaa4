// A skeleton instance: the posable copy of shared skeleton data that animations move and the renderer draws.
//
// Attachments are looked up in the current skin first and then in the default skin. Changing the skin swaps
// every attachment of the old skin for the new skin's attachment of the same placeholder name; with no skin
// before, the slots' setup attachments are taken from the new skin where it has them.
//
// The world transform is computed by walking the update cache: bones parents first, with each IK, transform
// and path constraint placed (in their shared order) after everything it reads and before the bones it moves
// are used again; a bone a constraint moved is recomputed when a later constraint moves one of its ancestors.
// The cache holds only active bones and constraints and is rebuilt when the skin changes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/IkConstraint.h"
#include "platform/skeleton/PathConstraint.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"
#include "platform/skeleton/TransformConstraint.h"

namespace skel {

class Skeleton {
public:
    // Starts in the setup pose with its world transform computed.
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slots in the order they are drawn, back to front.
    std::vector<Slot*>& drawOrder() { return drawOrder_; }
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }

    std::vector<IkConstraint>& ikConstraints() { return ik_; }
    std::vector<TransformConstraint>& transformConstraints() { return transform_; }
    std::vector<PathConstraint>& pathConstraints() { return path_; }
    IkConstraint* findIkConstraint(std::string_view name);
    TransformConstraint* findTransformConstraint(std::string_view name);
    PathConstraint* findPathConstraint(std::string_view name);

    // One step of the world-transform update: a bone to compute or a constraint to apply.
    struct UpdateStep {
        Bone* bone = nullptr;
        IkConstraint* ik = nullptr;
        TransformConstraint* transform = nullptr;
        PathConstraint* path = nullptr;
    };
    const std::vector<UpdateStep>& updateCache() const { return cache_; }
    // Works out which bones and constraints are active for the current skin and orders them.
    void updateCache();

    // This instance's bones for bones of its data.
    std::vector<Bone*> bonesOf(const std::vector<const BoneData*>& bones);

    Bone* rootBone() { return bones_.empty() ? nullptr : &bones_[0]; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    int findSlotIndex(std::string_view name) const { return data_->findSlotIndex(name); }

    const Skin* skin() const { return skin_; }
    void setSkin(const Skin* skin);
    // False (and nothing changes) when the data has no skin of that name.
    bool setSkin(std::string_view name);

    Attachment* getAttachment(int slotIndex, std::string_view name) const;
    Attachment* getAttachment(std::string_view slotName, std::string_view name) const;
    // An empty name clears the slot; false when the slot or the attachment does not exist.
    bool setAttachment(std::string_view slotName, std::string_view name);

    void setToSetupPose();
    // Bones and constraints.
    void setBonesToSetupPose();
    // Setup colours and attachments, and the setup draw order.
    void setSlotsToSetupPose();
    void updateWorldTransform();

    eng::Color4F color;
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    // The box around every region and mesh in skeleton space; none when nothing is shown.
    std::optional<eng::Rect> bounds() const;

private:
    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    std::vector<IkConstraint> ik_;
    std::vector<TransformConstraint> transform_;
    std::vector<PathConstraint> path_;
    std::vector<UpdateStep> cache_;
    const Skin* skin_ = nullptr;
};

}  // namespace skel

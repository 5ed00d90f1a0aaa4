// Building an instance from shared data, skins, setup pose and bounds.
#include "platform/skeleton/Skeleton.h"

#include <algorithm>

#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"

namespace skel {

// Turns shared data into a posable instance and keeps its derived state in step. A bone or slot
// sits at the same index here as in the data, so data objects are mapped to instance objects by
// index alone. Slots, child bones, the draw order and the update steps refer to elements of bones_
// and slots_ by address, which is why both vectors are reserved up front and must not grow later.
// Pose changes touch local values only; updateWorldTransform carries them through the cached steps
// to world transforms, which bounds then reads.
Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
    // Parents come first in the data, so their Bone already exists when a child is made.
    bones_.reserve(data.bones.size());
    for (const auto& bone : data.bones) {
        Bone* parent = bone->parent ? &bones_[size_t(bone->parent->index)] : nullptr;
        bones_.emplace_back(*bone, *this, parent);
    }
    slots_.reserve(data.slots.size());
    for (const auto& slot : data.slots)
        slots_.emplace_back(*slot, bones_[size_t(slot->bone->index)], *this);
    drawOrder_.reserve(slots_.size());
    for (Slot& slot : slots_)
        drawOrder_.push_back(&slot);
    // Constraints are handed this skeleton, so they are made once its bones and slots are
    // complete.
    for (const auto& c : data.ikConstraints)
        ik_.emplace_back(*c, *this);
    for (const auto& c : data.transformConstraints)
        transform_.emplace_back(*c, *this);
    for (const auto& c : data.pathConstraints)
        path_.emplace_back(*c, *this);
    // The order matters: the transform walk needs both the cached steps and the local pose.
    updateCache();
    setToSetupPose();
    updateWorldTransform();
}

// Only the index of each entry is used, so the entries must belong to this skeleton's data. Order
// and duplicates are kept.
std::vector<Bone*> Skeleton::bonesOf(const std::vector<const BoneData*>& bones) {
    std::vector<Bone*> out;
    for (const BoneData* bone : bones)
        out.push_back(&bones_[size_t(bone->index)]);
    return out;
}

Bone* Skeleton::findBone(std::string_view name) {
    int index = data_->findBoneIndex(name);
    return index < 0 ? nullptr : &bones_[size_t(index)];
}

Slot* Skeleton::findSlot(std::string_view name) {
    int index = data_->findSlotIndex(name);
    return index < 0 ? nullptr : &slots_[size_t(index)];
}

void Skeleton::setSkin(const Skin* skin) {
    // Setting the current skin again does nothing, so it does not bring back attachments changed
    // since.
    if (skin == skin_) return;
    if (skin) {
        if (skin_) {
            skin->attachAll(*this, *skin_);
        } else {
            for (Slot& slot : slots_) {
                const std::string& name = slot.data().attachmentName;
                if (name.empty()) continue;
                // A slot for which the skin has nothing keeps the attachment it shows.
                if (Attachment* a = skin->getAttachment(slot.data().index, name)) slot.setAttachment(a);
            }
        }
    }
    // The skin is stored before the cache is rebuilt, because what is active depends on it. With a
    // null skin the slots keep what they show, and only later lookups change.
    skin_ = skin;
    updateCache();
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
    if (skin_) {
        // A miss in the current skin falls through to the default skin.
        if (Attachment* a = skin_->getAttachment(slotIndex, name)) return a;
    }
    return data_->defaultSkin ? data_->defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

Attachment* Skeleton::getAttachment(std::string_view slotName, std::string_view name) const {
    return getAttachment(data_->findSlotIndex(slotName), name);
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view name) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (name.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    Attachment* a = getAttachment(slot->data().index, name);
    // A failed lookup leaves the slot as it was.
    if (!a) return false;
    slot->setAttachment(a);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_)
        bone.setToSetupPose();
    for (IkConstraint& c : ik_)
        c.setToSetupPose();
    for (TransformConstraint& c : transform_)
        c.setToSetupPose();
    for (PathConstraint& c : path_)
        c.setToSetupPose();
}

namespace {
// Linear search returning the first match; the pointer refers into the list itself.
template <class T>
T* findConstraint(std::vector<T>& list, std::string_view name) {
    for (T& c : list) {
        if (c.data().name == name) return &c;
    }
    return nullptr;
}
}  // namespace

IkConstraint* Skeleton::findIkConstraint(std::string_view name) {
    return findConstraint(ik_, name);
}
TransformConstraint* Skeleton::findTransformConstraint(std::string_view name) {
    return findConstraint(transform_, name);
}
PathConstraint* Skeleton::findPathConstraint(std::string_view name) {
    return findConstraint(path_, name);
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        // Writing by index undoes any reordering, and relies on the draw order having as many
        // entries as there are slots.
        drawOrder_[i] = &slots_[i];
        slots_[i].setToSetupPose();
    }
}

void Skeleton::updateWorldTransform() {
    // A constraint may read a bone before the walk reaches it (the child of a two-bone IK): it must see this
    // frame's pose, not what a constraint left there last frame.
    for (Bone& bone : bones_) {
        // Constraints work on these applied values, so the local pose set by animations survives
        // the update and each frame starts from it afresh.
        bone.ax = bone.x, bone.ay = bone.y, bone.arotation = bone.rotation;
        bone.ascaleX = bone.scaleX, bone.ascaleY = bone.scaleY;
        bone.ashearX = bone.shearX, bone.ashearY = bone.shearY;
        bone.appliedValid_ = true;
    }
    for (const UpdateStep& step : cache_) {
        // A step is expected to have one pointer set; one without a bone, IK or transform
        // constraint is taken to be a path step.
        if (step.bone)
            step.bone->updateWorldTransform();
        else if (step.ik)
            step.ik->apply();
        else if (step.transform)
            step.transform->apply();
        else
            step.path->apply();
    }
}

// Uses the world transforms as they stand, so after a pose change updateWorldTransform has to run
// first.
std::optional<eng::Rect> Skeleton::bounds() const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    std::vector<float> scratch;
    for (const Slot* slot : drawOrder_) {
        const Attachment* attachment = slot->attachment();
        if (!attachment || !slot->bone().active()) continue;
        const float* v = nullptr;
        // Attachments other than regions and meshes leave the count at zero and add nothing to the
        // box.
        size_t count = 0;
        float quad[8];
        if (attachment->type() == AttachmentType::Region) {
            static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot->bone(), quad);
            v = quad, count = 8;
        } else if (attachment->type() == AttachmentType::Mesh) {
            const auto* mesh = static_cast<const MeshAttachment*>(attachment);
            scratch.resize(size_t(mesh->worldVerticesLength));
            mesh->computeWorldVertices(*slot, scratch.data());
            v = scratch.data(), count = scratch.size();
        }
        for (size_t i = 0; i + 1 < count; i += 2) {
            if (!any) {
                // The first vertex seeds the box. Starting from zero would pull in the origin: x
                // values from 10 to 20 would give a width of 20 instead of 10.
                minX = maxX = v[i], minY = maxY = v[i + 1];
                any = true;
            }
            minX = std::min(minX, v[i]), maxX = std::max(maxX, v[i]);
            minY = std::min(minY, v[i + 1]), maxY = std::max(maxY, v[i + 1]);
        }
    }
    if (!any) return std::nullopt;
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace skel

// Slot state changes.
#include "platform/skeleton/Slot.h"

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

// Keeps a slot's shown attachment and its deform consistent: the deform survives a change of
// attachment only when both resolve to the same deform source.
Slot::Slot(const SlotData& data, Bone& bone, const Skeleton& skeleton)
    : data_(&data), bone_(&bone), skeleton_(&skeleton) {}

namespace {
const VertexAttachment* deformSource(const Attachment* a) {
    if (!a || !a->hasVertices()) return nullptr;
    return static_cast<const VertexAttachment*>(a)->deformAttachment();
}
}  // namespace

void Slot::setAttachment(Attachment* attachment) {
    if (attachment == attachment_) return;
    const VertexAttachment* before = deformSource(attachment_);
    // Two attachments without vertices both give null, which must not count as a shared source.
    if (!before || before != deformSource(attachment)) deform.clear();
    attachment_ = attachment;
}

void Slot::setToSetupPose() {
    color = data_->color;
    dark = data_->dark;
    deform.clear();
    // Assigned directly, because the deform has already been dropped.
    attachment_ = data_->attachmentName.empty()
                      ? nullptr
                      : skeleton_->getAttachment(data_->index, data_->attachmentName);
}

}  // namespace skel

// A slot of a skeleton instance: where one attachment is drawn, on which bone, in which colour.
//
// The attachment is not owned: it belongs to a skin of the shared data, or to whoever installed a
// replacement. Changing the attachment drops the deform unless both attachments share the same deform keys.
#pragma once

#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

class Attachment;
class Bone;
class Skeleton;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone, const Skeleton& skeleton);

    const SlotData& data() const { return *data_; }
    Bone& bone() const { return *bone_; }
    const Skeleton& skeleton() const { return *skeleton_; }

    eng::Color4F color;
    // The two-colour tint's dark colour (alpha unused); black for slots without one.
    eng::Color4F dark{0, 0, 0, 1};
    // Mesh vertices written by deform keys; empty when the attachment shows its own.
    std::vector<float> deform;

    Attachment* attachment() const { return attachment_; }
    void setAttachment(Attachment* attachment);
    // Setup colour and the setup attachment (looked up in the skeleton's skins).
    void setToSetupPose();

private:
    const SlotData* data_;
    Bone* bone_;
    const Skeleton* skeleton_;
    Attachment* attachment_ = nullptr;
};

}  // namespace skel

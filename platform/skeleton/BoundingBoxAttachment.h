// A polygon that follows the bones without being drawn: hit areas and touch shapes of a skeleton.
#pragma once

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Attachment.h"

namespace skel {

class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name)
        : VertexAttachment(std::move(name), AttachmentType::BoundingBox) {}

    eng::Color4F color;  // how the editor shows it
};

}  // namespace skel

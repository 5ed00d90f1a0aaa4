// Makes the attachments a skeleton reader asks for, binding pictures to atlas regions.
//
// The reader decides what an attachment is; the loader decides where its picture comes from. The atlas loader
// binds region and mesh attachments to the atlas region named by their path and fails when there is none.
// Attachments made outside any skin (a replacement picture for one slot, say) pass no skin.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/BoundingBoxAttachment.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"

namespace skel {

class Atlas;
class Skin;

class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    // Null with `error` set when the attachment cannot be made.
    virtual std::unique_ptr<RegionAttachment> newRegionAttachment(const Skin* skin, const std::string& name,
                                                                  const std::string& path,
                                                                  std::string& error) = 0;
    virtual std::unique_ptr<MeshAttachment> newMeshAttachment(const Skin* skin, const std::string& name,
                                                              const std::string& path,
                                                              std::string& error) = 0;
    virtual std::unique_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(const Skin* skin,
                                                                            const std::string& name);
    // Called once an attachment is fully read (its offsets updated); nothing is left to do by default.
    virtual void configure(Attachment&) {}
};

class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const Atlas& atlas) : atlas_(&atlas) {}
    const Atlas& atlas() const { return *atlas_; }

    std::unique_ptr<RegionAttachment> newRegionAttachment(const Skin* skin, const std::string& name,
                                                          const std::string& path,
                                                          std::string& error) override;
    std::unique_ptr<MeshAttachment> newMeshAttachment(const Skin* skin, const std::string& name,
                                                      const std::string& path, std::string& error) override;

private:
    const Atlas* atlas_;
};

}  // namespace skel

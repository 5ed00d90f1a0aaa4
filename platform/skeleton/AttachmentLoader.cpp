// Binding attachments to atlas regions.
#include "platform/skeleton/AttachmentLoader.h"

#include "platform/skeleton/Atlas.h"

namespace skel {

// Creates attachments and ties the drawable ones to a region of the atlas. A bounding box needs
// only its name, so the base loader makes it without any lookup. Region and mesh attachments are
// looked up by path, and a miss yields null plus an error text that the caller can report.
std::unique_ptr<BoundingBoxAttachment> AttachmentLoader::newBoundingBoxAttachment(const Skin*,
                                                                                  const std::string& name) {
    return std::make_unique<BoundingBoxAttachment>(name);
}

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(const Skin*,
                                                                             const std::string& name,
                                                                             const std::string& path,
                                                                             std::string& error) {
    // The path, not the attachment's name, selects the picture, so differently named attachments
    // can share one region.
    const AtlasRegion* region = atlas_->findRegion(path);
    if (!region) {
        error = "region not found in atlas: " + path + " (region attachment " + name + ")";
        return nullptr;
    }
    auto attachment = std::make_unique<RegionAttachment>(name);
    attachment->path = path;
    // The atlas keeps ownership of the region, so it must outlive the attachment.
    attachment->region = region;
    return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(const Skin*, const std::string& name,
                                                                         const std::string& path,
                                                                         std::string& error) {
    const AtlasRegion* region = atlas_->findRegion(path);
    if (!region) {
        error = "region not found in atlas: " + path + " (mesh attachment " + name + ")";
        return nullptr;
    }
    // Nothing is allocated until the region is known to exist.
    auto attachment = std::make_unique<MeshAttachment>(name);
    attachment->path = path;
    attachment->region = region;
    return attachment;
}

}  // namespace skel

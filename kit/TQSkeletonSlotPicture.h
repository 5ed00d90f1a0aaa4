// A picture a skeleton node shows in one slot instead of the slot's own: a one-region atlas over one texture,
// the loader made for it and the region attachment made from that.
//
// The atlas is written as atlas text, so the runtime reads the replacement exactly as it reads exported
// atlases. Its only region, "tqattachment", covers the whole texture; a flipped texture (a render texture,
// whose rows are stored bottom up) gets a negative original height with the matching offset, which is how the
// atlas format turns a picture upside down. The page is looked up by name through the kit's texture hooks, so
// the name may be a registered texture or a file.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/RegionAttachment.h"

// Where a region attachment sits on its bone.
struct TQSlotPlacement {
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;

    static TQSlotPlacement of(const skel::RegionAttachment& region) {
        return {region.x,        region.y,     region.scaleX, region.scaleY,
                region.rotation, region.width, region.height};
    }
};

class TQSkeletonSlotPicture {
public:
    static constexpr const char* kRegionName = "tqattachment";

    // The atlas text for a texture of the given content size.
    static std::string atlasText(const std::string& pageName, const std::string& pixelFormat, eng::Size size,
                                 bool flipped);
    // Null (logged) when the runtime refuses the atlas or the region.
    static std::unique_ptr<TQSkeletonSlotPicture> create(const std::string& pageName,
                                                         const std::string& pixelFormat, eng::Size size,
                                                         bool flipped, const TQSlotPlacement& placement);

    skel::RegionAttachment* attachment() const { return attachment_.get(); }
    const skel::Atlas& atlas() const { return *atlas_; }

private:
    TQSkeletonSlotPicture() = default;

    // In the order that frees the attachment, then the loader, then the atlas.
    std::unique_ptr<skel::Atlas> atlas_;
    std::unique_ptr<skel::AtlasAttachmentLoader> loader_;
    std::unique_ptr<skel::RegionAttachment> attachment_;
};

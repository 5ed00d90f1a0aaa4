// Writing and reading the one-region atlas of a replaced slot picture.
#include "kit/TQSkeletonSlotPicture.h"

#include <cstdio>

#include "kit/TQLog.h"
#include "kit/TQSkeletonTextures.h"

namespace {

// Numbers as "%f" prints them; texture sizes are small, so a line never comes near the buffer's end.
template <class... Numbers>
std::string formatLine(const char* pattern, Numbers... numbers) {
    // snprintf cuts an overlong line instead of writing past the buffer. The cast to double
    // matches what "%f" reads, whichever number type is passed in.
    char line[96];
    std::snprintf(line, sizeof line, pattern, double(numbers)...);
    return line;
}

}  // namespace

std::string TQSkeletonSlotPicture::atlasText(const std::string& pageName, const std::string& pixelFormat,
                                             eng::Size size, bool flipped) {
    // For a flipped 64 by 32 texture the text holds size 64.000000, 32.000000, then orig
    // 64.000000, -32.000000 and offset 0, -32.000000. Unflipped, orig repeats the size and the
    // offset is 0, 0. The size line stays positive in both cases, since it describes the area
    // taken from the page.
    float w = size.width, h = size.height;
    std::string text = "\n";
    text += pageName + "\n";
    text += "format: " + pixelFormat + "\n";
    text += "filter: Linear,Linear\n";
    text += "repeat: none\n";
    text += std::string(kRegionName) + "\n";
    text += "  rotate: false\n";
    text += "  xy: 0, 0\n";
    text += formatLine("  size: %f, %f\n", w, h);
    text += formatLine("  orig: %f, %f\n", w, flipped ? -h : h);
    text += flipped ? formatLine("  offset: 0, %f\n", -h) : std::string("  offset: 0, 0\n");
    text += "  index: -1\n";
    return text;
}

std::unique_ptr<TQSkeletonSlotPicture> TQSkeletonSlotPicture::create(const std::string& pageName,
                                                                     const std::string& pixelFormat,
                                                                     eng::Size size, bool flipped,
                                                                     const TQSlotPlacement& placement) {
    // The constructor is private, so std::make_unique cannot reach it. From here each early return
    // frees whatever was built so far, in the member order the header sets.
    std::unique_ptr<TQSkeletonSlotPicture> picture(new TQSkeletonSlotPicture());
    std::string error;
    picture->atlas_ = skel::Atlas::parse(atlasText(pageName, pixelFormat, size, flipped), "",
                                         tq::skeletonTextureHooks(), &error);
    if (!picture->atlas_) {
        TQ_LOG("slot picture atlas failed: %s, %s", pageName.c_str(), error.c_str());
        return nullptr;
    }
    picture->loader_ = std::make_unique<skel::AtlasAttachmentLoader>(*picture->atlas_);
    picture->attachment_ = picture->loader_->newRegionAttachment(nullptr, kRegionName, kRegionName, error);
    if (!picture->attachment_) {
        TQ_LOG("slot picture attachment failed: %s, %s", pageName.c_str(), error.c_str());
        return nullptr;
    }
    skel::RegionAttachment& region = *picture->attachment_;
    // The size comes from the placement, not from the texture, so a 50 wide picture put in a place
    // 100 wide is stretched to fill it.
    region.x = placement.x;
    region.y = placement.y;
    region.scaleX = placement.scaleX;
    region.scaleY = placement.scaleY;
    region.rotation = placement.rotation;
    region.width = placement.width;
    region.height = placement.height;
    // The corner offsets are computed from the position, scale, rotation and size just written.
    // Called any earlier, it would leave the picture placed by the attachment's former values.
    region.updateOffset();
    picture->loader_->configure(region);
    return picture;
}

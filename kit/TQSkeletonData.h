// Parsed skeleton data shared by every skeleton node made from one file: the data, its attachment loader and
// the atlas the loader binds pictures from.
//
// Reference-counted: the data cache holds one reference, every node on the data another, so the data outlives
// the last node showing it. Destroying it disposes the data first, then the loader, then the atlas (the
// data's attachments point into the atlas). A holder made for data read against someone else's atlas does not
// own that atlas.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/SkeletonData.h"

class TQSkeletonData : public eng::Ref {
public:
    // Takes all three; `atlas` may be null when the loader reads from an atlas owned elsewhere. The caller
    // owns the one reference the object starts with.
    TQSkeletonData(std::unique_ptr<skel::SkeletonData> data, std::unique_ptr<skel::AttachmentLoader> loader,
                   std::unique_ptr<skel::Atlas> atlas);

    const skel::SkeletonData* getSkeletonData() const { return data_.get(); }
    skel::Atlas* getAtlas() const { return atlas_.get(); }
    skel::AttachmentLoader* getAttachmentLoader() const { return loader_.get(); }

    // Reads a skeleton file against `loader` at scale 1; null on failure, with the failure logged under the
    // kit's tag ("create spine json failed" when the file cannot be read, the reader's error and "create
    // spine data failed" when it cannot be parsed). `atlasFile` only names the atlas in those lines.
    static std::unique_ptr<skel::SkeletonData> readSkeletonData(const std::string& skeletonFile,
                                                                const std::string& atlasFile,
                                                                skel::AttachmentLoader& loader);

private:
    // Declared in the order that destroys the data before the loader and the loader before the atlas.
    std::unique_ptr<skel::Atlas> atlas_;
    std::unique_ptr<skel::AttachmentLoader> loader_;
    std::unique_ptr<skel::SkeletonData> data_;
};

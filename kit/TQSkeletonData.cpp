// Skeleton data holders and the one place the kit reads skeleton files.
#include "kit/TQSkeletonData.h"

#include "kit/TQLog.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/skeleton/SkeletonJson.h"

TQSkeletonData::TQSkeletonData(std::unique_ptr<skel::SkeletonData> data,
                               std::unique_ptr<skel::AttachmentLoader> loader,
                               std::unique_ptr<skel::Atlas> atlas)
    : atlas_(std::move(atlas)), loader_(std::move(loader)), data_(std::move(data)) {}

std::unique_ptr<skel::SkeletonData> TQSkeletonData::readSkeletonData(const std::string& skeletonFile,
                                                                     const std::string& atlasFile,
                                                                     skel::AttachmentLoader& loader) {
    // The reader works on text, so a skeleton file that cannot be opened is a reader that cannot be made.
    auto text = eng::FileUtils::getInstance().getDataFromFile(skeletonFile);
    if (!text) {
        TQ_LOG("create spine json failed: %s, %s", skeletonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    skel::SkeletonJson reader(loader);
    reader.setScale(1);
    auto data = reader.readText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                skeletonFile);
    if (!reader.error().empty()) {
        TQ_LOG("create spine read skeleton data file error: %s, %s, %s", reader.error().c_str(),
               skeletonFile.c_str(), atlasFile.c_str());
    }
    if (!data) TQ_LOG("create spine data failed: %s, %s", skeletonFile.c_str(), atlasFile.c_str());
    return data;
}

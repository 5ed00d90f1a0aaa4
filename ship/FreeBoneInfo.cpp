// Cargo place records.
#include "ship/FreeBoneInfo.h"

// Makes an autoreleased record of one cargo place; a caller must retain it to keep it.
FreeBoneInfo* FreeBoneInfo::create(skel::Bone* bone, const std::string& boneName) {
    auto* info = new FreeBoneInfo();
    info->bone = bone;
    info->boneName = boneName;
    info->autorelease();
    return info;
}

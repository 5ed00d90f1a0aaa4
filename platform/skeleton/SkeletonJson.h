// Reads skeleton data from the skeleton tool's JSON export, format version 3 (3.5 to 3.8 files).
//
// Where the 3.x exports differ, both forms are read: skins as an array of named skins (3.8) or as an object
// keyed by skin name (earlier), Bezier curves as "curve": cx1 with "c2".."c4" (3.8) or as a four-number array
// (earlier), "deform" or the older "ffd". Files of another major version are refused, with their version in
// the error. What the runtime does not know never refuses a file: an unknown attachment type (slots keyed to
// it show nothing), keys for an attachment that was skipped, an unknown timeline or blend mode are logged
// once per file and skipped. Anything else that is malformed (a bone or slot that does not exist, a region
// missing from the atlas, keys out of time order, a truncated file) fails the whole read with an error text.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace eng {
class JsonValue;
}

namespace skel {

class AttachmentLoader;
class MeshAttachment;
class VertexAttachment;

class SkeletonJson {
public:
    explicit SkeletonJson(AttachmentLoader& loader) : loader_(&loader) {}

    // Positions and sizes are multiplied by the scale while reading.
    void setScale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }

    // Null on failure, with error() telling why; the file is read through the file layer.
    std::unique_ptr<SkeletonData> readFile(std::string_view file);
    std::unique_ptr<SkeletonData> readText(std::string_view text, std::string_view sourceName = "<memory>");
    const std::string& error() const { return error_; }

private:
    struct LinkedMesh {
        MeshAttachment* mesh;
        std::string skin, parent;
        int slotIndex;
        bool inheritDeform;
    };

    bool fail(std::string message);
    bool readRoot(const eng::JsonValue& root, SkeletonData& data);
    bool readBones(const eng::JsonValue& root, SkeletonData& data);
    bool readSlots(const eng::JsonValue& root, SkeletonData& data);
    bool readSkins(const eng::JsonValue& root, SkeletonData& data);
    bool readSkin(const eng::JsonValue& attachments, std::string name, SkeletonData& data,
                  const eng::JsonValue* lists);
    // Logs a skipped part of the file the first time that text comes up in this file.
    void skip(const std::string& message);

    // Constraints (SkeletonJsonConstraints.cpp).
    bool readConstraints(const eng::JsonValue& root, SkeletonData& data);
    bool readConstraintCommon(const eng::JsonValue& map, ConstraintData& constraint,
                              const SkeletonData& data);
    bool readSkinLists(const eng::JsonValue& skin, Skin& out, const SkeletonData& data);
    bool readConstraintTimelines(const eng::JsonValue& group, ConstraintKind kind, const SkeletonData& data,
                                 const std::string& animation, std::vector<std::unique_ptr<Timeline>>& out);
    bool readAttachment(const eng::JsonValue& map, Skin& skin, int slotIndex, const std::string& key,
                        const SkeletonData& data);
    bool readVertices(const eng::JsonValue& map, VertexAttachment& attachment, int verticesLength,
                      const SkeletonData& data);
    bool linkMeshes(SkeletonData& data);
    bool readEvents(const eng::JsonValue& root, SkeletonData& data);

    // Animations (SkeletonJsonAnimations.cpp).
    bool readAnimations(const eng::JsonValue& root, SkeletonData& data);
    bool readAnimation(const eng::JsonValue& map, const std::string& name, SkeletonData& data);
    bool readBoneTimelines(const eng::JsonValue& bones, const SkeletonData& data,
                           const std::string& animation, std::vector<std::unique_ptr<Timeline>>& out);
    bool readSlotTimelines(const eng::JsonValue& slots, const SkeletonData& data,
                           const std::string& animation, std::vector<std::unique_ptr<Timeline>>& out);
    bool readDeformTimelines(const eng::JsonValue& deform, const SkeletonData& data,
                             const std::string& animation, std::vector<std::unique_ptr<Timeline>>& out);
    bool readDrawOrderTimeline(const eng::JsonValue& keys, const SkeletonData& data,
                               const std::string& animation, std::vector<std::unique_ptr<Timeline>>& out);
    bool readEventTimeline(const eng::JsonValue& keys, const SkeletonData& data, const std::string& animation,
                           std::vector<std::unique_ptr<Timeline>>& out);
    bool readCurve(const eng::JsonValue& key, Curve& curve);
    // Key times must not decrease; `previous` carries the last time read.
    bool readTime(const eng::JsonValue& key, float& previous, float& time, const std::string& animation);

    AttachmentLoader* loader_;
    float scale_ = 1;
    std::string error_;
    std::vector<LinkedMesh> linkedMeshes_;
    std::set<std::string> skipped_;
};

}  // namespace skel

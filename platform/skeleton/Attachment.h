// What a slot can show: the attachment kinds and the common base of those whose vertices follow bones.
//
// A vertex attachment stores its vertices either in its slot bone's space (x, y pairs) or weighted: per
// vertex a bone count, then for each bone its index and the vertex (x, y) in that bone's space with a weight.
// `bones` holds the counts and indices, `vertices` the (x, y, weight) triples. A slot's deform, when set,
// replaces the unweighted vertices or is added to the weighted (x, y) offsets.
#pragma once

#include <string>
#include <vector>

namespace skel {

class Slot;

enum class AttachmentType { Region, Mesh, BoundingBox, Path, Clipping, Point };

class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    AttachmentType type() const { return type_; }
    // Whether the attachment's vertices follow bones (everything but regions and points).
    bool hasVertices() const { return type_ != AttachmentType::Region && type_ != AttachmentType::Point; }
    const std::string& name() const { return name_; }

protected:
    Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}

private:
    std::string name_;
    AttachmentType type_;
};

class VertexAttachment : public Attachment {
public:
    std::vector<int> bones;  // empty when unweighted
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // two floats per vertex

    bool weighted() const { return !bones.empty(); }
    // Deform keys made for this attachment also move the ones that name it here (linked meshes).
    const VertexAttachment* deformAttachment() const { return deformAttachment_ ? deformAttachment_ : this; }
    void setDeformAttachment(const VertexAttachment* a) { deformAttachment_ = a; }

    // Writes worldVerticesLength floats (x, y pairs) in skeleton space for the slot's pose and deform.
    void computeWorldVertices(const Slot& slot, float* out) const;

protected:
    using Attachment::Attachment;

private:
    const VertexAttachment* deformAttachment_ = nullptr;
};

}  // namespace skel

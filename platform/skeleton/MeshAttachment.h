// A textured triangle mesh over an atlas region, its vertices bound to one bone or weighted over several.
//
// Texture coordinates in the file are relative to the whole original picture; `computeUVs` maps them onto the
// region's rectangle on the page, honouring stripped whitespace and a rotated region. A linked mesh reuses
// its parent's geometry with its own region, and follows the parent's deform keys when it inherits them.
#pragma once

#include <cstdint>

#include "platform/engine/base/Math.h"
#include "platform/skeleton/Attachment.h"

namespace skel {

struct AtlasRegion;

class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Mesh) {}

    std::string path;
    const AtlasRegion* region = nullptr;
    std::vector<float> regionUVs;  // two floats per vertex, 0..1 over the original picture, v down
    std::vector<uint16_t> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    eng::Color4F color;

    // Set on linked meshes: the mesh whose geometry this one shares.
    const MeshAttachment* parentMesh() const { return parent_; }
    // Copies the parent's geometry and, when `inheritDeform`, follows its deform keys.
    void linkTo(const MeshAttachment& parent, bool inheritDeform);

    // worldVerticesLength floats: the page texture coordinates of every vertex.
    void computeUVs(float* out) const;

private:
    const MeshAttachment* parent_ = nullptr;
};

}  // namespace skel

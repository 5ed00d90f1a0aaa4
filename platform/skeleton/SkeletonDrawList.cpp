// Turning a posed skeleton into batched triangles.
#include "platform/skeleton/SkeletonDrawList.h"

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// Flattens the visible slots, back to front, into shared vertex and index arrays plus a list of
// commands that each cover one run of them. build works out colour, positions and texture
// coordinates per attachment, and append either extends the last command or opens a new one.
// Positions come from the bones' world transforms, so these must be current before build. The six
// indices split a quad's corners into two triangles sharing the edge from 0 to 2.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

eng::Color4F multiply(const eng::Color4F& a, const eng::Color4F& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void SkeletonDrawList::build(const Skeleton& skeleton, const DrawOptions& options) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    eng::Color4F base = multiply(options.tint, skeleton.color);
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* attachment = slot->attachment();
        if (!attachment) continue;
        eng::Color4F color = multiply(base, slot->color);
        if (attachment->type() == AttachmentType::Region) {
            const auto& region = *static_cast<const RegionAttachment*>(attachment);
            color = multiply(color, region.color);
            // Skipped before any geometry is computed, so invisible attachments cost little and
            // cannot split a batch.
            if (color.a <= 0) continue;
            float positions[8], uvs[8];
            region.computeWorldVertices(slot->bone(), positions);
            region.computeUVs(uvs);
            // Done last, once alpha holds the product of all tints: (1, 0.5, 0, 0.5) becomes (0.5,
            // 0.25, 0, 0.5).
            if (options.premultipliedAlpha)
                color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
            append(region.region ? region.region->page : nullptr, slot->data().blendMode, color, positions,
                   uvs, 4, kQuadIndices, 6);
        } else if (attachment->type() == AttachmentType::Mesh) {
            const auto& mesh = *static_cast<const MeshAttachment*>(attachment);
            color = multiply(color, mesh.color);
            if (color.a <= 0 || mesh.triangles.empty()) continue;
            size_t floats = size_t(mesh.worldVerticesLength);
            // Sized before the calls, which write through raw pointers. The buffers are members,
            // so their memory is reused across meshes.
            positions_.resize(floats);
            uvs_.resize(floats);
            mesh.computeWorldVertices(*slot, positions_.data());
            mesh.computeUVs(uvs_.data());
            if (options.premultipliedAlpha)
                color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
            append(mesh.region ? mesh.region->page : nullptr, slot->data().blendMode, color,
                   positions_.data(), uvs_.data(), floats / 2, mesh.triangles.data(), mesh.triangles.size());
        }
    }
}

void SkeletonDrawList::append(const AtlasPage* page, BlendMode blend, const eng::Color4F& color,
                              const float* positions, const float* uvs, size_t vertexCount,
                              const uint16_t* indices, size_t indexCount) {
    // Only the last command may be extended; joining an earlier one would break the back-to-front
    // order. Colour must match too, as it is stored per command and not per vertex.
    void* texture = page ? page->texture() : nullptr;
    DrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
    // 16-bit indices count from the command's first vertex, so a command holds at most 65536 vertices.
    bool joins = last && last->texture == texture && last->page == page && last->blendMode == blend &&
                 last->color == color && last->vertexCount + vertexCount <= 65536;
    if (!joins) {
        commands_.push_back(
            {texture, page, blend, color, uint32_t(vertices_.size()), 0, uint32_t(indices_.size()), 0});
        // Fetched again because push_back may have moved the commands.
        last = &commands_.back();
    }
    // The incoming indices count from 0, so they are shifted by the vertices already in the
    // command. A second quad joining a first has base 4 and stores 4, 5, 6, 6, 7, 4.
    uint32_t base = last->vertexCount;
    for (size_t i = 0; i < vertexCount; ++i) {
        vertices_.push_back({positions[2 * i], positions[2 * i + 1], uvs[2 * i], uvs[2 * i + 1]});
    }
    for (size_t i = 0; i < indexCount; ++i)
        indices_.push_back(uint16_t(base + indices[i]));
    last->vertexCount += uint32_t(vertexCount);
    last->indexCount += uint32_t(indexCount);
}

}  // namespace skel

// Turning a posed skeleton into batched triangles.
#include "platform/skeleton/SkeletonDrawList.h"

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// Rebuilds the draw lists from a posed skeleton in one pass over the draw order. For each slot,
// `build` settles page, blend mode and colours into a Look and computes positions and texture
// coordinates; `emit` sends them through the clip in force, if there is one, and `append` extends
// the last command or opens a new one. The clip carries over from slot to slot, so slots must be
// handled strictly in draw order, and it is ended before and after the pass.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

eng::Color4F multiply(const eng::Color4F& a, const eng::Color4F& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void SkeletonDrawList::build(const Skeleton& skeleton, const DrawOptions& options) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipping_.end();
    eng::Color4F base = multiply(options.tint, skeleton.color);
    for (const Slot* slot : skeleton.drawOrder()) {
        // An inactive bone only hides the attachment. The slot still runs to the bottom of the
        // loop, so a clip that stops at it ends there all the same.
        const Attachment* attachment = slot->bone().active() ? slot->attachment() : nullptr;
        if (attachment && attachment->type() == AttachmentType::Clipping) {
            // The clip's own slot never ends it; a clip while another is in force is ignored.
            if (!clipping_.active()) {
                clipping_.start(*slot, *static_cast<const ClippingAttachment*>(attachment));
                continue;
            }
        }
        eng::Color4F color = multiply(base, slot->color);
        Look look{nullptr, slot->data().blendMode, color, {0, 0, 0, 1}, slot->data().hasDark};
        // Without tint the dark colour stays plain black, whatever the slot holds, because
        // `append` compares dark colours and a stray value would split commands.
        if (look.tinted) look.dark = {slot->dark.r, slot->dark.g, slot->dark.b, 1};
        if (attachment && attachment->type() == AttachmentType::Region) {
            const auto& region = *static_cast<const RegionAttachment*>(attachment);
            look.color = multiply(color, region.color);
            look.page = region.region ? region.region->page : nullptr;
            float positions[8], uvs[8];
            region.computeWorldVertices(slot->bone(), positions);
            region.computeUVs(uvs);
            if (options.premultipliedAlpha) premultiply(look);
            // The four corners become triangles 0-1-2 and 2-3-0, which share the diagonal between
            // corners 0 and 2.
            if (look.color.a > 0) emit(look, positions, uvs, 4, kQuadIndices, 6);
        } else if (attachment && attachment->type() == AttachmentType::Mesh) {
            const auto& mesh = *static_cast<const MeshAttachment*>(attachment);
            look.color = multiply(color, mesh.color);
            look.page = mesh.region ? mesh.region->page : nullptr;
            // The length counts floats, two per vertex: a mesh of 10 vertices has 20, hence the
            // division by two when it is emitted.
            size_t floats = size_t(mesh.worldVerticesLength);
            if (look.color.a > 0 && !mesh.triangles.empty()) {
                positions_.resize(floats);
                uvs_.resize(floats);
                mesh.computeWorldVertices(*slot, positions_.data());
                mesh.computeUVs(uvs_.data());
                if (options.premultipliedAlpha) premultiply(look);
                emit(look, positions_.data(), uvs_.data(), floats / 2, mesh.triangles.data(),
                     mesh.triangles.size());
            }
        }
        clipping_.endIfLast(*slot);
    }
    clipping_.end();
}

// Must run once per Look, after the attachment colour is multiplied in. A colour of (1, 0.5, 0,
// 0.5) becomes (0.5, 0.25, 0, 0.5); the dark colour is scaled by that same alpha but keeps 1 as
// its own.
void SkeletonDrawList::premultiply(Look& look) {
    float a = look.color.a;
    look.color = {look.color.r * a, look.color.g * a, look.color.b * a, a};
    look.dark = {look.dark.r * a, look.dark.g * a, look.dark.b * a, 1};
}

void SkeletonDrawList::emit(const Look& look, const float* positions, const float* uvs, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount) {
    if (!clipping_.active()) {
        append(look, positions, uvs, vertexCount, indices, indexCount);
        return;
    }
    clipping_.clip(positions, uvs, vertexCount, indices, indexCount);
    // Everything was clipped away; returning here keeps empty commands out of the list.
    if (clipping_.indices().empty()) return;
    append(look, clipping_.positions().data(), clipping_.uvs().data(), clipping_.positions().size() / 2,
           clipping_.indices().data(), clipping_.indices().size());
}

void SkeletonDrawList::append(const Look& look, const float* positions, const float* uvs, size_t vertexCount,
                              const uint16_t* indices, size_t indexCount) {
    void* texture = look.page ? look.page->texture() : nullptr;
    DrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
    // 16-bit indices count from the command's first vertex, so a command holds at most 65536 vertices.
    bool joins = last && last->texture == texture && last->page == look.page &&
                 last->blendMode == look.blend && last->color == look.color && last->tinted == look.tinted &&
                 last->dark == look.dark && last->vertexCount + vertexCount <= 65536;
    if (!joins) {
        commands_.push_back({texture, look.page, look.blend, look.color, look.dark, look.tinted,
                             uint32_t(vertices_.size()), 0, uint32_t(indices_.size()), 0});
        // push_back may have moved the commands, so `last` is taken afresh.
        last = &commands_.back();
    }
    // Incoming indices count from 0 and are shifted past the vertices already in the command:
    // after one quad, index 2 of the next becomes 6.
    uint32_t first = last->vertexCount;
    for (size_t i = 0; i < vertexCount; ++i) {
        vertices_.push_back({positions[2 * i], positions[2 * i + 1], uvs[2 * i], uvs[2 * i + 1]});
    }
    for (size_t i = 0; i < indexCount; ++i)
        indices_.push_back(uint16_t(first + indices[i]));
    last->vertexCount += uint32_t(vertexCount);
    last->indexCount += uint32_t(indexCount);
}

}  // namespace skel

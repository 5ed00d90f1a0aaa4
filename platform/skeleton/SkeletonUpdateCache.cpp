// Which bones and constraints are active for the current skin, and the order the world update runs them in.
#include <algorithm>

#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// Builds the step list for the world update: it decides which bones and constraints are active
// under the current skin, then queues each active constraint after the bones it depends on. A bone
// is queued by a recursive walk that puts its parent first, and the done flags keep it from being
// queued twice. After a constraint, the flags of active bones below the constrained ones are
// cleared, so a later request or the final sweep queues them again from the changed parents. Flags
// are indexed by the bone data's index, which must match the bone's position in the vector.
struct CacheBuilder {
    std::vector<Bone>& bones;
    std::vector<Skeleton::UpdateStep>& out;
    std::vector<char> done;  // per bone: computed (or never to be, when inactive)

    void need(Bone& bone) {
        size_t i = size_t(bone.data().index);
        if (done[i]) return;
        if (bone.parent()) need(*bone.parent());
        out.push_back({&bone});
        done[i] = 1;
    }
    // Bones under a constrained bone must be computed again after the constraint; the bone itself is final.
    void resetChildren(const Bone& bone) {
        for (Bone& other : bones) {
            for (const Bone* p = other.parent(); p; p = p->parent()) {
                if (p == &bone) {
                    // Inactive bones must stay marked done, or need() would queue them.
                    if (other.active()) done[size_t(other.data().index)] = 0;
                    break;
                }
            }
        }
    }
    void needVertexBones(const Slot& slot, const Attachment* a) {
        if (!a || a->type() != AttachmentType::Path) return;
        const auto& path = *static_cast<const PathAttachment*>(a);
        if (!path.weighted()) {
            need(slot.bone());
            return;
        }
        // The list holds runs of a count followed by that many bone indices: 2, 0, 3, 1, 4 means
        // bones 0 and 3 for one vertex, then bone 4 for the next.
        for (size_t i = 0; i < path.bones.size();) {
            int count = path.bones[i++];
            for (int n = 0; n < count; ++n, ++i)
                need(bones[size_t(path.bones[i])]);
        }
    }
};

bool allActive(const std::vector<Bone*>& bones) {
    return std::all_of(bones.begin(), bones.end(), [](const Bone* b) { return b->active(); });
}

}  // namespace

void Skeleton::updateCache() {
    cache_.clear();
    for (Bone& bone : bones_)
        bone.active_ = !bone.data().skinRequired;
    if (skin_) {
        for (const BoneData* listed : skin_->bones) {
            for (Bone* b = &bones_[size_t(listed->index)]; b; b = b->parent())
                b->active_ = true;
        }
    }
    auto listed = [&](const ConstraintData& data) {
        return !data.skinRequired || (skin_ && skin_->lists(&data));
    };
    // Constraints in their shared order; ties keep IK before transform before path, then file order.
    struct Entry {
        int order, kind, index;
    };
    std::vector<Entry> order;
    for (IkConstraint& c : ik_) {
        c.active = listed(c.data()) && c.target()->active() && allActive(c.bones());
        if (c.active) order.push_back({c.data().order, 0, c.data().index});
    }
    for (TransformConstraint& c : transform_) {
        c.active = listed(c.data()) && c.target()->active() && allActive(c.bones());
        if (c.active) order.push_back({c.data().order, 1, c.data().index});
    }
    for (PathConstraint& c : path_) {
        c.active = listed(c.data()) && c.target()->bone().active() && allActive(c.bones());
        if (c.active) order.push_back({c.data().order, 2, c.data().index});
    }
    // Entries were added IK first, then transform, then path. With an IK and a path constraint at
    // order 2 and a transform constraint at order 0, the result is transform, IK, path.
    std::stable_sort(order.begin(), order.end(), [](const Entry& x, const Entry& y) {
        return x.order != y.order ? x.order < y.order : x.kind < y.kind;
    });

    CacheBuilder builder{bones_, cache_, std::vector<char>(bones_.size(), 0)};
    for (const Bone& bone : bones_)
        builder.done[size_t(bone.data().index)] = bone.active() ? 0 : 1;
    for (const Entry& e : order) {
        if (e.kind == 0) {
            IkConstraint& c = ik_[size_t(e.index)];
            builder.need(*c.target());
            // Only the first bone of the chain is queued here. The last is marked done below
            // without being queued, so the constraint's own step has to leave it computed. For a
            // chain 0, 1 with a child 2, the flags end as 1, 1, 0 and bone 2 is queued later.
            builder.need(*c.bones().front());
            cache_.push_back({nullptr, &c});
            builder.resetChildren(*c.bones().front());
            builder.done[size_t(c.bones().back()->data().index)] = 1;
        } else if (e.kind == 1) {
            TransformConstraint& c = transform_[size_t(e.index)];
            builder.need(*c.target());
            for (Bone* bone : c.bones()) {
                if (!c.data().local)
                    builder.need(*bone);
                else if (bone->parent())
                    builder.need(*bone->parent());
            }
            cache_.push_back({nullptr, nullptr, &c});
            // Two passes are needed because one constrained bone may be an ancestor of another: in
            // a single pass, a reset could clear the mark just set on the descendant.
            for (Bone* bone : c.bones())
                builder.resetChildren(*bone);
            for (Bone* bone : c.bones())
                builder.done[size_t(bone->data().index)] = 1;
        } else {
            PathConstraint& c = path_[size_t(e.index)];
            Slot& slot = *c.target();
            int slotIndex = slot.data().index;
            builder.needVertexBones(slot, slot.attachment());
            // Paths the slot could show from either skin count too, so the order still holds when
            // it switches between them. Repeats cost nothing, since need() skips bones already
            // done.
            for (const Skin* skin : {skin_, data_->defaultSkin}) {
                if (!skin) continue;
                for (const Skin::Entry& entry : skin->entries(slotIndex))
                    builder.needVertexBones(slot, entry.attachment.get());
            }
            for (Bone* bone : c.bones())
                builder.need(*bone);
            cache_.push_back({nullptr, nullptr, nullptr, &c});
            for (Bone* bone : c.bones())
                builder.resetChildren(*bone);
            for (Bone* bone : c.bones())
                builder.done[size_t(bone->data().index)] = 1;
        }
    }
    // Picks up bones no constraint asked for and those reset by the last constraints.
    for (Bone& bone : bones_)
        builder.need(bone);
}

}  // namespace skel

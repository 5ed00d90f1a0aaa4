// Skeleton nodes: where bones and slots are, and nodes that follow bones.
//
// Positions add the root bone's world position to a bone's, which already includes the root's. That is the
// placement every layout and scene was tuned against, so it is kept as it is.
#include <algorithm>
#include <cmath>

#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"

namespace {

// Answers where bones and slots are and moves other nodes along with them. Position queries given
// a name look it up and pass the result, null or not, to the pointer overload; the slot queries
// end in those for the slot's bone, and the world variants add this node's transform. Binding only
// stores a record in bindings_. Nodes move when updateBindings turns each record into a position
// and, where asked, a rotation and scale. It reads the bones' world values as they stand, so those
// must be up to date before it runs.
const skel::RegionAttachment* regionOf(const skel::Slot* slot) {
    // The type is checked before the cast because static_cast checks nothing itself. No slot, an
    // empty slot and any other kind of attachment all end as null.
    if (!slot || !slot->attachment() || slot->attachment()->type() != skel::AttachmentType::Region)
        return nullptr;
    return static_cast<const skel::RegionAttachment*>(slot->attachment());
}

// A region with nothing to divide by has no anchor of its own.
bool hasArea(const skel::RegionAttachment& region) {
    // Both products are divisors in getSlotAnchorPoint, so a width of 100 with a scaleX of 0 has
    // to fail here too.
    return region.width * region.scaleX != 0 && region.height * region.scaleY != 0;
}

}  // namespace

eng::Vec2 TQSkeletonAnimation::rootWorldPosition() const {
    // The first bone in the list counts as the root. Calling front() on an empty list is
    // undefined, hence the test.
    const skel::Bone* root = skeleton_->bones().empty() ? nullptr : &skeleton_->bones().front();
    return root ? eng::Vec2(root->worldX, root->worldY) : eng::Vec2();
}

// ---- positions
// ----------------------------------------------------------------------------------------------

eng::Vec2 TQSkeletonAnimation::getBonePosition(const skel::Bone* bone) const {
    // With the root at (10, 0) and a bone at (30, 5) this gives (40, 5); asked for the root itself
    // it gives (20, 0).
    return bone ? rootWorldPosition() + eng::Vec2(bone->worldX, bone->worldY) : eng::Vec2();
}

eng::Vec2 TQSkeletonAnimation::getBonePosition(const std::string& bone) {
    return getBonePosition(skeleton_->findBone(bone));
}

eng::Vec2 TQSkeletonAnimation::getBoneWorldPosition(const skel::Bone* bone) const {
    // Null is caught before converting, or a failed lookup would run through this node's transform
    // and come back as a plausible place.
    return bone ? convertToWorldSpace(getBonePosition(bone)) : eng::Vec2();
}

eng::Vec2 TQSkeletonAnimation::getBoneWorldPosition(const std::string& bone) {
    return getBoneWorldPosition(skeleton_->findBone(bone));
}

eng::Vec2 TQSkeletonAnimation::getSlotPosition(const skel::Slot* slot) const {
    // The slot's bone stands for the slot, so the x and y of its attachment are not part of the
    // result.
    return slot ? getBonePosition(&slot->bone()) : eng::Vec2();
}

eng::Vec2 TQSkeletonAnimation::getSlotPosition(const std::string& slot) {
    return getSlotPosition(skeleton_->findSlot(slot));
}

eng::Vec2 TQSkeletonAnimation::getSlotWorldPosition(const skel::Slot* slot) const {
    return slot ? getBoneWorldPosition(&slot->bone()) : eng::Vec2();
}

eng::Vec2 TQSkeletonAnimation::getSlotWorldPosition(const std::string& slot) {
    return getSlotWorldPosition(skeleton_->findSlot(slot));
}

eng::Vec2 TQSkeletonAnimation::getSlotAnchorPoint(const skel::Slot* slot) const {
    const skel::RegionAttachment* region = regionOf(slot);
    if (!region || !hasArea(*region)) return {0.5f, 0.5f};
    float r = eng::degToRad(region->rotation);
    float cos = std::cos(r), sin = std::sin(r);
    float x = region->x, y = region->y;
    // This is the bone's origin as a fraction of the picture, found by turning the offset back by
    // the region's rotation. With width 100, height 50, scale 1 and x 20, no rotation gives (0.3,
    // 0.5); a rotation of 90 gives (0.5, 0.9).
    return {(-x * cos - y * sin) / (region->width * region->scaleX) + 0.5f,
            (-y * cos + x * sin) / (region->height * region->scaleY) + 0.5f};
}

eng::Vec2 TQSkeletonAnimation::getSlotAnchorPoint(const std::string& slot) {
    return getSlotAnchorPoint(skeleton_->findSlot(slot));
}

bool TQSkeletonAnimation::getSlotInfo(const skel::Slot* slot, eng::Vec2& anchor, eng::Vec2& position,
                                      eng::Size& size, float& rotation) const {
    // All outputs are set before the first check, so a false result leaves defaults in them and
    // not values from an earlier call.
    anchor = {0.5f, 0.5f};
    position = {};
    size = {};
    rotation = 0;
    const skel::RegionAttachment* region = regionOf(slot);
    // The same test makes getSlotAnchorPoint fall back to the centre; the false result lets a
    // caller tell that fallback from a region truly centred on its bone.
    if (!region || !hasArea(*region)) return false;
    anchor = getSlotAnchorPoint(slot);
    size = {region->width, region->height};
    position = getPosition() + getBonePosition(&slot->bone());
    rotation = slot->bone().rotation;
    return true;
}

bool TQSkeletonAnimation::getSlotInfo(const std::string& slot, eng::Vec2& anchor, eng::Vec2& position,
                                      eng::Size& size, float& rotation) {
    return getSlotInfo(skeleton_->findSlot(slot), anchor, position, size, rotation);
}

// ---- bindings
// -----------------------------------------------------------------------------------------------

bool TQSkeletonAnimation::bindNodeToBone(eng::Node* node, skel::Bone* bone, eng::Vec2 offset,
                                         bool followRotation, float rotationOffset, bool followScale,
                                         float scaleFactor) {
    // Binding the node to itself would also keep it alive for ever.
    if (!node || !bone || node == this) return false;
    // The record holds a reference to the node until it is removed. Its last field, the placement,
    // stays empty here and is filled in by bindNodeToSlotAttachment. Existing records are not
    // searched, so a node bound twice has two and the later one is applied last.
    bindings_.push_back({eng::RefPtr<eng::Node>(node),
                         bone,
                         offset,
                         followRotation,
                         rotationOffset,
                         followScale,
                         scaleFactor,
                         {}});
    return true;
}

bool TQSkeletonAnimation::bindNodeToBone(eng::Node* node, const std::string& bone, eng::Vec2 offset,
                                         bool followRotation, float rotationOffset, bool followScale,
                                         float scaleFactor) {
    skel::Bone* found = skeleton_->findBone(bone);
    if (!found) {
        TQ_LOG("bone not found: %s", bone.c_str());
        return false;
    }
    return bindNodeToBone(node, found, offset, followRotation, rotationOffset, followScale, scaleFactor);
}

bool TQSkeletonAnimation::bindNodeToSlotAttachment(eng::Node* node, const std::string& slot,
                                                   const std::string& attachment, bool followRotation,
                                                   bool followScale, eng::Vec2 offset, float rotationOffset,
                                                   float scaleFactor) {
    skel::Slot* found = skeleton_->findSlot(slot);
    // An empty name means what the slot shows now. A given name is looked up under the slot's
    // index, whether or not the slot is showing it.
    const skel::Attachment* shown = !found ? nullptr
                                    : attachment.empty()
                                        ? found->attachment()
                                        : skeleton_->getAttachment(found->data().index, attachment);
    if (!shown || shown->type() != skel::AttachmentType::Region) {
        TQ_LOG("no region attachment to bind to: %s, %s", slot.c_str(), attachment.c_str());
        return false;
    }
    // This must succeed before back() is used below: after a refusal the last record would belong
    // to an earlier binding, or the list could be empty.
    if (!bindNodeToBone(node, &found->bone(), offset, followRotation, rotationOffset, followScale,
                        scaleFactor)) {
        return false;
    }
    // The placement is copied: the attachment may be a slot picture that is freed while the binding lasts.
    bindings_.back().attachment = TQSlotPlacement::of(static_cast<const skel::RegionAttachment&>(*shown));
    return true;
}

void TQSkeletonAnimation::removeBindNode(eng::Node* node) {
    // Only the first record of the node goes; one bound twice needs a second call. Erasing may
    // release the last reference to the node.
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [node](const BoneBinding& binding) { return binding.node.get() == node; });
    if (it != bindings_.end()) bindings_.erase(it);
}

void TQSkeletonAnimation::updateBindings() {
    if (bindings_.empty() || skeleton_->bones().empty()) return;
    const skel::Bone& root = skeleton_->bones().front();
    eng::Vec2 rootWorld(root.worldX, root.worldY);
    float rotationSum = 0;
    eng::Vec2 scaleProduct(1, 1);
    // Rotations add up and scales multiply over this node and its ancestors, so 10 and 20 give 30,
    // while 2 and 0.5 give 1. The loop runs once because the result serves every binding.
    for (const eng::Node* n = this; n; n = n->getParent()) {
        rotationSum += n->getRotation();
        scaleProduct = {scaleProduct.x * n->getScaleX(), scaleProduct.y * n->getScaleY()};
    }
    eng::AffineTransform toWorld = getNodeToWorldTransform();

    for (BoneBinding& binding : bindings_) {
        eng::Node* node = binding.node.get();
        eng::Node* parent = node->getParent();
        // Without a parent there is no space to place the node in. The record stays and works once
        // the node has one.
        if (!parent) continue;
        const skel::Bone& bone = *binding.bone;
        const std::optional<TQSlotPlacement>& placement = binding.attachment;
        // The placement goes through the bone and so turns and scales with it, while the binding's
        // offset is added afterwards and does not. With the root at the origin, an unrotated bone
        // at (50, 0) with scale 2, a placement of (10, 0) and an offset of (5, 0) give (75, 0).
        eng::Vec2 point = placement
                              ? bone.localToWorld({placement->x, placement->y}) + rootWorld + binding.offset
                              : rootWorld + eng::Vec2(bone.worldX, bone.worldY) + binding.offset;
        // A node's position is relative to its parent, which may sit elsewhere in the scene, so
        // the point goes out to world space and back in.
        node->setPosition(parent->convertToNodeSpace(toWorld.apply(point)));
        if (!binding.followRotation && !binding.followScale) continue;

        float parentRotation = 0;
        eng::Vec2 parentScale(1, 1);
        // The bound node inherits these from its own parents, so they are taken out again below.
        for (const eng::Node* n = parent; n; n = n->getParent()) {
            parentRotation += n->getRotation();
            parentScale = {parentScale.x * n->getScaleX(), parentScale.y * n->getScaleY()};
        }
        if (binding.followRotation) {
            // Bone angles are negated because they count the opposite way to node angles. A bone
            // at 30 with the root at 0 and an offset of 10 gives -20; with 15 from this node's
            // chain and 5 from the parent's, the node is set to -10.
            float r = -bone.worldRotation() - root.worldRotation() + binding.rotationOffset;
            if (placement) r -= placement->rotation;
            node->setRotation(r + rotationSum - parentRotation);
        }
        if (binding.followScale) {
            // A bone scale of 1.5 under a root of 1, with 2 from this node's chain, 4 from the
            // parent's and a factor of 1, ends as 0.75.
            float sx = bone.worldScaleX() * root.worldScaleX() * (placement ? placement->scaleX : 1);
            float sy = bone.worldScaleY() * root.worldScaleY() * (placement ? placement->scaleY : 1);
            // An ancestor scaled to nothing (while it scales in from 0) leaves the scale as it was this
            // frame.
            if (parentScale.x != 0)
                node->setScaleX(sx * scaleProduct.x / parentScale.x * binding.scaleFactor);
            if (parentScale.y != 0)
                node->setScaleY(sy * scaleProduct.y / parentScale.y * binding.scaleFactor);
        }
    }
}

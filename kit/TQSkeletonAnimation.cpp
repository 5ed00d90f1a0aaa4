// Skeleton nodes: creation and cloning, the per-frame update and the hit area.
#include "kit/TQSkeletonAnimation.h"

#include <cmath>

#include "kit/TQSkeletonData.h"
#include "kit/TQSkeletonDataCache.h"
#include "platform/engine/render/UniformSet.h"

// ---- creating
// -----------------------------------------------------------------------------------------------

TQSkeletonAnimation::TQSkeletonAnimation() : TQBase(this) {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

TQSkeletonAnimation::~TQSkeletonAnimation() = default;

bool TQSkeletonAnimation::initWithData(const skel::SkeletonData* data) {
    // Only the raw pointer is kept, so the data must outlive the node: either holder_ retains it
    // or the caller keeps it.
    data_ = data;
    skeleton_ = std::make_unique<skel::Skeleton>(*data);
    state_ = std::make_unique<skel::AnimationState>(*data);
    // Capturing this is sound because the node owns state_, so the listener goes when the node
    // does.
    state_->setListener([this](skel::TrackEntry& entry, skel::EventType type, const skel::Event* event,
                               int loopCount) { onAnimationStateEvent(entry, type, event, loopCount); });
    scheduleUpdate();
    return true;
}

TQSkeletonAnimation* TQSkeletonAnimation::createWithData(TQSkeletonData* data) {
    if (!data || !data->getSkeletonData()) return nullptr;
    return eng::createWith<TQSkeletonAnimation>([&](TQSkeletonAnimation& node) {
        // Retained before the skeleton and state are built on the data, and held as long as the
        // node lives.
        node.holder_ = data;
        return node.initWithData(data->getSkeletonData());
    });
}

TQSkeletonAnimation* TQSkeletonAnimation::createWithData(const skel::SkeletonData* data) {
    if (!data) return nullptr;
    return eng::createWith<TQSkeletonAnimation>(
        [&](TQSkeletonAnimation& node) { return node.initWithData(data); });
}

TQSkeletonAnimation* TQSkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float) {
    // When the cache has no data to give, createWithData turns the null into a null node.
    TQSkeletonAnimation* node =
        createWithData(TQSkeletonDataCache::getInstance()->addSkeletonData(skeletonFile, atlasFile));
    if (!node) return nullptr;
    node->skeletonFile_ = skeletonFile;
    node->atlasFile_ = atlasFile;
    return node;
}

TQSkeletonAnimation* TQSkeletonAnimation::createWithFile(const std::string& name, float scale) {
    return createWithFile(name + ".json", name + ".atlas", scale);
}

TQSkeletonAnimation* TQSkeletonAnimation::createWithFile(const std::string& skeletonFile, skel::Atlas* atlas,
                                                         float) {
    if (!atlas) return nullptr;
    auto loader = std::make_unique<skel::AtlasAttachmentLoader>(*atlas);
    std::unique_ptr<skel::SkeletonData> data = TQSkeletonData::readSkeletonData(skeletonFile, "", *loader);
    if (!data) return nullptr;
    auto* holder = new TQSkeletonData(std::move(data), std::move(loader), nullptr);
    TQSkeletonAnimation* node = createWithData(holder);
    // Drops the creator's reference; the node's holder_ now keeps the data and its attachment
    // loader. The atlas itself stays the caller's.
    holder->release();
    node->ownsData_ = true;
    // atlasFile_ stays empty here, which is how clone knows that there is no atlas file to read
    // again.
    node->skeletonFile_ = skeletonFile;
    return node;
}

TQBase* TQSkeletonAnimation::clone(bool copyEvents, bool clonePlainChildren) {
    TQSkeletonAnimation* copy = nullptr;
    // Data read against a caller's atlas names no atlas file to read again: the copy shares the data, as
    // it does when reading again fails.
    if (ownsData_ && !atlasFile_.empty()) copy = createWithFile(skeletonFile_, atlasFile_, 1);
    if (!copy) copy = holder_ ? createWithData(holder_.get()) : createWithData(data_);
    if (!copy) return nullptr;
    copy->skeletonFile_ = skeletonFile_;
    copy->atlasFile_ = atlasFile_;
    copyProperties(this, copy, copyEvents);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    cloneSubNodes(this, copy, copyEvents, clonePlainChildren);
    return copy;
}

// Unlike clone, this neither reads the files again nor copies children. The copy gets its own
// skeleton and a fresh animation state, so the tracks playing here do not carry over. copyEvents
// matters only when copyProperties is true.
TQSkeletonAnimation* TQSkeletonAnimation::cloneWithSkeletonData(bool copyProperties, bool copyEvents) {
    TQSkeletonAnimation* copy = holder_ ? createWithData(holder_.get()) : createWithData(data_);
    copy->skeletonFile_ = skeletonFile_;
    copy->atlasFile_ = atlasFile_;
    if (copyProperties) {
        // The qualifier is needed because the bool parameter hides the method of the same name.
        TQBase::copyProperties(this, copy, copyEvents);
        copy->setOpacity(getOpacity());
        copy->setColor(getColor());
    }
    return copy;
}

// ---- the runtime's node operations
// --------------------------------------------------------------------------

bool TQSkeletonAnimation::setSkin(const std::string& name) {
    if (name.empty()) {
        skeleton_->setSkin(nullptr);
        return true;
    }
    return skeleton_->setSkin(std::string_view(name));
}

bool TQSkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    return skeleton_->setAttachment(slot, attachment);
}

// ---- lifecycle and time
// -------------------------------------------------------------------------------------

void TQSkeletonAnimation::onEnter() {
    doOnEnter();
    Node::onEnter();
}

void TQSkeletonAnimation::onExit() {
    doOnExit();
    Node::onExit();
}

void TQSkeletonAnimation::advanceAnimation(float dt) {
    // The order matters: time moves first, apply then poses the bones, and the world transforms
    // are computed from that pose. A time scale of 0 freezes time but still poses; with -1, a step
    // of 0.5 becomes -0.5.
    state_->update(dt * timeScale_);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void TQSkeletonAnimation::update(float dt) {
    // Listeners called while the state advances may remove the node, and the steps after it still
    // use its members. Bindings come after the pose so that bound nodes follow this frame's bones,
    // and fades get the unscaled dt, so pausing the animation does not pause them.
    guarded([&] {
        advanceAnimation(dt);
        updateBindings();
        updateSlotFades(dt);
    });
}

// ---- hit area
// -----------------------------------------------------------------------------------------------

eng::Rect TQSkeletonAnimation::runtimeBoundingBox() const {
    const eng::Vec2& position = getPosition();
    std::optional<eng::Rect> bounds = skeleton_->bounds();
    // With nothing to measure, the box is empty and sits at the node's position.
    if (!bounds) return {position, {}};
    float sx = getScaleX(), sy = getScaleY();
    // A negative scale mirrors the box, so its far edge becomes the near one. With x from -10 to
    // 30, scale -2 and position 100, the left edge is 100 + 30 * -2 = 40 and the width 40 * 2 =
    // 80, so the box spans 40 to 120.
    float x = position.x + (sx >= 0 ? bounds->getMinX() : bounds->getMaxX()) * sx;
    float y = position.y + (sy >= 0 ? bounds->getMinY() : bounds->getMaxY()) * sy;
    return {x, y, bounds->size.width * std::fabs(sx), bounds->size.height * std::fabs(sy)};
}

// Undoes runtimeBoundingBox: position off, mirroring reversed, then scale divided out. For a box
// from 40 to 120 at position 100 and scale -2, the right edge 120 becomes 20, negated -20, divided
// by 2 gives -10, and the width 80 / 2 = 40 restores -10 to 30.
eng::Rect TQSkeletonAnimation::contentRectInNode() const {
    float sx = getScaleX(), sy = getScaleY();
    // A node squashed to nothing has no area to hit.
    if (sx == 0 || sy == 0) return {};
    eng::Rect box = runtimeBoundingBox();
    if (sx < 0) box.origin.x += box.size.width;
    if (sy < 0) box.origin.y += box.size.height;
    box.origin -= getPosition();
    if (sx < 0) box.origin.x = -box.origin.x;
    if (sy < 0) box.origin.y = -box.origin.y;
    float ax = std::fabs(sx), ay = std::fabs(sy);
    return {box.origin.x / ax, box.origin.y / ay, box.size.width / ax, box.size.height / ay};
}

eng::Rect TQSkeletonAnimation::getBoundingBox() const {
    if (getRotationSkewX() != 0) {
        // The transform brings in scale and position itself, so it must be given the unscaled
        // node-space box; the runtime box would have both applied twice.
        return getNodeToParentTransform().applyToRect(contentRectInNode());
    }
    return runtimeBoundingBox();
}

eng::Rect TQSkeletonAnimation::getContentRectInWorld() {
    eng::Rect box = getBoundingBox();
    // The bounding box is already in the parent's space, so the parent's transform is the one to
    // apply, not this node's. Without a parent that box is returned as it is.
    return getParent() ? getParent()->getNodeToWorldTransform().applyToRect(box) : box;
}

void TQSkeletonAnimation::setTouchAbleSize(const eng::Size& size) {
    const eng::Vec2& anchor = getAnchorPoint();
    // Shifts the origin back by the anchor's share of the size: 100 by 50 with anchor (0.5, 0.5)
    // starts at (-50, -25), centred on the node's origin. The anchor is read now, so a later
    // change of anchor does not move the rectangle computed here.
    setCustomizeTouchRect({-size.width * anchor.x, -size.height * anchor.y, size.width, size.height}, true);
}

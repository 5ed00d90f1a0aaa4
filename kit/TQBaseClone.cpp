// TQBase's clone helpers: a look-alike copy inside another parent, copies of children, and property copies.
#include "kit/TQBase.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/LayerGradient.h"
#include "platform/engine/render/Scale9Sprite.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Node.h"

namespace {

// A copy of one of the plain kinds a layout holds; null for any other kind.
eng::Node* clonePlainNode(eng::Node* child) {
    eng::Node* copy = nullptr;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
        // A sprite with no texture gives null, and cloneSubNodes then leaves it out of the copy.
        if (!sprite->getTexture()) return nullptr;
        auto* s = eng::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
        if (s) s->setBlendFunc(sprite->getBlendFunc());
        copy = s;
    } else if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(child)) {
        // Not an engine sprite, yet what panels and scroll views are drawn on.
        if (!nine->getSpriteFrame()) return nullptr;
        auto* n = eng::Scale9Sprite::createWithSpriteFrame(nine->getSpriteFrame(), nine->getCapInsets());
        if (!n) return nullptr;
        n->setScale9Enabled(nine->isScale9Enabled());
        n->setPreferredSize(nine->getPreferredSize());
        n->setBlendFunc(nine->getBlendFunc());
        copy = n;
    } else if (auto* gradient = dynamic_cast<eng::LayerGradient*>(child)) {
        // Gradients are tested before LayerColor so that one which is also a LayerColor keeps both
        // its colours and its direction and does not come out as a flat fill.
        auto* g = eng::LayerGradient::create();
        g->setContentSize(gradient->getContentSize());
        g->setStartColor(gradient->getStartColor());
        g->setEndColor(gradient->getEndColor());
        g->setStartOpacity(gradient->getStartOpacity());
        g->setEndOpacity(gradient->getEndOpacity());
        g->setVector(gradient->getVector());
        copy = g;
    } else if (auto* layer = dynamic_cast<eng::LayerColor*>(child)) {
        eng::Color3B c = layer->getColor();
        copy = eng::LayerColor::create({c.r, c.g, c.b, layer->getOpacity()}, layer->getContentSize().width,
                                       layer->getContentSize().height);
    }
    if (!copy) return nullptr;
    // Applied to each kind alike. The child's own children are not visited, so a plain node is
    // copied without what hangs below it.
    copy->setPosition(child->getPosition());
    copy->setScale(child->getScaleX(), child->getScaleY());
    copy->setRotationSkewX(child->getRotationSkewX());
    copy->setRotationSkewY(child->getRotationSkewY());
    copy->setVisible(child->isVisible());
    copy->setAnchorPoint(child->getAnchorPoint());
    return copy;
}

}  // namespace

// The copy is placed by converting the source's position, rotation and scale into the new parent's
// space, so it appears where the source is even when the two parents differ.
eng::Node* TQBase::cloneToNode(eng::Node* parent, float zOrder, bool copyEvents, bool clonePlainChildren) {
    TQBase* copy = clone(copyEvents, clonePlainChildren);
    // With no parent the copy is returned unattached, at whatever place clone gave it; the null
    // from a failed clone is passed on.
    if (!copy || !parent) return copy ? copy->nodeInstance() : nullptr;
    eng::Node* node = copy->nodeInstance();
    node->setPosition(getPositionInNode(parent));
    node->setRotation(getRotationInNode(parent));
    eng::Vec2 scale = getScaleInNode(parent);
    node->setScale(scale.x, scale.y);
    // A given z-order loses its fraction here: 3.7 becomes 3.
    int z = zOrder == kNoZOrder ? nodeInstance()->getLocalZOrder() : int(zOrder);
    parent->addChild(node, z);
    return node;
}

void TQBase::cloneSubNodes(eng::Node* from, eng::Node* to, bool copyEvents, bool clonePlainChildren) {
    if (!from || !to) return;
    for (eng::Node* child : from->getChildren()) {
        eng::Node* copy = nullptr;
        // A kit child copies itself, through its own clone; other kinds are copied only on request
        // and otherwise left out.
        if (TQBase* kit = convertToTQBase(child)) {
            TQBase* cloned = kit->clone(copyEvents, clonePlainChildren);
            copy = cloned ? cloned->nodeInstance() : nullptr;
        } else if (clonePlainChildren) {
            copy = clonePlainNode(child);
        }
        // Keeping z-order and tag lets draw order and tag lookups work in the copy as in the
        // source.
        if (copy) to->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

void TQBase::copyProperties(TQBase* from, TQBase* to, bool copyEvents) {
    if (!from || !to) return;
    eng::Node* a = from->nodeInstance();
    eng::Node* b = to->nodeInstance();
    b->setScale(a->getScaleX(), a->getScaleY());
    b->setRotationSkewX(a->getRotationSkewX());
    b->setRotationSkewY(a->getRotationSkewY());
    b->setAnchorPoint(a->getAnchorPoint());
    b->setPosition(a->getPosition());
    b->setVisible(a->isVisible());
    b->setName(a->getName());
    // These go straight to the fields, past the setters, so the flags come over exactly as they
    // stand in the source. The target must not be registered yet: a listener it already had would
    // not learn of the new priority or swallow setting.
    if (copyEvents) {
        to->onTouchAble_ = from->onTouchAble_;
        to->onClick_ = from->onClick_;
        to->onDblClick_ = from->onDblClick_;
        to->onMoveEnded_ = from->onMoveEnded_;
        to->onTouchEnded_ = from->onTouchEnded_;
        to->onMoving_ = from->onMoving_;
        to->onWillMoveTo_ = from->onWillMoveTo_;
        to->movable_ = from->movable_;
        to->horizontalMove_ = from->horizontalMove_;
        to->verticalMove_ = from->verticalMove_;
        to->clickable_ = from->clickable_;
        to->priority_ = from->priority_;
        to->swallow_ = from->swallow_;
        to->moveEffect_ = from->moveEffect_;
        to->clickEffect_ = from->clickEffect_;
        to->effectColor_ = from->effectColor_;
        to->effectOpacity_ = from->effectOpacity_;
        to->effectColorEnabled_ = from->effectColorEnabled_;
        to->effectOpacityEnabled_ = from->effectOpacityEnabled_;
    }
    if (from->hasCustomRect_) to->setCustomizeTouchRect(from->customRect_, from->customRectInNode_);
    // The suffix goes first so that it is in place when setIsSelected runs.
    to->setSelectedSpriteSuffix(from->selectedSuffix_, from->selectedExtra_, false);
    to->setIsSelected(from->selected_);
    if (copyEvents) {
        to->zoomable_ = from->zoomable_;
        to->zoomMin_ = from->zoomMin_;
        to->zoomMax_ = from->zoomMax_;
        to->rotatable_ = from->rotatable_;
        // Set after setIsSelected, so the copied callback is not in place while the selected state
        // is being copied over.
        to->onSelected_ = from->onSelected_;
    }
    // Not recursive, so this call leaves children to the state their own cloning gave them.
    to->setEnabled(from->enabled_, false);
    to->invisibleTouchable_ = from->invisibleTouchable_;
    to->relativeMove_ = from->relativeMove_;
    to->userTag_ = from->userTag_;
}

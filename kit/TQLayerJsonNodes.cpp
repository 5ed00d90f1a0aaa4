// TQLayerJson: the nodes both file versions make, and the placing steps they share.
#include "kit/TQLayerJson.h"

#include "kit/TQButton.h"
#include "kit/TQHScrollLayer.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonDataCache.h"
#include "kit/TQSprite.h"
#include "kit/TQVScrollLayer.h"
#include "platform/engine/render/Label.h"

namespace {

// Shared data when the cache holds the file, else the files read (and cached) at scale 1.
eng::Node* createSkeleton(const std::string& skeletonFile, const std::string& atlasFile) {
    if (TQSkeletonData* data = TQSkeletonDataCache::getInstance()->getSkeletonData(skeletonFile)) {
        TQSkeletonAnimation* node = TQSkeletonAnimation::createWithData(data);
        if (node) {
            // Creating from shared data passes no file names, so they are recorded on the node
            // here.
            node->setSkeletonDataFile(skeletonFile);
            node->setAtlasFile(atlasFile);
        }
        return node;
    }
    return TQSkeletonAnimation::createWithFile(skeletonFile, atlasFile, 1);
}

}  // namespace

// The file names matter only for a skeleton and the direction only for the three scrolling types.
// The result is null for a type without a case and also when the creation itself fails, so callers
// must check it.
eng::Node* TQLayerJson::createJsonNodeByType(const std::string& name, JsonNodeType type,
                                             const std::string& skeletonFile, const std::string& atlasFile,
                                             bool horizontal) {
    eng::Node* node = nullptr;
    switch (type) {
        case JsonNodeType::Panel:
            node = TQLayer::create();
            break;
        case JsonNodeType::ImageView:
            node = TQSprite::create();
            break;
        case JsonNodeType::Button:
            node = TQButton::create();
            break;
        case JsonNodeType::Label:
        case JsonNodeType::LabelBMFont:
            node = eng::Label::create();
            break;
        case JsonNodeType::Skeleton:
            node = createSkeleton(skeletonFile, atlasFile);
            break;
        case JsonNodeType::ScrollView:
        case JsonNodeType::ListView:
        case JsonNodeType::PageView:
            // The two creates return different pointer types; the cast gives the conditional
            // expression a common one.
            node = horizontal ? static_cast<eng::Node*>(TQHScrollLayer::create()) : TQVScrollLayer::create();
            break;
        default:
            break;
    }
    if (!node) {
        TQ_LOG("%s: no node of type %d for %s", fileName_.c_str(), int(type), name.c_str());
        return nullptr;
    }
    // Lets a colour or opacity set on this node carry on to its children.
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}

// Moves all children down by the same amount when the first one sticks out above the list, keeping
// their spacing. The first child is taken as the topmost, so the order of the vector matters.
void TQLayerJson::alignListToTop(eng::Node* list, const std::vector<eng::Node*>& children) {
    if (children.empty()) return;
    const eng::Node* first = children.front();
    // The top edge is the position plus the part of the height above the anchor. With y 380,
    // height 100 and anchor 0.5 the top is 430; in a list 300 high the excess is 130, and the
    // child ends at y 250 with its top at 300.
    float top = first->getPositionY() + first->getContentSize().height * (1 - first->getAnchorPoint().y);
    float excess = top - list->getContentSize().height;
    // Children that already fit are never moved up. Written this way, the test also leaves on a
    // NaN.
    if (!(excess > 0)) return;
    for (eng::Node* child : children) {
        child->setPositionY(child->getPositionY() - excess);
        // A kit node keeps a saved position of its own, which has to follow the shift.
        if (TQBase* kit = TQBase::convertToTQBase(child)) kit->saveCurrentPosition();
    }
}

// Hands the scroll layer its own clip setting back, so arranging does not change it. Other nodes
// are left untouched.
void TQLayerJson::arrangeIfScrollLayer(eng::Node* child) {
    if (auto* scroll = dynamic_cast<TQScrollLayer*>(child))
        scroll->initWithSubNodes(scroll->isClipAreaEnabled());
}

// False for a null node as well as for one that is no scroll layer.
bool TQLayerJson::isVerticalScrollLayer(const eng::Node* node) {
    auto* scroll = dynamic_cast<const TQScrollLayer*>(node);
    return scroll && !scroll->isHScrollbox();
}

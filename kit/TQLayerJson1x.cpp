// TQLayerJson1x: reading the file, the tree and the animations, and playing them.
#include "kit/TQLayerJson1x.h"

#include <string_view>
#include <utility>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/SpriteFrameCache.h"

namespace {

// Stands in for a missing "options" object, so such a node is read with the default of each key
// and the option readers need no null checks.
const eng::JsonValue kNoOptions(eng::JsonValue::Type::Object);

}  // namespace

// File positions count from the parent's anchor point, engine positions from its lower left
// corner; this is the distance between the two. A parent of 200 x 100 with anchor (0.5, 0.5) gives
// (100, 50), so a child at (-20, 10) in the file ends up at (80, 60).
eng::Vec2 TQLayerJson1x::editorOrigin(const eng::Node& parent) {
    const eng::Size& size = parent.getContentSize();
    return {size.width * parent.getAnchorPoint().x, size.height * parent.getAnchorPoint().y};
}

// Goes straight to this reader without choosing by version; a document of another kind fails at
// the "widgetTree" test in initFromJson.
TQLayerJson1x* TQLayerJson1x::create(const std::string& file) {
    return eng::createWith<TQLayerJson1x>(
        [&](TQLayerJson1x& layout) { return layout.initFromJsonFile(file); });
}

bool TQLayerJson1x::initFromJsonFile(const std::string& file) {
    std::unique_ptr<eng::JsonDocument> document = readJsonFromFile(file);
    return document && initFromJson(document->root(), file);
}

bool TQLayerJson1x::initFromJson(const eng::JsonValue& json, const std::string& file) {
    // The tree is checked before the shared part clears anything, so a refused document leaves a
    // layout that was read earlier as it was.
    const eng::JsonValue* tree = json.getObject("widgetTree");
    if (!tree || !tree->isObject()) {
        TQ_LOG("%s has no \"widgetTree\" object", file.c_str());
        return false;
    }
    if (!TQLayerJson::initFromJson(json, file)) return false;
    // Animations hold references to their nodes, so the old ones must go as well or they would
    // keep the previous tree's nodes alive.
    animations_.clear();
    // The order matters: the sheets' frames must be in the cache before the pictures of the tree
    // are read, and the animations look up their nodes in the registry that reading the tree
    // fills.
    loadSpriteSheets(json);
    // The result is not checked: a root of unknown class is logged and leaves an empty layout,
    // which still counts as read.
    readJsonNode(*tree, this);
    readAnimations(json);
    return true;
}

void TQLayerJson1x::loadSpriteSheets(const eng::JsonValue& json) {
    const eng::JsonValue* plists = json.getArray("textures");
    const eng::JsonValue* images = json.getArray("texturesPng");
    size_t count = plists ? plists->size() : 0;
    // Data and image files are paired by index, so the lists must be equally long; two plists with
    // one image switch the mode off and load nothing. A count above 0 also proves that both
    // pointers used in the loop are set.
    spriteFrameMode_ = count > 0 && images && images->size() == count;
    if (!spriteFrameMode_) return;
    // Sheet names are taken relative to the folder of the layout file.
    std::string folder = TQUtils::getFilePath(getJsonFileName());
    for (size_t i = 0; i < count; ++i) {
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(folder + plists->at(i)->asString(),
                                                                     folder + images->at(i)->asString());
    }
}

// ---- the tree ---------------------------------------------------------------------------------------------

JsonNodeType TQLayerJson1x::getJsonNodeType(const eng::JsonValue& json) {
    // Names are compared whole and with case, so "panel" is unknown. A new kind needs an entry
    // here and a case in readJsonNodeOptions.
    static constexpr std::pair<std::string_view, JsonNodeType> kClassNames[] = {
        {"Panel", JsonNodeType::Panel},           {"ImageView", JsonNodeType::ImageView},
        {"Button", JsonNodeType::Button},         {"Label", JsonNodeType::Label},
        {"HXSpineView", JsonNodeType::Skeleton},  {"LabelBMFont", JsonNodeType::LabelBMFont},
        {"ScrollView", JsonNodeType::ScrollView}, {"ListView", JsonNodeType::ListView},
        {"PageView", JsonNodeType::PageView},
    };
    const eng::JsonValue* className = json.find("classname");
    if (!className || !className->isString()) return JsonNodeType::Unknown;
    for (const auto& [text, type] : kClassNames) {
        if (className->asString() == text) return type;
    }
    return JsonNodeType::Unknown;
}

eng::Node* TQLayerJson1x::createAndReadJsonNode(const eng::JsonValue& json) {
    JsonNodeType type = getJsonNodeType(json);
    // Unknown classes stop here, before the children are looked at, which is what drops the
    // subtree; the siblings are still read.
    if (type == JsonNodeType::Unknown) {
        TQ_LOG("%s: dropping a node of class \"%s\" and its subtree", getJsonFileName().c_str(),
               json.getString("classname").c_str());
        return nullptr;
    }
    const eng::JsonValue* options = json.getObject("options");
    // The name is read ahead of the other options because buildJsonNode needs it to create the
    // node.
    std::string name = (options ? options : &kNoOptions)->getString("name");
    return buildJsonNode(json, name, type);
}

eng::Node* TQLayerJson1x::readJsonNode(const eng::JsonValue& json, eng::Node* node) {
    JsonNodeType type = getJsonNodeType(json);
    // Only the root can get here with an unknown class, since createAndReadJsonNode has already
    // turned away the others.
    if (type == JsonNodeType::Unknown) {
        TQ_LOG("%s: a root of class \"%s\" leaves the layout empty", getJsonFileName().c_str(),
               json.getString("classname").c_str());
        return nullptr;
    }
    const eng::JsonValue* options = json.getObject("options");
    // Scroll layers and skeletons arrive as null and are made by this call. It also registers the
    // node before its children are read, which gives the registry its parent-first order.
    node = readJsonNodeOptions(options ? *options : kNoOptions, node, type);
    if (!node) return nullptr;
    std::vector<eng::Node*> children;
    if (const eng::JsonValue* list = json.getArray("children")) {
        for (const auto& element : *list) {
            eng::Node* child = element->isObject() ? createAndReadJsonNode(*element) : nullptr;
            if (!child) continue;
            // The child's own subtree is complete by now, while this node already has its size and
            // anchor from its options, which placeChild needs.
            placeChild(node, child);
            children.push_back(child);
        }
    }
    // This waits until all children are placed, because the shift is measured from the first one's
    // final position. The root is left out: it is read as a panel even if its class says ListView.
    if (type == JsonNodeType::ListView && node != this && isVerticalScrollLayer(node))
        alignListToTop(node, children);
    return node;
}

void TQLayerJson1x::placeChild(eng::Node* parent, eng::Node* child) {
    parent->addChild(child);
    // The shift must be applied exactly once, and only after the parent's size and anchor are
    // known.
    child->setPosition(child->getPosition() + editorOrigin(*parent));
    // readJsonNodeOptions saved the position before the shift, so it is saved again here;
    // otherwise the kit node would remember a place relative to the anchor.
    if (TQBase* kit = TQBase::convertToTQBase(child)) kit->saveCurrentPosition();
    arrangeIfScrollLayer(child);
}

eng::Node* TQLayerJson1x::readJsonNodeOptions(const eng::JsonValue& options, eng::Node* node,
                                              JsonNodeType type) {
    std::string name = options.getString("name");
    // The layout itself serves as the root and cannot be exchanged for another node, so it takes
    // panel options whatever class the file gives it.
    if (node == this) {
        readPanelOptions(options, node);
    } else {
        switch (type) {
            case JsonNodeType::ImageView:
            case JsonNodeType::Button:
                readPictureOptions(options, node, type);
                break;
            case JsonNodeType::Panel:
                readPanelOptions(options, node);
                break;
            case JsonNodeType::ScrollView:
            case JsonNodeType::ListView:
            case JsonNodeType::PageView:
                // The node passed in is null for these kinds and is replaced by the one made here,
                // as the direction has to be known first.
                node = readScrollOptions(options, name, type);
                break;
            case JsonNodeType::Label:
                readLabelOptions(options, node);
                break;
            case JsonNodeType::LabelBMFont:
                readBMFontOptions(options, node);
                break;
            case JsonNodeType::Skeleton:
                node = readSkeletonOptions(options, name);
                break;
            default:
                break;
        }
    }
    if (!node) return nullptr;
    readCommonOptions(options, node);
    // Saved after both the kind's own options and the common ones, so that the remembered state
    // includes them all.
    if (TQBase* kit = TQBase::convertToTQBase(node)) kit->saveCurrentProperties();
    // The root stays out of the registry: an entry would be a reference from the layout to itself
    // and would keep it from ever being freed.
    if (node != this) registerSubNode(name, node);
    return node;
}

// ---- animations -------------------------------------------------------------------------------------------

void TQLayerJson1x::readAnimations(const eng::JsonValue& json) {
    const eng::JsonValue* animation = json.getObject("animation");
    const eng::JsonValue* list = animation ? animation->getArray("actionlist") : nullptr;
    if (!list) return;
    auto find = [this](const std::string& name) { return getSubNode(name); };
    for (const auto& element : *list) {
        const eng::JsonValue* entries = element->getArray("actionnodelist");
        // An empty list is passed over without a log line; a missing one goes on to read, which
        // refuses it and gets logged.
        if (entries && entries->size() == 0) continue;
        std::optional<TQJsonAnimation> read = TQJsonAnimation::read(*element, find);
        if (!read) {
            TQ_LOG("%s: skipping an animation without \"name\" or \"actionnodelist\"",
                   getJsonFileName().c_str());
            continue;
        }
        // When two animations share a name, the later one in the file wins.
        animations_.insert_or_assign(element->getString("name"), std::move(*read));
    }
}

// The pointer leads into animations_, so it must not be kept across another reading of the layout.
const TQJsonAnimation* TQLayerJson1x::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// The loop flag, target and callback are ignored: looping comes from the file, and there is no
// timeline to hand over. The answer is null after a successful play too, so it says nothing about
// failure.
TQActionTimeline* TQLayerJson1x::playAnimation(const std::string& name, bool stopAll, bool, eng::Node*,
                                               const TimelineCallback&) {
    if (const TQJsonAnimation* animation = getAnimation(name)) {
        animation->play(stopAll);
    } else {
        TQ_LOG("%s: no animation %s", getJsonFileName().c_str(), name.c_str());
    }
    return nullptr;
}

TQActionTimeline* TQLayerJson1x::playAllAnimation(bool stopAll, bool, eng::Node*, const TimelineCallback&) {
    // With stopAll, each animation first stops everything on its nodes, including what an earlier
    // one in this loop has just started, so a node shared by several keeps only the last one's
    // action.
    for (const auto& [name, animation] : animations_)
        animation.play(stopAll);
    return nullptr;
}

void TQLayerJson1x::stopAnimation(const std::string& name) {
    // Unlike playAnimation, an unknown name is ignored without a log line.
    if (const TQJsonAnimation* animation = getAnimation(name)) animation->stop();
}

void TQLayerJson1x::stopAllAnimation() {
    // Only actions carrying the animations' tags stop; others running on the same nodes go on.
    for (const auto& [name, animation] : animations_)
        animation.stop();
}

float TQLayerJson1x::getAnimationDuration(const std::string& name) {
    const TQJsonAnimation* animation = getAnimation(name);
    // An unknown name gives 0, the same as an animation whose only key frames are at frame 0.
    return animation ? animation->getDuration() : 0;
}

bool TQLayerJson1x::isAnimationLoop(const std::string& name) {
    const TQJsonAnimation* animation = getAnimation(name);
    return animation && animation->isLoop();
}

bool TQLayerJson1x::isAnimationPlaying(const std::string& name) {
    const TQJsonAnimation* animation = getAnimation(name);
    return animation && animation->isPlaying();
}

void TQLayerJson1x::subNodeReplaced(eng::Node* old, eng::Node* replacement) {
    // All animations are told, since one node may have tracks in several. Without this their
    // references would keep the removed node alive, and its replacement would not be animated.
    for (auto& [name, animation] : animations_)
        animation.replaceNode(old, replacement);
}

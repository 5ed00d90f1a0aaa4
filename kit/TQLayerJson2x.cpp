// TQLayerJson2x: reading the file and the node tree, the node kinds only version 2 has, and the guard against
// layouts that nest themselves.
#include "kit/TQLayerJson2x.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/TQLog.h"
#include "kit/TQSpriteImageView.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TMXTiledMap.h"

namespace {

// The files being read on this thread, outermost first: a nested layout may not name one of them.
thread_local std::vector<std::string> tFilesBeingRead;

// Keeps a file's key on the list for the life of a scope, so every way out of it takes the key off
// again. The destructor removes the last entry, which is its own only because guards are local
// variables and end in reverse order.
class ReadingFile {
public:
    explicit ReadingFile(std::string key) { tFilesBeingRead.push_back(std::move(key)); }
    ~ReadingFile() { tFilesBeingRead.pop_back(); }
    // A copy would push nothing yet still pop, taking an outer file's key off the list.
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
};

// The same file under different names (through different search paths) is still the same file.
std::string fileKey(const std::string& file) {
    // When the lookup finds no full path, the name as given serves as the key, so the comparison
    // still has something to work on.
    std::string full = eng::FileUtils::getInstance().fullPathForFilename(file);
    return full.empty() ? file : full;
}

// The answer points into `json` and is good only as long as that document lives. A missing level,
// or an inner "Content" that is not an object, gives null.
const eng::JsonValue* contentOf(const eng::JsonValue& json) {
    const eng::JsonValue* outer = json.getObject("Content");
    const eng::JsonValue* content = outer ? outer->getObject("Content") : nullptr;
    return content && content->isObject() ? content : nullptr;
}

}  // namespace

TQLayerJson2x* TQLayerJson2x::create(const std::string& file) {
    return eng::createWith<TQLayerJson2x>(
        [&](TQLayerJson2x& layout) { return layout.initFromJsonFile(file); });
}

bool TQLayerJson2x::initFromJsonFile(const std::string& file) {
    // The parsed document is freed when this returns, so nothing built from it may hold on to one
    // of its values.
    std::unique_ptr<eng::JsonDocument> document = readJsonFromFile(file);
    return document && initFromJson(document->root(), file);
}

// Both refusals come before the base class, the running plays or the timeline are touched, so a
// refused file changes nothing in the layout.
bool TQLayerJson2x::initFromJson(const eng::JsonValue& json, const std::string& file) {
    std::string key = fileKey(file);
    // If A nests B and B nests A, the list is [A, B] when A comes up again, and that read is
    // refused. Two siblings may both nest B, because the first has taken its key off before the
    // second starts.
    if (std::find(tFilesBeingRead.begin(), tFilesBeingRead.end(), key) != tFilesBeingRead.end()) {
        TQ_LOG("%s would be read inside itself; it stays empty", file.c_str());
        return false;
    }
    const eng::JsonValue* content = contentOf(json);
    const eng::JsonValue* root = content ? content->getObject("ObjectData") : nullptr;
    if (!root || !root->isObject()) {
        TQ_LOG("%s has no \"Content\".\"Content\".\"ObjectData\" object", file.c_str());
        return false;
    }
    if (!TQLayerJson::initFromJson(json, file)) return false;
    stopAllAnimation();  // a layout read again drops the plays of its old tree
    timeline_.reset();
    // Set only after the search above, which would otherwise find this very file, and held while
    // the tree is read, since that is when nested layouts read theirs.
    ReadingFile reading(key);
    readJsonNode(*root, this);
    // Comes after the tree, because showing frame 0 needs the nodes it animates. Without a
    // timeline `timeline_` stays null and the read still succeeds.
    if (TQActionTimeline* timeline = TQActionTimeline::createActionTimeline(*content)) {
        timeline->setTag(TQActionTimeline::kLayoutActionTag);
        timeline_ = timeline;
        timeline->gotoFrame(this, 0);
    }
    return true;
}

void TQLayerJson2x::subNodeReplaced(eng::Node* old, eng::Node* replacement) {
    // Done before the timeline check, so a replacement carries the tag even in a layout that has
    // no timeline.
    if (replacement) TQActionTimeline::setActionTagOf(replacement, TQActionTimeline::actionTagOf(old));
    if (!timeline_) return;
    for (const auto& track : timeline_->getTimelines()) {
        // With no replacement the track is left with a null node instead of a pointer to the old
        // one.
        if (track->getNode() == old) track->setNode(replacement);
    }
}

// ---- nodes
// -----------------------------------------------------------------------------------------------------

JsonNodeType TQLayerJson2x::getJsonNodeType(const eng::JsonValue& json) {
    // The names cross over: "ImageViewObjectData" becomes SpriteImageView, while the two sprite
    // kinds become ImageView. Matching is exact, including case.
    static constexpr std::pair<std::string_view, JsonNodeType> kKinds[] = {
        {"PanelObjectData", JsonNodeType::Panel},
        {"LayerObjectData", JsonNodeType::Panel},
        {"SingleNodeObjectData", JsonNodeType::Panel},
        {"SpriteObjectData", JsonNodeType::ImageView},
        {"HXSpriteObjectData", JsonNodeType::ImageView},
        {"ButtonObjectData", JsonNodeType::Button},
        {"TextObjectData", JsonNodeType::Label},
        {"HXSpineObjectData", JsonNodeType::Skeleton},
        {"TextBMFontObjectData", JsonNodeType::LabelBMFont},
        {"ScrollViewObjectData", JsonNodeType::ScrollView},
        {"ListViewObjectData", JsonNodeType::ListView},
        {"PageViewObjectData", JsonNodeType::PageView},
        {"ImageViewObjectData", JsonNodeType::SpriteImageView},
        {"ParticleObjectData", JsonNodeType::Particle},
        {"ProjectNodeObjectData", JsonNodeType::NestedLayout},
        {"GameMapObjectData", JsonNodeType::TileMap},
    };
    const eng::JsonValue* kind = json.find("ctype");
    if (!kind || !kind->isString()) return JsonNodeType::Unknown;
    for (const auto& [text, type] : kKinds) {
        if (kind->asString() == text) return type;
    }
    return JsonNodeType::Unknown;
}

// Makes the kinds added by version 2 and leaves the rest to the base class, whose result goes
// straight back without passing the null check and cascade settings below.
eng::Node* TQLayerJson2x::createJsonNodeByType(const std::string& name, JsonNodeType type,
                                               const std::string& file, const std::string& atlasFile,
                                               bool horizontal) {
    eng::Node* node = nullptr;
    switch (type) {
        case JsonNodeType::SpriteImageView:
            node = TQSpriteImageView::create();
            break;
        case JsonNodeType::Particle:
            node = eng::ParticleSystem::create(file);
            break;
        case JsonNodeType::NestedLayout:
            // Only initialised here, with no file; its content comes later, when its options are
            // read.
            node = eng::createWith<TQLayerJson2x>([](TQLayerJson2x& layout) { return layout.init(); });
            break;
        case JsonNodeType::TileMap:
            node = eng::TMXTiledMap::create(file);
            break;
        default:
            return TQLayerJson::createJsonNodeByType(name, type, file, atlasFile, horizontal);
    }
    if (!node) {
        TQ_LOG("%s: no node of type %d for %s", getJsonFileName().c_str(), int(type), name.c_str());
        return nullptr;
    }
    // Lets a tint or fade of the node carry on to its children.
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}

eng::Node* TQLayerJson2x::createAndReadJsonNode(const eng::JsonValue& json) {
    JsonNodeType type = getJsonNodeType(json);
    // Stops unknown kinds before anything is built, so among the nodes read from a file only the
    // root can reach the option reader with an unknown kind.
    if (type == JsonNodeType::Unknown) {
        TQ_LOG("%s: dropping a node of kind \"%s\" and its subtree", getJsonFileName().c_str(),
               json.getString("ctype").c_str());
        return nullptr;
    }
    std::string name = json.getString("Name");
    return buildJsonNode(json, name, type);
}

eng::Node* TQLayerJson2x::readJsonNode(const eng::JsonValue& json, eng::Node* node) {
    JsonNodeType type = getJsonNodeType(json);
    // The options may answer a different node, so children must be added to the result and not to
    // the node passed in. A null drops the subtree, as its children are never visited.
    node = readJsonNodeOptions(json, node, type);
    if (!node) return nullptr;
    std::vector<eng::Node*> children;
    if (const eng::JsonValue* list = json.getArray("Children")) {
        for (const auto& element : *list) {
            eng::Node* child = element->isObject() ? createAndReadJsonNode(*element) : nullptr;
            if (!child) continue;
            // Counts built children, not file positions: of three elements whose second is
            // dropped, the others get 10 and 20.
            node->addChild(child, int(children.size() + 1) * 10);
            if (TQBase* kit = TQBase::convertToTQBase(child)) kit->saveCurrentProperties();
            // The child's own items are already in it by now, which arranging needs.
            arrangeIfScrollLayer(child);
            children.push_back(child);
        }
    }
    // `type` is still what the file says, so a root marked as a list view must be excluded here:
    // it was read as a panel.
    if (type == JsonNodeType::ListView && node != this && isVerticalScrollLayer(node))
        alignListToTop(node, children);
    return node;
}

eng::Node* TQLayerJson2x::readJsonNodeOptions(const eng::JsonValue& json, eng::Node* node,
                                              JsonNodeType type) {
    // Returned untouched, without name or shared keys; the caller still reads its children.
    if (type == JsonNodeType::Unknown) return node;
    std::string name = json.getString("Name");
    // Changing `type` also makes the shared keys below treat the layout as a panel. The answer of
    // the panel reader is ignored, because the layout cannot be replaced by another node.
    if (node == this) {
        // The layout is a layer, whatever kind the file gives its root.
        type = JsonNodeType::Panel;
        readJsonNodeOptionsLayer(json, node);
    } else {
        switch (type) {
            case JsonNodeType::Panel:
                node = readJsonNodeOptionsLayer(json, node);
                break;
            case JsonNodeType::ImageView:
                node = readJsonNodeOptionsSprite(json, node);
                break;
            case JsonNodeType::Button:
                node = readJsonNodeOptionsButton(json, node);
                break;
            case JsonNodeType::Label:
                node = readJsonNodeOptionsLabel(json, node);
                break;
            case JsonNodeType::Skeleton:
                // Skeletons, scroll layers, particles and tile maps are made by their readers from
                // the name and keys; the node passed in is not used for them.
                node = readJsonNodeOptionsSpine(json, name);
                break;
            case JsonNodeType::LabelBMFont:
                node = readJsonNodeOptionsBMFont(json, node);
                break;
            case JsonNodeType::ScrollView:
            case JsonNodeType::ListView:
            case JsonNodeType::PageView:
                node = readJsonNodeOptionsScrollLayer(json, name, type);
                break;
            case JsonNodeType::SpriteImageView:
                node = readJsonNodeOptionsImageView(json, node);
                break;
            case JsonNodeType::Particle:
                node = readJsonNodeOptionsParticle(json, name);
                break;
            case JsonNodeType::NestedLayout:
                node = readJsonNodeOptionsLayerJson(json, node);
                break;
            case JsonNodeType::TileMap:
                node = readJsonNodeOptionsTMXTiledMap(json, name);
                break;
            case JsonNodeType::Unknown:
                break;
        }
    }
    // A refused node leaves before it is named or registered, so the registry gets no entry for
    // it.
    if (!node) return nullptr;
    node->setName(name);
    readJsonNodeOptionsGeneral(json, node, type);
    // Registered last, so the entry is the node finally kept and not one its reader replaced.
    if (node != this) addSubNode(name, node);
    return node;
}

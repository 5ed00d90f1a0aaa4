// TQLayerJson: choosing the reader, the documents, the common start of reading and the plays that need a
// timeline.
#include "kit/TQLayerJson.h"

#include "kit/TQLayerJson1x.h"
#include "kit/TQLayerJson2x.h"
#include "kit/TQLog.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"

namespace {

// A version-1 document has a "widgetTree"; anything else goes to the version-2 reader, which refuses what it
// cannot read.
TQLayerJson* newReaderFor(const eng::JsonValue& document) {
    // The caller owns the new reader: create deletes it when reading fails and hands it to the
    // autorelease pool when reading succeeds.
    if (TQLayerJson::isJson1x(document)) return new TQLayerJson1x();
    return new TQLayerJson2x();
}

}  // namespace

TQLayerJson* TQLayerJson::create(const std::string& file) {
    // The document lives only until this method returns, while initFromJson works on references
    // into it, so a reader has to copy whatever it wants to keep.
    std::unique_ptr<eng::JsonDocument> document = readJsonFromFile(file);
    if (!document) return nullptr;
    TQLayerJson* layout = newReaderFor(document->root());
    // The call is virtual and runs the chosen reader's own initFromJson, which calls the shared
    // part below before it builds the tree.
    if (!layout->initFromJson(document->root(), file)) {
        // The layout has not been autoreleased yet, so a plain delete undoes the new; after
        // autorelease the pool would release it a second time.
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

// ---- reading ----------------------------------------------------------------------------------------------

bool TQLayerJson::initFromJson(const eng::JsonValue&, const std::string& file) {
    if (!TQLayer::init()) return false;
    // The name is set before a reader touches the tree, because log lines and the folder of the
    // sprite sheets are taken from it.
    fileName_ = file;
    removeAllChildrenWithCleanup(true);
    // The protected node holds only what reading put there (the root's backgrounds).
    if (hasProtectedNode()) getProtectedNode()->removeAllChildrenWithCleanup(true);
    // The registry's references keep the listed nodes alive while the children are being removed;
    // they are let go only here.
    entries_.clear();
    // Keys already reported for the previous document may be missing from the new one too, and
    // clearing the set lets them be logged again.
    reported_.clear();
    return true;
}

// An empty hook for subclasses. buildJsonNode calls it, so the version-1 root, which is read by
// readJsonNode directly, does not pass through here.
void TQLayerJson::readJsonNodeCompleted(const std::string&, eng::Node*) {}

// ---- animations that need a timeline ----------------------------------------------------------------------

TQActionTimeline* TQLayerJson::playAnimationOnly(const std::string&, bool, bool, eng::Node*,
                                                 const TimelineCallback&) {
    // The callback is not called either, so a caller must not rely on it to learn that something
    // started.
    return nullptr;
}

TQActionTimeline* TQLayerJson::playAnimationFramesOnly(const std::string&, bool, bool, eng::Node*,
                                                       const TimelineCallback&) {
    return nullptr;
}

TQActionTimeline* TQLayerJson::playAnimationRelative(eng::Node*, const std::string&, bool, bool,
                                                     const TimelineCallback&) {
    return nullptr;
}

TQActionTimeline* TQLayerJson::getActionTimeline() {
    return nullptr;
}

// ---- documents --------------------------------------------------------------------------------------------

std::unique_ptr<eng::JsonDocument> TQLayerJson::readJsonFromFile(const std::string& file) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(file);
    if (fullPath.empty()) {
        TQ_LOG("no layout file %s", file.c_str());
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes = files.getDataFromFile(fullPath);
    if (!bytes) {
        TQ_LOG("cannot read %s", file.c_str());
        return nullptr;
    }
    std::string error;
    // The view only borrows the bytes, so the vector has to outlive the parse; the explicit size
    // means no terminating zero is needed.
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::unique_ptr<eng::JsonDocument> document = eng::JsonDocument::parse(text, file, &error);
    // A failed parse falls through to the return, so callers see the same null as for a missing or
    // unreadable file, and only the log line tells them apart.
    if (!document) TQ_LOG("%s is not JSON: %s", file.c_str(), error.c_str());
    return document;
}

const eng::JsonValue* TQLayerJson::Json_getItemAt(const eng::JsonValue* json, int index) {
    // Negative indexes are refused before the cast, because -1 as a size_t would become the
    // largest value; the upper end is left to at().
    if (!json || index < 0) return nullptr;
    return json->at(size_t(index));
}

bool TQLayerJson::Json_getBool(const eng::JsonValue* json, const std::string& key, bool fallback) {
    return json ? json->getBool(key, fallback) : fallback;
}

bool TQLayerJson::isJson1x(const eng::JsonValue& json) {
    return json.isObject() && json.has("widgetTree");
}

// ---- wiring a button --------------------------------------------------------------------------------------

TQBase* TQLayerJson::setSubNodeOnClick(const std::string& key, TQBase::NodeEventCallback onClick,
                                       int effectMode, int priority, bool swallow) {
    TQBase* base = getSubBase(key);
    if (!base) {
        // This covers two cases with one message: a key that is not registered, and a registered
        // node that is not a kit node, such as a label.
        TQ_LOG("%s: no kit node %s to click", fileName_.c_str(), key.c_str());
        return nullptr;
    }
    base->setOnClick(std::move(onClick));
    if (effectMode == 0) {
        base->noClickMoveEffect();
    } else if (effectMode == 1) {
        base->defaultClickMoveEffect();
    }
    base->setTouchSwallowsTouches(swallow);
    base->setTouchPriority(priority);
    return base;
}

namespace {

// The kinds made before their keys are read; the others need key values to be made at all.
bool isCreatedBeforeOptions(JsonNodeType type) {
    // A kind listed here is made with empty file names and no direction, so createJsonNodeByType
    // must manage with the name alone; if it answers null, the node is dropped with its subtree.
    switch (type) {
        case JsonNodeType::Panel:
        case JsonNodeType::ImageView:
        case JsonNodeType::Button:
        case JsonNodeType::Label:
        case JsonNodeType::LabelBMFont:
        case JsonNodeType::SpriteImageView:
        case JsonNodeType::NestedLayout:
            return true;
        default:
            return false;
    }
}

}  // namespace

eng::Node* TQLayerJson::buildJsonNode(const eng::JsonValue& json, const std::string& name,
                                      JsonNodeType type) {
    eng::Node* node = nullptr;
    if (isCreatedBeforeOptions(type)) {
        node = createJsonNodeByType(name, type, {}, {}, false);
        // Leaving before readJsonNode means the children are not read either.
        if (!node) return nullptr;
    }
    // The result is assigned back because for the other kinds node is still null here, and
    // readJsonNode answers the one it made from the keys.
    node = readJsonNode(json, node);
    if (node) readJsonNodeCompleted(name, node);
    return node;
}

// The preloader's scanners: what a layout (either version), a skeleton or an atlas needs loaded. They run on
// the worker threads and touch nothing but the file layer and the record they fill.
#include <sstream>

#include "kit/TQLayerJson.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"

using Record = TQLayerJsonPreload::PreloadJsonResourceInfo;

namespace {

// Only the first match is replaced: "ui/num.fnt" becomes "ui/num.png". Text without a match comes
// back unchanged, so callers get a usable string either way.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Accepts null, so callers can pass getObject's result straight in; a missing object then reads as
// an empty path.
std::string pathOf(const eng::JsonValue* fileData) {
    return fileData ? fileData->getString("path") : std::string();
}

// Both names are required, otherwise nothing is recorded. The atlas is scanned first, so its page
// pictures join the record's images. When a skeleton turns up twice, emplace keeps the atlas
// recorded first, though the pages of the second are still added.
void addSkeleton(Record& record, const std::string& skeleton, const std::string& atlas) {
    if (skeleton.empty() || atlas.empty()) return;
    TQLayerJsonPreload::parseAtlasFile(atlas, record);
    record.skeletons.emplace(skeleton, atlas);
}

// ---- version 1 ----

void scanNode1x(Record& record, const eng::JsonValue& node, bool sheetMode) {
    std::string type = node.getString("classname");
    const eng::JsonValue* options = node.getObject("options");
    if (options) {
        // In sheet mode the root scan has already listed the sheet pages, so the pictures named by
        // single widgets are skipped.
        if (!sheetMode) {
            if (type == "ImageView") {
                record.addImage(pathOf(options->getObject("fileNameData")));
            } else if (type == "LabelBMFont") {
                std::string font = pathOf(options->getObject("fileNameData"));
                // The layout names the font description; the picture to load is taken to have the
                // same path with ".png".
                if (!font.empty()) record.addImage(replaceFirst(font, ".fnt", ".png"));
            } else if (type == "Button") {
                for (const char* key : {"normalData", "pressedData", "disabledData"}) {
                    record.addImage(pathOf(options->getObject(key)));
                }
            }
        }
        // Stands outside the sheet mode test, because skeletons bring their own atlas pages and
        // are needed in both modes.
        if (type == "HXSpineView") {
            // The property is a string that itself holds JSON, so it needs a parse of its own;
            // text that yields no document adds no skeleton.
            auto custom =
                eng::JsonDocument::parse(options->getString("customProperty"), record.request->file);
            if (custom) {
                addSkeleton(record, custom->root().getString("JsonFile"),
                            custom->root().getString("AtlasFile"));
            }
        }
    }
    // Children are walked even when the node has no options, so a bare container does not hide
    // what lies below it.
    if (const eng::JsonValue* children = node.getArray("children")) {
        for (const auto& child : *children) {
            if (child->isObject()) scanNode1x(record, *child, sheetMode);
        }
    }
}

// ---- version 2 ----

bool isTrue(const eng::JsonValue& node, const char* key) {
    return node.getBool(key, false);
}

std::string path2x(const eng::JsonValue& node, const char* key) {
    const eng::JsonValue* data = node.getObject(key);
    return data ? data->getString("Path") : std::string();
}

void scanNode2x(Record& record, const eng::JsonValue& node) {
    std::string type = node.getString("ctype");
    bool sprite = type == "SpriteObjectData" || type == "HXSpriteObjectData";
    bool skeleton = type == "HXSpineObjectData";
    // Returning here also skips the children loop below, so the whole subtree of such a node adds
    // nothing. The two flags are looked at for sprites and skeletons only.
    if ((sprite || skeleton) && (isTrue(node, "EditorOnly") || isTrue(node, "LayoutOnly"))) return;
    if (sprite || type == "PanelObjectData" || type == "LayerObjectData" || type == "SingleNodeObjectData" ||
        type == "ImageViewObjectData") {
        record.addImage(path2x(node, "FileData"));
    } else if (type == "ButtonObjectData") {
        for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"}) {
            record.addImage(path2x(node, key));
        }
    } else if (skeleton) {
        std::string json = path2x(node, "JsonFile");
        // Version 2 nodes name no atlas here, so it is derived from the skeleton: "hero.json"
        // gives "hero.atlas".
        if (!json.empty()) addSkeleton(record, json, replaceFirst(json, ".json", ".atlas"));
    } else if (type == "TextBMFontObjectData") {
        std::string font = path2x(node, "LabelBMFontFile_CNB");
        if (!font.empty()) record.addImage(replaceFirst(font, ".fnt", ".png"));
    } else if (type == "ProjectNodeObjectData") {
        std::string nested = path2x(node, "FileData");
        // The nested layout is only noted, not opened, which keeps this scan to one file; the set
        // merges repeated uses of the same layout.
        if (!nested.empty()) record.layouts.insert(nested);
    }
    if (const eng::JsonValue* children = node.getArray("Children")) {
        for (const auto& child : *children) {
            if (child->isObject()) scanNode2x(record, *child);
        }
    }
}

}  // namespace

// Picks the scanner by the layout's version. A file that gives no document leaves the record as it
// was.
void TQLayerJsonPreload::parseJson(Record& record) {
    auto doc = TQLayerJson::readJsonFromFile(record.request->file);
    if (!doc) return;
    if (TQLayerJson::isJson1x(doc->root())) {
        parseJsonPreloadRoot1x(record, doc->root());
    } else {
        parseJsonPreloadRoot2x(record, doc->root());
    }
}

// Here the request's own file is the skeleton and atlasFile its atlas. The skeleton file is not
// read, only the atlas is; an empty atlas name records nothing.
void TQLayerJsonPreload::parseSpineJson(Record& record) {
    addSkeleton(record, record.request->file, record.request->atlasFile);
}

// Returns true even when the atlas cannot be read, so the result does not tell whether pages were
// found.
bool TQLayerJsonPreload::parseAtlasFile(const std::string& atlasFile, Record& record) {
    auto bytes = eng::FileUtils::getInstance().getDataFromFile(atlasFile);
    if (!bytes) return true;
    std::string folder = TQUtils::getFilePath(atlasFile);
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::string line;
    bool first = true, afterEmpty = false;
    while (std::getline(lines, line)) {
        // With Windows line ends an empty line would arrive as "\r" and not count as empty, and
        // the page names after it would be missed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A page name is a line right after an empty one; the very first line never is.
        if (!first && afterEmpty && !line.empty()) record.addImage(folder + line);
        // Several empty lines in a row keep this set, so the next line with text is still taken as
        // a page.
        afterEmpty = line.empty();
        first = false;
    }
    return true;
}

void TQLayerJsonPreload::parseJsonPreloadRoot1x(Record& record, const eng::JsonValue& json) {
    const eng::JsonValue* textures = json.getArray("textures");
    const eng::JsonValue* pngs = json.getArray("texturesPng");
    // Both lists must exist, match in length and not be empty: two textures with two pictures
    // switch sheet mode on, two with one leave it off and the widgets' own pictures are collected.
    bool sheetMode = textures && pngs && textures->size() == pngs->size() && pngs->size() > 0;
    if (sheetMode) {
        // Sheet pictures are named relative to the layout's folder, unlike the widget paths, which
        // are used as written.
        std::string folder = TQUtils::getFilePath(record.request->file);
        for (const auto& png : *pngs)
            record.addImage(folder + png->asString());
    }
    if (const eng::JsonValue* tree = json.getObject("widgetTree")) scanNode1x(record, *tree, sheetMode);
}

void TQLayerJsonPreload::parseJsonPreloadRoot2x(Record& record, const eng::JsonValue& json) {
    const eng::JsonValue* outer = json.getObject("Content");
    const eng::JsonValue* content = outer ? outer->getObject("Content") : nullptr;
    if (!content) return;
    // Nodes are scanned before the timelines are looked at, so a layout without animation still
    // has its pictures recorded.
    if (const eng::JsonValue* root = content->getObject("ObjectData")) scanNode2x(record, *root);
    const eng::JsonValue* animation = content->getObject("Animation");
    const eng::JsonValue* timelines = animation ? animation->getArray("Timelines") : nullptr;
    if (!timelines) return;
    for (const auto& timeline : *timelines) {
        // Of the timelines, only those that change a node's picture name further images; each of
        // their frames may bring in a different one.
        if (timeline->getString("Property") != "FileData") continue;
        if (const eng::JsonValue* frames = timeline->getArray("Frames")) {
            for (const auto& frame : *frames)
                record.addImage(path2x(*frame, "TextureFile"));
        }
    }
}

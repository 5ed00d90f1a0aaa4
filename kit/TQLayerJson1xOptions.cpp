// TQLayerJson1x: the options of each node kind, and the options every node shares.
#include <algorithm>
#include <cmath>

#include "kit/TQButton.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLog.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/Label.h"

namespace {

// A missing key gives 255, so colour parts and opacity default to full. The clamp comes before the
// cast because uint8_t would wrap: 256 would turn into 0, while here 300 gives 255 and -5 gives 0.
uint8_t byteOption(const eng::JsonValue& options, const char* key) {
    return uint8_t(std::clamp(options.getInt(key, 255), 0, 255));
}

// The key names are passed in because a node's colour and a button title's colour sit under
// different keys. Absent parts count as 255, so without the keys the colour is white.
eng::Color3B colourOption(const eng::JsonValue& options, const char* r, const char* g, const char* b) {
    return {byteOption(options, r), byteOption(options, g), byteOption(options, b)};
}

// The "path" of a picture object; empty when absent.
std::string pathOption(const eng::JsonValue& options, const char* key) {
    const eng::JsonValue* data = options.getObject(key);
    return data ? data->getString("path") : std::string();
}

eng::Size sizeOption(const eng::JsonValue& options) {
    return {options.getFloat("width", 0), options.getFloat("height", 0)};
}

// The file's number is cast straight to the enum, so it is first held to 0..2: 7 gives 2, -1 gives
// 0, and a missing key gives 1.
template <class Alignment>
Alignment alignmentOption(const eng::JsonValue& options, const char* key) {
    return Alignment(std::clamp(options.getInt(key, 1), 0, 2));
}

eng::Color4B textColourOption(const eng::JsonValue& options) {
    eng::Color3B c = colourOption(options, "colorR", "colorG", "colorB");
    return {c.r, c.g, c.b, 255};
}

}  // namespace

// Reads pictures and buttons alike; the type picks the key that holds the path. A node that is not
// a TQSprite is left untouched. The picture is loaded first, so colour, flips and size are applied
// to the loaded sprite.
void TQLayerJson1x::readPictureOptions(const eng::JsonValue& options, eng::Node* node, JsonNodeType type) {
    auto* sprite = dynamic_cast<TQSprite*>(node);
    if (!sprite) return;
    bool button = type == JsonNodeType::Button;
    std::string path = pathOption(options, button ? "normalData" : "fileNameData");
    if (button) sprite->setNormalFileName(path);
    if (!path.empty()) {
        bool loaded =
            isSpriteFrameMode() ? sprite->initWithSpriteFrameName(path) : sprite->initWithFile(path, true);
        // The sprite stays, empty, so that the scene still finds it.
        if (!loaded) {
            TQ_LOG("%s: no picture %s for %s", getJsonFileName().c_str(), path.c_str(),
                   options.getString("name").c_str());
        }
    }
    if (auto* buttonNode = dynamic_cast<TQButton*>(sprite)) readButtonOptions(options, buttonNode);
    sprite->setColor(colourOption(options, "colorR", "colorG", "colorB"));
    sprite->setOpacity(byteOption(options, "opacity"));
    sprite->setFlippedX(options.getBool("flipX", false));
    sprite->setFlippedY(options.getBool("flipY", false));
    // With ignoreSize missing or true the node keeps the size it has after loading; when false,
    // width and height from the file replace it.
    if (!options.getBool("ignoreSize", true)) sprite->setContentSize(sizeOption(options));
}

// Called from readPictureOptions once the normal picture is handled. An empty pressed or disabled
// path leaves the button's setting for that state as it was.
void TQLayerJson1x::readButtonOptions(const eng::JsonValue& options, TQButton* button) {
    std::string pressed = pathOption(options, "pressedData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        button->noClickMoveEffect();
    }
    std::string disabled = pathOption(options, "disabledData");
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    std::string font = options.getString("fontName");
    // A title needs both the text key and a font name. An empty text still counts as present, but
    // without a font no title is set, whatever the text.
    if (options.has("text") && !font.empty()) {
        button->setTitle(options.getString("text"), font, options.getFloat("fontSize", 20),
                         colourOption(options, "textColorR", "textColorG", "textColorB"));
    }
}

void TQLayerJson1x::readPanelOptions(const eng::JsonValue& options, eng::Node* node) {
    eng::Size size = sizeOption(options);
    node->setContentSize(size);
    auto* layer = dynamic_cast<TQLayer*>(node);
    if (layer && options.getBool("clipAble", false)) layer->setClipArea({0, 0, size.width, size.height});
}

// Makes the node itself instead of filling a given one, because the scroll direction has to be
// known at creation. Answers null when no TQScrollLayer comes back.
eng::Node* TQLayerJson1x::readScrollOptions(const eng::JsonValue& options, const std::string& name,
                                            JsonNodeType type) {
    // Exactly 1 means vertical; 2, a missing key or another number means horizontal.
    bool horizontal = options.getInt("direction", 2) != 1;
    auto* scroll = dynamic_cast<TQScrollLayer*>(createJsonNodeByType(name, type, {}, {}, horizontal));
    if (!scroll) return nullptr;
    scroll->setContentSize(sizeOption(options));
    // The real window is set when the items are arranged, once the layer has its place.
    if (options.getBool("editorClipAble", false)) scroll->setClipArea(eng::Rect());
    if (type == JsonNodeType::PageView) scroll->setPageMode(true);
    return scroll;
}

void TQLayerJson1x::readLabelOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (!label) return;
    float areaWidth = options.getFloat("areaWidth", 0), areaHeight = options.getFloat("areaHeight", 0);
    // Both sides must be non-zero, otherwise the label's dimensions are not touched. Fractions are
    // cut toward zero: 120.8 by 40.5 becomes 120 by 40.
    if (areaWidth != 0 && areaHeight != 0)
        label->setDimensions(std::trunc(areaWidth), std::trunc(areaHeight));
    label->setTextColor(textColourOption(options));
    label->setOpacity(byteOption(options, "opacity"));
    label->setAlignment(alignmentOption<eng::TextHAlignment>(options, "hAlignment"),
                        alignmentOption<eng::TextVAlignment>(options, "vAlignment"));
    label->setString(options.getString("text"));
    // Cut to a whole number, so 20.7 is used as 20. It goes to the system font when no font is
    // named, otherwise to the font file; a font that fails to load is logged and the label is
    // kept.
    float fontSize = std::trunc(options.getFloat("fontSize", 20));
    std::string font = options.getString("fontName");
    if (font.empty()) {
        label->setSystemFontSize(fontSize);
    } else if (!label->setTTFConfig({font, fontSize})) {
        TQ_LOG("%s: no font %s for %s", getJsonFileName().c_str(), font.c_str(),
               options.getString("name").c_str());
    }
}

void TQLayerJson1x::readBMFontOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (!label) return;
    label->setTextColor(textColourOption(options));
    label->setOpacity(byteOption(options, "opacity"));
    std::string font = pathOption(options, "fileNameData");
    if (!label->setBMFontFilePath(font, {0, 0})) {
        TQ_LOG("%s: no bitmap font %s for %s", getJsonFileName().c_str(), font.c_str(),
               options.getString("name").c_str());
    }
    label->setString(options.getString("text"));
    if (!options.getBool("ignoreSize", true)) label->setContentSize(sizeOption(options));
}

// customProperty is a string that itself holds a JSON object, so it is parsed a second time here.
// A failed parse, a root that is no object and a missing file name end the same way: a log line
// and null.
eng::Node* TQLayerJson1x::readSkeletonOptions(const eng::JsonValue& options, const std::string& name) {
    std::unique_ptr<eng::JsonDocument> property =
        eng::JsonDocument::parse(options.getString("customProperty"), "customProperty");
    // This points into the document that property owns, so property has to live until the skin and
    // animation have been read below.
    const eng::JsonValue* files = property && property->root().isObject() ? &property->root() : nullptr;
    std::string skeletonFile = files ? files->getString("JsonFile") : std::string();
    std::string atlasFile = files ? files->getString("AtlasFile") : std::string();
    if (skeletonFile.empty() || atlasFile.empty()) {
        TQ_LOG("%s: skeleton %s names no skeleton and atlas files; dropped", getJsonFileName().c_str(),
               name.c_str());
        return nullptr;
    }
    auto* skeleton = dynamic_cast<TQSkeletonAnimation*>(
        createJsonNodeByType(name, JsonNodeType::Skeleton, skeletonFile, atlasFile, false));
    if (!skeleton) return nullptr;
    std::string skin = files->getString("Skin");
    if (!skin.empty()) skeleton->setSkin(skin);
    std::string animation = files->getString("Animation");
    // A missing AniLoop means no loop, unlike Loop in version 2, which defaults to true.
    if (!animation.empty()) skeleton->playAnimation(animation, files->getBool("AniLoop", false), 0);
    return skeleton;
}

// Every key has a default, so a sparse file still places the node fully: scale 1, anchor in the
// middle, visible.
void TQLayerJson1x::readCommonOptions(const eng::JsonValue& options, eng::Node* node) {
    node->setLocalZOrder(options.getInt("ZOrder", 0));
    node->setPosition(options.getFloat("x", 0), options.getFloat("y", 0));
    node->setScaleX(options.getFloat("scaleX", 1));
    node->setScaleY(options.getFloat("scaleY", 1));
    node->setAnchorPoint({options.getFloat("anchorPointX", 0.5f), options.getFloat("anchorPointY", 0.5f)});
    node->setRotation(options.getFloat("rotation", 0));
    node->setTag(options.getInt("tag", 0));
    node->setVisible(options.getBool("visible", true));
    auto* skeleton = dynamic_cast<TQSkeletonAnimation*>(node);
    // A skeleton takes width and height as its touch size, not as its content size.
    if (skeleton && !options.getBool("ignoreSize", true)) skeleton->setTouchAbleSize(sizeOption(options));
}

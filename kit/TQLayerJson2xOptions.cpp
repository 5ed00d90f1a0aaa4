// TQLayerJson2x: the keys of each node kind, and the keys every node shares.
#include <algorithm>
#include <cmath>

#include "kit/TQButton.h"
#include "kit/TQLayerJson2x.h"
#include "kit/TQLog.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSpriteImageView.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/render/LayerGradient.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Scale9Sprite.h"
#include "platform/engine/render/Sprite.h"

namespace {

eng::Color4B opaque(eng::Color3B c) {
    return {c.r, c.g, c.b, 255};
}

// Clamped before the cast, since uint8_t would wrap 256 to 0; a missing key means fully opaque.
uint8_t byteOf(const eng::JsonValue& json, const char* key) {
    return uint8_t(std::clamp(json.getInt(key, 255), 0, 255));
}

eng::Rect capInsetsOf(const eng::JsonValue& json) {
    return {json.getFloat("Scale9OriginX", 0), json.getFloat("Scale9OriginY", 0),
            json.getFloat("Scale9Width", 0), json.getFloat("Scale9Height", 0)};
}

// A sprite or skeleton that exists only in the editor, or only to group its children.
enum class EditorRole { Normal, EditorOnly, LayoutOnly };
// EditorOnly wins when both flags are set, so the node is dropped and not replaced by a plain one.
EditorRole editorRoleOf(const eng::JsonValue& json) {
    if (json.getBool("EditorOnly", false)) return EditorRole::EditorOnly;
    return json.getBool("LayoutOnly", false) ? EditorRole::LayoutOnly : EditorRole::Normal;
}

// Takes the place of a sprite or skeleton marked LayoutOnly: nothing to draw, but a parent for its
// children. Cascading lets colour and opacity set on it pass down to them.
eng::Node* plainNode() {
    eng::Node* node = eng::Node::create();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}

}  // namespace

// Runs after the kind's own reader, because the touch rectangle below needs the content size that
// reader has set. For a nested layout these values also replace what the root of its own file set
// on the same node, such as position and tag.
void TQLayerJson2x::readJsonNodeOptionsGeneral(const eng::JsonValue& json, eng::Node* node,
                                               JsonNodeType type) {
    node->setTag(json.getInt("Tag", -1));
    eng::Vec2 anchor = parseJsonAnchorPoint(json, "AnchorPoint");
    node->setAnchorPoint(anchor);
    // A panel with anchor 0, 0 keeps the positioning it was made with. With another anchor, say
    // 0.5, 0.5, the position has to place the anchor point and not the corner, so the flag is
    // cleared.
    if (type == JsonNodeType::Panel && anchor != eng::Vec2()) node->setIgnoreAnchorPointForPosition(false);
    node->setPosition(parseJsonPosition(json, "Position"));
    eng::Vec2 scale = parseJsonScale(json, "Scale");
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    float rotation = Json_getFloatRound2(json, "Rotation", 0);
    node->setRotation(rotation);
    // With Rotation 30 and RotationSkewX 45 alone, skew x becomes 45 and skew y stays 30, since
    // the missing one falls back to the rotation.
    if (json.has("RotationSkewX") || json.has("RotationSkewY")) {
        float skewX = Json_getFloatRound2(json, "RotationSkewX", rotation);
        float skewY = Json_getFloatRound2(json, "RotationSkewY", rotation);
        // 30.1 and 30.3 differ by 0.2, so both become 30.1; 30 and 30.5 are kept apart.
        if (std::fabs(skewX - skewY) < 0.25f) skewY = skewX;
        node->setRotationSkewX(skewX);
        node->setRotationSkewY(skewY);
    }
    // A label has already used CColor as its text colour, so it is not applied a second time as
    // node colour. Bitmap font labels do get it here, as their own reader leaves the colour out.
    if (type != JsonNodeType::Label) node->setColor(parseJsonColor(json, "CColor"));
    node->setVisible(json.getBool("VisibleForFrame", true));
    node->setOpacity(byteOf(json, "Alpha"));
    TQActionTimeline::setActionTagOf(node, json.getInt("ActionTag", 0));
    TQBase* kit = TQBase::convertToTQBase(node);
    if (!kit) return;
    kit->setUserString(json.getString("UserData"));
    // The mere presence of the key makes the node clickable; its value is not read here.
    if (json.has("CallBackName")) {
        kit->setClickAble(true);
        kit->setTouchSwallowsTouches(true);
        kit->noClickMoveEffect();
        const eng::Size& size = node->getContentSize();
        kit->setCustomizeTouchRect({0, 0, size.width, size.height}, true);
    }
}

// ---- panels and their backgrounds
// -------------------------------------------------------------------------------

eng::Node* TQLayerJson2x::readJsonNodeOptionsLayer(const eng::JsonValue& json, eng::Node* node) {
    // A missing Size leaves the node's size as it is. The size has to be settled first, as the
    // clip window and the backgrounds are measured from it.
    if (std::optional<eng::Size> size = parseJsonSize(json, "Size")) node->setContentSize(*size);
    const eng::Size& size = node->getContentSize();
    auto* layer = dynamic_cast<TQLayer*>(node);
    if (layer && json.getBool("ClipAble", false)) layer->setClipArea({0, 0, size.width, size.height});
    readPanelBackground(json, node);
    return node;
}

// Fill and picture are independent: ComboBoxIndex 1 gives one colour, 2 a gradient, other values
// no fill, and a picture named in FileData is added after it.
void TQLayerJson2x::readPanelBackground(const eng::JsonValue& json, eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    uint8_t opacity = byteOf(json, "BackColorAlpha");
    int fill = json.getInt("ComboBoxIndex", 0);
    if (fill == 1) {
        eng::LayerColor* colour =
            eng::LayerColor::create(opaque(parseJsonColor(json, "SingleColor")), size.width, size.height);
        colour->setOpacity(opacity);
        addBackground(node, colour);
    } else if (fill == 2) {
        // The vector uses the keys ScaleX and ScaleY, so the scale parser fits; without the object
        // the direction is 1, 1.
        eng::Vec2 direction = parseJsonScale(json, "ColorVector");
        eng::LayerGradient* gradient = eng::LayerGradient::create(
            opaque(parseJsonColor(json, "FirstColor")), opaque(parseJsonColor(json, "EndColor")), direction);
        gradient->setContentSize(size);
        gradient->setOpacity(opacity);
        addBackground(node, gradient);
    }
    std::string file = parseJsonFilePath(json, "FileData");
    if (file.empty()) return;
    eng::Node* picture = nullptr;
    // A nine-part picture is given the panel's size; a plain one keeps its own size and is
    // centred.
    if (json.getBool("Scale9Enable", false)) {
        if (eng::Scale9Sprite* nine = eng::Scale9Sprite::create(file, capInsetsOf(json))) {
            nine->setScale9Enabled(true);
            nine->setPreferredSize(size);
            picture = nine;
        }
    } else {
        picture = eng::Sprite::create(file);
    }
    if (picture) {
        addBackground(node, picture);
    } else {
        TQ_LOG("%s: no background %s for %s", getJsonFileName().c_str(), file.c_str(),
               json.getString("Name").c_str());
    }
}

// Backgrounds go under the protected node, apart from the children read from the file, so they
// take no part in those children's z-order numbering. A node that is not a TQLayer gets none.
void TQLayerJson2x::addBackground(eng::Node* node, eng::Node* background) {
    auto* layer = dynamic_cast<TQLayer*>(node);
    if (!layer) return;
    const eng::Size& size = node->getContentSize();
    // With the flag cleared the anchor counts, so in a panel of 200 by 100 the background's middle
    // lies at 100, 50, whether it is a layer or a sprite.
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(size.width / 2, size.height / 2);
    layer->getProtectedNode()->addChild(background, 0, kBackgroundTag);
}

// Scroll views keep the direction under another key than list and page views. A value other than
// Vertical, or none, gives a horizontal layer. Size, clipping and background are then read as for
// a panel.
eng::Node* TQLayerJson2x::readJsonNodeOptionsScrollLayer(const eng::JsonValue& json, const std::string& name,
                                                         JsonNodeType type) {
    const char* directionKey = type == JsonNodeType::ScrollView ? "ScrollDirectionType" : "DirectionType";
    bool vertical = json.getString(directionKey) == "Vertical";
    eng::Node* node = createJsonNodeByType(name, type, {}, {}, !vertical);
    if (!node) return nullptr;
    readJsonNodeOptionsLayer(json, node);
    if (auto* scroll = dynamic_cast<TQScrollLayer*>(node)) {
        // The background has to be in place before it is locked, so this follows the panel keys.
        if (scroll->hasProtectedNode()) scroll->lockLayerJsonBackground();
        if (type == JsonNodeType::PageView) scroll->setPageMode(true);
    }
    return node;
}

// ---- pictures
// ---------------------------------------------------------------------------------------------------

eng::Node* TQLayerJson2x::readJsonNodeOptionsSprite(const eng::JsonValue& json, eng::Node* node) {
    EditorRole role = editorRoleOf(json);
    if (role == EditorRole::EditorOnly) return nullptr;
    if (role == EditorRole::LayoutOnly) return plainNode();
    auto* sprite = dynamic_cast<TQSprite*>(node);
    if (!sprite) return node;
    std::string file = parseJsonFilePath(json, "FileData");
    // The sprite stays, empty, so that the scene still finds it.
    if (!file.empty() && !sprite->initWithFile(file, true)) {
        TQ_LOG("%s: no picture %s for %s", getJsonFileName().c_str(), file.c_str(),
               json.getString("Name").c_str());
    }
    sprite->setFlippedX(json.getBool("FlipX", false));
    sprite->setFlippedY(json.getBool("FlipY", false));
    eng::BlendFunc blend = parseJsonBlendFunc(json, "BlendFunc");
    if (auto* view = dynamic_cast<TQSpriteImageView*>(sprite)) {
        view->setBlendFunc(blend);
    } else {
        sprite->setBlendFunc(blend);
    }
    return sprite;
}

eng::Node* TQLayerJson2x::readJsonNodeOptionsImageView(const eng::JsonValue& json, eng::Node* node) {
    node = readJsonNodeOptionsSprite(json, node);
    auto* view = dynamic_cast<TQSpriteImageView*>(node);
    if (!view) return node;
    // Set after the sprite step has loaded FileData, so loading that picture can't override it.
    if (std::optional<eng::Size> size = parseJsonSize(json, "Size")) view->setContentSize(*size);
    if (json.getBool("Scale9Enable", false)) {
        view->setScale9Enabled(true);
        view->setCapInsets(capInsetsOf(json));
    }
    return view;
}

eng::Node* TQLayerJson2x::readJsonNodeOptionsButton(const eng::JsonValue& json, eng::Node* node) {
    node = readJsonNodeOptionsImageView(json, node);
    auto* button = dynamic_cast<TQButton*>(node);
    if (!button) return node;
    // FileData, if present, was handled by the sprite step; NormalFileData is loaded afterwards
    // and takes its place.
    std::string normal = parseJsonFilePath(json, "NormalFileData");
    if (!normal.empty()) {
        button->setNormalFileName(normal);
        if (!button->initWithFile(normal, true)) {
            TQ_LOG("%s: no picture %s for %s", getJsonFileName().c_str(), normal.c_str(),
                   json.getString("Name").c_str());
        }
    }
    std::string disabled = parseJsonFilePath(json, "DisabledFileData");
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    std::string pressed = parseJsonFilePath(json, "PressedFileData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        // A pressed picture equal to the normal one shows no change by itself, so the click
        // movement is left on in that case.
        if (pressed != normal) button->noClickMoveEffect();
    }
    readButtonTitle(json, button);
    // The state is set last, when the pictures and the title are in place.
    button->setEnabled(json.getBool("DisplayState", true), true);
    return button;
}

// With a font file, text, font, size and colour go in one call. Without one the title is set
// first, then its size and colour. The text may be empty, and a missing size is 14.
void TQLayerJson2x::readButtonTitle(const eng::JsonValue& json, TQButton* button) {
    std::string text = json.getString("ButtonText");
    std::string font = parseJsonFilePath(json, "FontResource");
    eng::Color3B colour = parseJsonColor(json, "TextColor");
    float size = float(json.getInt("FontSize", 14));
    if (!font.empty()) {
        button->setTitle(text, font, size, colour);
        return;
    }
    button->setTitle(text);
    button->setTitleFontSize(size);
    button->setTitleColor(colour);
}

// ---- text
// -------------------------------------------------------------------------------------------------------

eng::Node* TQLayerJson2x::readJsonNodeOptionsLabel(const eng::JsonValue& json, eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (!label) return node;
    std::optional<eng::Size> size = parseJsonSize(json, "Size");
    // Size alone is not enough: without IsCustomSize the label is given no dimensions.
    if (json.getBool("IsCustomSize", false) && size) label->setDimensions(size->width, size->height);
    label->setAlignment(parseJsonTextHAlignment(json), parseJsonTextVAlignment(json));
    float fontSize = float(json.getInt("FontSize", 14));
    std::string font = parseJsonFilePath(json, "FontResource");
    if (font.empty()) {
        label->setSystemFontSize(fontSize);
    } else {
        if (!label->setTTFConfig({font, fontSize})) {
            TQ_LOG("%s: no font %s for %s", getJsonFileName().c_str(), font.c_str(),
                   json.getString("Name").c_str());
        }
        // The outline is read just for labels with a font file; the shadow below is read for
        // system fonts too.
        if (json.getBool("OutlineEnabled", false))
            label->enableOutline(opaque(parseJsonColor(json, "OutlineColor")), json.getInt("OutlineSize", 1));
    }
    if (json.getBool("ShadowEnabled", false)) {
        // The two parts fall back separately: ShadowOffsetX 5 alone gives 5, -2.
        eng::Size offset(float(json.getInt("ShadowOffsetX", 2)), float(json.getInt("ShadowOffsetY", -2)));
        label->enableShadow(opaque(parseJsonColor(json, "ShadowColor")), offset, 0);
    }
    label->setTextColor(opaque(parseJsonColor(json, "CColor")));
    label->setString(json.getString("LabelText"));
    return label;
}

// A failed bitmap font is logged and the label is kept with its text. Its colour comes later, from
// CColor in readJsonNodeOptionsGeneral.
eng::Node* TQLayerJson2x::readJsonNodeOptionsBMFont(const eng::JsonValue& json, eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (!label) return node;
    std::string font = parseJsonFilePath(json, "LabelBMFontFile_CNB");
    if (!label->setBMFontFilePath(font, {0, 0})) {
        TQ_LOG("%s: no bitmap font %s for %s", getJsonFileName().c_str(), font.c_str(),
               json.getString("Name").c_str());
    }
    label->setString(json.getString("LabelText"));
    return label;
}

// ---- nodes made from files
// ------------------------------------------------------------------------------------

eng::Node* TQLayerJson2x::readJsonNodeOptionsSpine(const eng::JsonValue& json, const std::string& name) {
    EditorRole role = editorRoleOf(json);
    if (role == EditorRole::EditorOnly) return nullptr;
    if (role == EditorRole::LayoutOnly) return plainNode();
    std::string skeletonFile = parseJsonFilePath(json, "JsonFile");
    size_t suffix = skeletonFile.find(".json");
    if (suffix == std::string::npos) {
        // The atlas name comes from the skeleton's: without ".json" it would be the skeleton file itself.
        TQ_LOG("%s: skeleton %s names no .json file (\"%s\"); dropped", getJsonFileName().c_str(),
               name.c_str(), skeletonFile.c_str());
        return nullptr;
    }
    // The five characters of ".json" are swapped in a copy, as the skeleton name itself is still
    // needed: hero/hero.json gives hero/hero.atlas.
    std::string atlasFile = std::string(skeletonFile).replace(suffix, 5, ".atlas");
    auto* skeleton = dynamic_cast<TQSkeletonAnimation*>(
        createJsonNodeByType(name, JsonNodeType::Skeleton, skeletonFile, atlasFile, false));
    if (!skeleton) return nullptr;
    std::string skin = json.getString("Skin");
    // An unknown skin is logged and the skeleton is kept.
    if (!skin.empty() && !skeleton->setSkin(skin))
        TQ_LOG("%s: skeleton %s has no skin %s", getJsonFileName().c_str(), name.c_str(), skin.c_str());
    std::string animation = json.getString("Animation");
    // Playing and looping are both on unless the file turns them off; without an animation name
    // nothing is started.
    if (json.getBool("AutoPlay", true) && !animation.empty())
        skeleton->playAnimation(animation, json.getBool("Loop", true), 0);
    return skeleton;
}

// When creation fails, the cast of the null node fails too, and null goes back to drop the node.
eng::Node* TQLayerJson2x::readJsonNodeOptionsParticle(const eng::JsonValue& json, const std::string& name) {
    eng::Node* node =
        createJsonNodeByType(name, JsonNodeType::Particle, parseJsonFilePath(json, "FileData"), {}, false);
    if (auto* particle = dynamic_cast<eng::ParticleSystem*>(node))
        particle->setBlendFunc(parseJsonBlendFunc(json, "BlendFunc"));
    return node;
}

// A map has no further keys of its own; one that can't be made gives null, which drops the node.
eng::Node* TQLayerJson2x::readJsonNodeOptionsTMXTiledMap(const eng::JsonValue& json,
                                                         const std::string& name) {
    return createJsonNodeByType(name, JsonNodeType::TileMap, parseJsonFilePath(json, "FileData"), {}, false);
}

// Leads back into initFromJson, where the list of files being read stops a cycle. On failure the
// node is kept, so its name, shared keys and children from this file still apply.
eng::Node* TQLayerJson2x::readJsonNodeOptionsLayerJson(const eng::JsonValue& json, eng::Node* node) {
    auto* nested = dynamic_cast<TQLayerJson2x*>(node);
    std::string file = parseJsonFilePath(json, "FileData");
    if (nested && !file.empty() && !nested->initFromJsonFile(file)) {
        TQ_LOG("%s: the nested layout %s (%s) stays empty", getJsonFileName().c_str(),
               json.getString("Name").c_str(), file.c_str());
    }
    return node;
}

// The reader of version-1 layout files (a "widgetTree" root) and their editor animations.
//
// Reading. The root's options apply to the layout itself, which is read as a panel whatever its class name
// says (a layout is a layer, so another kind's options have nothing to act on); a root of an unknown class
// leaves the layout empty. For every other node the options come first, in a fixed order (name, flips and
// size; the kind's own options; then z-order, position, scale, anchor, rotation, tag and visibility), the
// node saves them and joins the registry, and then its children are built in file order. A child joins its
// parent, moves from editor coordinates (relative to the parent's anchor point) to engine coordinates and
// saves that position; a scroll layer then arranges its items. A vertical list moves its children down so
// that the first one's top meets the list's top. A node of an unknown class name is dropped with its subtree,
// and so is a skeleton without its two files.
//
// Sprite sheets. When "textures" and "texturesPng" name the same, non-zero number of files (relative to the
// layout's folder), the sheets are loaded first and every picture of the tree is a sprite-frame name.
// A picture that cannot be loaded leaves an empty sprite, still registered, and a log line.
//
// Animations are kept by name, in name order; a later animation of the same name replaces an earlier one.
// Looping comes from the file: the loop, target and onStart arguments of the plays are not used, and the
// plays answer null.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/TQJsonAnimation.h"
#include "kit/TQLayerJson.h"

class TQLayerJson1x : public TQLayerJson {
public:
    // Always the version-1 reader; null when the file is missing, malformed or has no "widgetTree".
    static TQLayerJson1x* create(const std::string& file);

    bool initFromJson(const eng::JsonValue& json, const std::string& file) override;

    TQActionTimeline* playAllAnimation(bool stopAll = false, bool loop = false, eng::Node* target = nullptr,
                                       const TimelineCallback& onStart = {}) override;
    TQActionTimeline* playAnimation(const std::string& name, bool stopAll = false, bool loop = false,
                                    eng::Node* target = nullptr,
                                    const TimelineCallback& onStart = {}) override;
    void stopAllAnimation() override;
    // 0 for an unknown name.
    float getAnimationDuration(const std::string& name) override;
    virtual void stopAnimation(const std::string& name);
    virtual bool isAnimationLoop(const std::string& name);
    virtual bool isAnimationPlaying(const std::string& name);
    virtual bool initFromJsonFile(const std::string& file);

    // Where a parent's editor origin lies in its own space: its anchor point, in points. The editor places
    // children, and key frames, relative to it.
    static eng::Vec2 editorOrigin(const eng::Node& parent);

    bool isSpriteFrameMode() const { return spriteFrameMode_; }
    // The animation of that name; null when there is none.
    const TQJsonAnimation* getAnimation(const std::string& name) const;
    size_t getAnimationCount() const { return animations_.size(); }

protected:
    // Builds a child node object and its subtree; null when it is dropped.
    eng::Node* createAndReadJsonNode(const eng::JsonValue& json);
    // Applies the options to `node` (made here for skeletons and scroll layers) and builds its children.
    eng::Node* readJsonNode(const eng::JsonValue& json, eng::Node* node) override;
    eng::Node* readJsonNodeOptions(const eng::JsonValue& options, eng::Node* node, JsonNodeType type);
    void subNodeReplaced(eng::Node* old, eng::Node* replacement) override;

private:
    static JsonNodeType getJsonNodeType(const eng::JsonValue& json);
    void loadSpriteSheets(const eng::JsonValue& json);
    void readAnimations(const eng::JsonValue& json);
    void placeChild(eng::Node* parent, eng::Node* child);

    // The kinds' own options (TQLayerJson1xOptions.cpp).
    void readPictureOptions(const eng::JsonValue& options, eng::Node* node, JsonNodeType type);
    void readButtonOptions(const eng::JsonValue& options, TQButton* button);
    void readPanelOptions(const eng::JsonValue& options, eng::Node* node);
    eng::Node* readScrollOptions(const eng::JsonValue& options, const std::string& name, JsonNodeType type);
    void readLabelOptions(const eng::JsonValue& options, eng::Node* node);
    void readBMFontOptions(const eng::JsonValue& options, eng::Node* node);
    eng::Node* readSkeletonOptions(const eng::JsonValue& options, const std::string& name);
    void readCommonOptions(const eng::JsonValue& options, eng::Node* node);

    bool spriteFrameMode_ = false;
    std::map<std::string, TQJsonAnimation> animations_;
};

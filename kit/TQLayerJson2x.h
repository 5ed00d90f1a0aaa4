// The reader of version-2 layout files (nodes with a "ctype", animations as key-frame timelines) and the
// plays of their timeline.
//
// Reading. "Content"."Content"."ObjectData" is the layout itself: its options apply to the layout (read as a
// panel whatever its kind says; a root of an unknown kind keeps its defaults) and it is not registered. For
// every other node the kind's own keys come first (they may replace the node, or refuse it with its subtree),
// then the name, the keys every node shares and the registry entry, then the children in file order, added at
// local z-orders 10, 20, 30 ... (only children that were built take a number). A kit child saves its
// properties once placed; a scroll layer then arranges its items; a vertical list moves its children down
// until the first one's top meets its top. Positions are already in the parent's space.
//
// Numbers marked "round2" in the file are cut to two decimals toward zero. Cutting works on the decimal the
// editor wrote, not on its nearest binary double, so 0.29 stays 0.29 (plain truncation of 0.29 x 100 gives
// 28.999... and 0.28).
//
// Rotation. "Rotation" sets both rotation skews; "RotationSkewX" and "RotationSkewY" then replace them where
// present (a skew y within 0.25 of skew x becomes skew x), so a file that carries only "Rotation" keeps it.
//
// Nested layouts ("ProjectNodeObjectData") read their own file with this reader and keep their own timeline
// and registry. A file that would nest itself, directly or through others, is logged and its nested copy
// stays empty, so no file is read inside itself.
//
// Timeline. When the file has one (a duration of at least one frame) the layout keeps it for its life and
// shows frame 0 at once. Every play runs a clone tagged kLayoutActionTag, so plays may overlap and be edited
// in onStart without touching the layout's timeline; each answers the clone, or null when the layout has no
// timeline or the segment does not exist (nothing is stopped or started then).
#pragma once

#include <optional>
#include <string>

#include "kit/TQActionTimeline.h"
#include "kit/TQLayerJson.h"
#include "platform/engine/render/RenderTypes.h"

namespace eng {
enum class TextHAlignment;
enum class TextVAlignment;
}  // namespace eng

class TQLayerJson2x : public TQLayerJson {
public:
    // Children of a panel's or scroll view's protected node that are its background.
    static constexpr int kBackgroundTag = 32020;

    // Always the version-2 reader; null when the file is missing, malformed or has no "Content"."Content".
    static TQLayerJson2x* create(const std::string& file);

    bool initFromJson(const eng::JsonValue& json, const std::string& file) override;
    eng::Node* createJsonNodeByType(const std::string& name, JsonNodeType type, const std::string& file,
                                    const std::string& atlasFile, bool horizontal) override;

    // ---- playing ----
    TQActionTimeline* playAllAnimation(bool stopAll = false, bool loop = false, eng::Node* target = nullptr,
                                       const TimelineCallback& onStart = {}) override;
    // An empty name plays the whole timeline (and does not call onStart).
    TQActionTimeline* playAnimation(const std::string& name, bool stopAll = false, bool loop = false,
                                    eng::Node* target = nullptr,
                                    const TimelineCallback& onStart = {}) override;
    // The segment alone: timelines without a frame in it are dropped from the clone, so the nodes it does not
    // animate are left alone.
    TQActionTimeline* playAnimationOnly(const std::string& name, bool stopAll = false, bool loop = false,
                                        eng::Node* target = nullptr,
                                        const TimelineCallback& onStart = {}) override;
    // The same, also dropping every frame outside the segment.
    TQActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopAll = false,
                                              bool loop = false, eng::Node* target = nullptr,
                                              const TimelineCallback& onStart = {}) override;
    virtual TQActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopAll, bool loop,
                                                      eng::Node* target, const TimelineCallback& onStart,
                                                      bool framesOnly);
    // Plays the segment (empty: the whole timeline) on `target` alone, its position keyframes moved by where
    // the target stands.
    TQActionTimeline* playAnimationRelative(eng::Node* target, const std::string& name, bool stopAll = false,
                                            bool loop = false, const TimelineCallback& onStart = {}) override;
    // Stops the timeline clones running on the layout.
    void stopAllAnimation() override;
    // Seconds; 0 for an unknown segment or without a timeline.
    float getAnimationDuration(const std::string& name) override;
    TQActionTimeline* getActionTimeline() override { return timeline_.get(); }

    virtual bool initFromJsonFile(const std::string& file);

    // ---- reading ----
    eng::Node* createAndReadJsonNode(const eng::JsonValue& json);
    eng::Node* readJsonNode(const eng::JsonValue& json, eng::Node* node) override;
    eng::Node* readJsonNodeOptions(const eng::JsonValue& json, eng::Node* node, JsonNodeType type);
    static JsonNodeType getJsonNodeType(const eng::JsonValue& json);
    // The keys every node shares; `type` is the node's kind.
    virtual void readJsonNodeOptionsGeneral(const eng::JsonValue& json, eng::Node* node, JsonNodeType type);
    // The kinds' own keys. Each answers the node to keep: the one given, one made here, or null to drop it.
    virtual eng::Node* readJsonNodeOptionsLayer(const eng::JsonValue& json, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsSprite(const eng::JsonValue& json, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsImageView(const eng::JsonValue& json, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsButton(const eng::JsonValue& json, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsParticle(const eng::JsonValue& json, const std::string& name);
    virtual eng::Node* readJsonNodeOptionsSpine(const eng::JsonValue& json, const std::string& name);
    virtual eng::Node* readJsonNodeOptionsLabel(const eng::JsonValue& json, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsBMFont(const eng::JsonValue& json, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsScrollLayer(const eng::JsonValue& json, const std::string& name,
                                                      JsonNodeType type);
    virtual eng::Node* readJsonNodeOptionsTMXTiledMap(const eng::JsonValue& json, const std::string& name);
    virtual eng::Node* readJsonNodeOptionsLayerJson(const eng::JsonValue& json, eng::Node* node);

    // ---- values ----
    // The member cut to two decimals toward zero; the fallback when it is missing or not a number.
    static float Json_getFloatRound2(const eng::JsonValue& json, const char* key, float fallback);
    static float round2(double value);
    // {"R", "G", "B"}, 255 each; white when the object is missing.
    static eng::Color3B parseJsonColor(const eng::JsonValue& json, const char* key);
    // "Path" of a file object; empty when missing.
    static std::string parseJsonFilePath(const eng::JsonValue& json, const char* key);
    // {"X", "Y"}, round2, 0 each.
    static eng::Vec2 parseJsonPosition(const eng::JsonValue& json, const char* key);
    // {"X", "Y"}, round2; nothing when the object is missing.
    static std::optional<eng::Size> parseJsonSize(const eng::JsonValue& json, const char* key);
    // {"ScaleX", "ScaleY"}, round2, 1 each.
    static eng::Vec2 parseJsonScale(const eng::JsonValue& json, const char* key);
    // {"ScaleX", "ScaleY"}, round2, 0 each.
    static eng::Vec2 parseJsonAnchorPoint(const eng::JsonValue& json, const char* key);
    // {"Src", "Dst"}, 1 and 771 (premultiplied alpha) each.
    static eng::BlendFunc parseJsonBlendFunc(const eng::JsonValue& json, const char* key);
    // Missing: left (top); "HT_Center" ("VT_Center"): centre; anything else right (bottom).
    static eng::TextHAlignment parseJsonTextHAlignment(const eng::JsonValue& json);
    static eng::TextVAlignment parseJsonTextVAlignment(const eng::JsonValue& json);

protected:
    // A replacement takes the old node's action tag, so the timeline animates it in the old node's place; the
    // layout's timeline lets the old node go.
    void subNodeReplaced(eng::Node* old, eng::Node* replacement) override;

private:
    // What a play changes on its clone: nothing; drops the other segments' tracks; those and the frames
    // outside the segment; or the latter with the positions moved by where the target stands.
    enum class CloneEdit { None, OtherTimelines, OtherFrames, Relative };
    // The clone a play runs, started on the target (or the layout) and announced to onStart; null when the
    // layout has no timeline, the segment is unknown or a relative play has no target.
    TQActionTimeline* startClone(const std::string& name, bool stopAll, eng::Node* target,
                                 const TimelineCallback& onStart, CloneEdit edit);
    void addBackground(eng::Node* node, eng::Node* background);
    void readPanelBackground(const eng::JsonValue& json, eng::Node* node);
    void readButtonTitle(const eng::JsonValue& json, TQButton* button);

    eng::RefPtr<TQActionTimeline> timeline_;
};

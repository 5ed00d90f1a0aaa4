// A layer built from a layout file of the visual editor: its node tree, the registry that finds nodes by
// their editor names, and the editor's animations played by name. The readers of each file version derive
// from it.
//
// create(file) reads the file through the file layer (so scrambled files are unscrambled), chooses the reader
// by the document's version and builds the tree. The registry lists (key, node) pairs in document pre-order,
// a parent before its children and siblings in file order; duplicate keys are kept, and a look-up answers the
// first exact match. Typed look-ups answer null when the node has another type.
//
// The registry holds a reference to every node it lists, so a node removed behind its back stays a valid,
// detached node until the layout goes (or the entry is replaced) instead of becoming a dangling pointer.
// Remove and replace registered nodes through the registry: that also takes them out of the animations.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/TQLayer.h"
#include "platform/engine/base/Ref.h"

namespace eng {
class JsonDocument;
class JsonValue;
class Label;
class ParticleSystem;
class TMXTiledMap;
}  // namespace eng

class TQActionTimeline;
class TQButton;
class TQScrollLayer;
class TQSkeletonAnimation;
class TQSprite;
class TQSpriteImageView;

// What a node object of a layout file becomes. Both file versions share 1 to 9; 10 to 13 occur only in
// version 2. Unknown kinds are dropped with their subtree.
enum class JsonNodeType : int {
    Unknown = 0,
    Panel = 1,        // TQLayer
    ImageView = 2,    // TQSprite
    Button = 3,       // TQButton
    Label = 4,        // TTF label
    Skeleton = 5,     // TQSkeletonAnimation
    LabelBMFont = 6,  // bitmap-font label
    ScrollView = 7,   // TQHScrollLayer or TQVScrollLayer
    ListView = 8,     // the same
    PageView = 9,     // the same, in page mode
    SpriteImageView = 10,
    Particle = 11,
    NestedLayout = 12,
    TileMap = 13,
};

class TQLayerJson : public TQLayer {
public:
    using TimelineCallback = std::function<void(TQActionTimeline*)>;

    // The layout of `file`, read by the reader its version needs; null (with a log line) when the file is
    // missing, malformed or not a layout of either version.
    static TQLayerJson* create(const std::string& file);

    // ---- reading (both versions) ----
    // The node of a kind that needs nothing but its name; skeletons need their files and scroll layers their
    // direction. Every node made here cascades colour and opacity. Null when the kind is not one of 1 to 9 or
    // the node cannot be made.
    virtual eng::Node* createJsonNodeByType(const std::string& name, JsonNodeType type,
                                            const std::string& skeletonFile, const std::string& atlasFile,
                                            bool horizontal);
    // Called after each node and its subtree are built, before the node joins its parent.
    virtual void readJsonNodeCompleted(const std::string& name, eng::Node* node);

    // ---- animations ----
    // With `stopAll` a play first stops every action of the nodes it animates, else only the ones it
    // replaces.
    virtual TQActionTimeline* playAllAnimation(bool stopAll = false, bool loop = false,
                                               eng::Node* target = nullptr,
                                               const TimelineCallback& onStart = {}) = 0;
    virtual TQActionTimeline* playAnimation(const std::string& name, bool stopAll = false, bool loop = false,
                                            eng::Node* target = nullptr,
                                            const TimelineCallback& onStart = {}) = 0;
    // The segment-only and relative plays exist for timelines; without one they do nothing.
    virtual TQActionTimeline* playAnimationOnly(const std::string& name, bool stopAll = false,
                                                bool loop = false, eng::Node* target = nullptr,
                                                const TimelineCallback& onStart = {});
    virtual TQActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopAll = false,
                                                      bool loop = false, eng::Node* target = nullptr,
                                                      const TimelineCallback& onStart = {});
    virtual TQActionTimeline* playAnimationRelative(eng::Node* target, const std::string& name,
                                                    bool stopAll = false, bool loop = false,
                                                    const TimelineCallback& onStart = {});
    virtual void stopAllAnimation() = 0;
    virtual float getAnimationDuration(const std::string& name) = 0;
    virtual TQActionTimeline* getActionTimeline();
    // Builds the layout from a parsed document. This part initialises the layer, remembers the file and
    // clears the children and the registry, so a layout can be read again; the readers then build the tree.
    virtual bool initFromJson(const eng::JsonValue& json, const std::string& file);

    const std::string& getJsonFileName() const { return fileName_; }

    // ---- finding nodes ----
    eng::Node* getSubNode(const std::string& key) const;
    template <class T>
    T* getSubNodeAs(const std::string& key) const {
        return dynamic_cast<T*>(getSubNode(key));
    }
    TQBase* getSubBase(const std::string& key) const;
    TQSprite* getSubSprite(const std::string& key) const;  // buttons and image views too
    TQSpriteImageView* getSubImageView(const std::string& key) const;
    TQButton* getSubButton(const std::string& key) const;
    eng::Label* getSubLabel(const std::string& key) const;  // TTF and bitmap-font labels
    TQSkeletonAnimation* getSubSkeleton(const std::string& key) const;
    TQScrollLayer* getSubScrollLayer(const std::string& key) const;
    TQLayer* getSubLayer(const std::string& key) const;
    TQLayerJson* getSubLayerJson(const std::string& key) const;
    eng::ParticleSystem* getSubParticle(const std::string& key) const;
    eng::TMXTiledMap* getSubTMXTiledMap(const std::string& key) const;
    int getSubNodeCount() const { return int(entries_.size()); }
    int getSubNodeIndexByKey(const std::string& key) const;
    eng::Node* getSubNodeByIndex(int index) const;
    std::optional<std::string> getSubKeyByIndex(int index) const;
    std::optional<std::string> getSubKeyByNode(const eng::Node* node) const;
    // True the first time a failed look-up of `key` is reported for this layout, so a scene that looks again
    // each frame logs once.
    bool firstReportOf(const std::string& key) const { return reported_.insert(key).second; }

    // ---- changing the registry ----
    // Appends, duplicates allowed. Null and the layout itself are refused.
    void addSubNode(const std::string& key, eng::Node* node);
    // Replaces the node of the first entry with the key, or appends.
    void setSubNode(const std::string& key, eng::Node* node);
    // Takes the node out of its parent and the entry out of the registry; nothing for an unknown key.
    void removeSubNode(const std::string& key, bool cleanup);
    // Puts `node` where the registered node was (its name; its parent, z-order and tag; with `copyProperties`
    // its position, scale, rotation, opacity and colour) and removes the old node with cleanup. Answers the
    // entry's index, or -1 for an unknown key or a null node.
    int replaceSubNode(const std::string& key, eng::Node* node, bool copyProperties);

    // Wires a click: the callback, then the pressed look (0 none, 1 the default, other values leave it), then
    // swallowing and priority. Null when the key is unknown or its node is not a kit node.
    TQBase* setSubNodeOnClick(const std::string& key, TQBase::NodeEventCallback onClick, int effectMode = -1,
                              int priority = 0, bool swallow = true);

    // ---- documents ----
    // The parsed file; null (with a log line) when it is missing or malformed.
    static std::unique_ptr<eng::JsonDocument> readJsonFromFile(const std::string& file);
    // The index-th element of an array or member of an object, counted from 0; null past the end or for null.
    static const eng::JsonValue* Json_getItemAt(const eng::JsonValue* json, int index);
    // True only for a present literal true; the fallback when the key is missing or `json` is null.
    static bool Json_getBool(const eng::JsonValue* json, const std::string& key, bool fallback);
    // A version-1 document is an object with a "widgetTree" member.
    static bool isJson1x(const eng::JsonValue& json);

protected:
    // Appends to the registry and gives the engine node the name.
    void registerSubNode(const std::string& key, eng::Node* node);
    // Told when a registered node leaves through removeSubNode (replacement null) or replaceSubNode, so that
    // whatever else keeps the node can let it go.
    virtual void subNodeReplaced(eng::Node* old, eng::Node* replacement);
    // A scroll layer arranges its children as items once it has been placed in its parent.
    static void arrangeIfScrollLayer(eng::Node* child);
    static bool isVerticalScrollLayer(const eng::Node* node);
    // Moves a vertical list's children down so that the first one's top meets the list's top.
    static void alignListToTop(eng::Node* list, const std::vector<eng::Node*>& children);
    // Builds one node and its subtree: the kinds made from their name alone are made first and then read, the
    // others are made by reading their keys; the finished node goes to readJsonNodeCompleted. Null when
    // dropped.
    eng::Node* buildJsonNode(const eng::JsonValue& json, const std::string& name, JsonNodeType type);
    // Applies a node's keys to `node` (null for kinds made from their keys) and builds its children.
    virtual eng::Node* readJsonNode(const eng::JsonValue& json, eng::Node* node) = 0;

private:
    struct Entry {
        std::string key;
        eng::RefPtr<eng::Node> node;
    };
    int indexOfNode(const eng::Node* node) const;

    std::string fileName_;
    std::vector<Entry> entries_;
    mutable std::set<std::string> reported_;
};

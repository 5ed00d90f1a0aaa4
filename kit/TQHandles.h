// Handles: one declaration for each thing a scene names in the asset pack.
//
// The rule: a file, a layout node, an animation, a skin or a sound key that code uses is declared once, as a
// handle, and every use goes through that handle. The declaration registers the need with the asset checker
// (and `mivel --list-needs`, which the sample-pack generator reads), the handle makes the typed look-up, and
// the tests find and tap nodes through the same handle, so a renamed node is renamed in one place and a
// misspelt one is reported by the checker before anything runs.
//
//     // Welcome.h: what tests reach
//     static const TQLayoutFile kLayout;
//     static const TQLayoutNode<TQButton> kStartButton;
//     // Welcome.cpp: the definitions, each layout before its nodes
//     const TQLayoutFile Welcome::kLayout{"game/json/welcome.json", "Welcome"};
//     const TQLayoutNode<TQButton> Welcome::kStartButton{kLayout, "start"};
//     ...
//     m_start = kStartButton.in(m_sceneJson);
//
// Handles live at namespace scope or as static members, never on the stack. A handle may name another handle
// of any source file: it keeps a reference and reads it only when asked, after static initialisation.
//
// A look-up that finds no node, or a node of another kit type, yields null and logs one line per layout and
// node, under the owner the layout file was declared with ("Welcome: game/json/welcome.json has no button
// 'start'"). Sound keys go through the audio controller's overloads; a test checks each declared key against
// the sound table, so a misspelt key fails the suite instead of staying silent in play.
#pragma once

#include <functional>
#include <string>

#include "kit/TQAssetNeeds.h"

namespace eng {
class Label;
class Node;
}  // namespace eng
class TQButton;
class TQLayer;
class TQLayerJson;
class TQScrollLayer;
class TQSkeletonAnimation;
class TQSprite;
class TQSpriteImageView;
class TQTouchEvent;

// The kit kind a look-up of type T checks for.
template <class T>
inline constexpr TQNodeKind kTQNodeKindOf = TQNodeKind::Any;  // eng::Node
template <>
inline constexpr TQNodeKind kTQNodeKindOf<TQSprite> = TQNodeKind::Sprite;
template <>
inline constexpr TQNodeKind kTQNodeKindOf<TQButton> = TQNodeKind::Button;
template <>
inline constexpr TQNodeKind kTQNodeKindOf<TQSpriteImageView> = TQNodeKind::ImageView;
template <>
inline constexpr TQNodeKind kTQNodeKindOf<TQLayer> = TQNodeKind::Layer;
template <>
inline constexpr TQNodeKind kTQNodeKindOf<TQSkeletonAnimation> = TQNodeKind::Skeleton;
template <>
inline constexpr TQNodeKind kTQNodeKindOf<eng::Label> = TQNodeKind::Label;
template <>
inline constexpr TQNodeKind kTQNodeKindOf<TQScrollLayer> = TQNodeKind::ScrollLayer;

// A file the code opens by path: a picture, a property list, a font, a sound of its own.
class TQFile : public TQAssetNeed {
public:
    TQFile(const char* path, TQAssetKind kind) : path_(path), kind_(kind) {}
    const char* path() const { return path_; }
    void addTo(TQNeedList& list) const override;

private:
    const char* path_;
    TQAssetKind kind_;
};

// A layout file, with the owner its look-ups log under (the scene or dialog that shows it).
class TQLayoutFile : public TQAssetNeed {
public:
    TQLayoutFile(const char* path, const char* owner) : path_(path), owner_(owner) {}
    const char* path() const { return path_; }
    const char* owner() const { return owner_; }
    void addTo(TQNeedList& list) const override;

private:
    const char* path_;
    const char* owner_;
};

class TQLayoutNodeBase : public TQAssetNeed {
public:
    const char* name() const { return name_; }
    const TQLayoutFile& layout() const { return layout_; }
    TQNodeKind kind() const { return kind_; }
    // The node of this name in `layout` when it has the kind; null (logged once per layout) otherwise, and
    // null without a line when there is no layout (its absence is logged where it was built).
    eng::Node* findIn(const TQLayerJson* layout) const;
    // Wires a click on the node as the layout's setSubNodeOnClick does, once the look-up has found it; false
    // when it has not.
    bool setOnClick(TQLayerJson* layout, std::function<void(eng::Node*, TQTouchEvent*)> onClick) const;
    void addTo(TQNeedList& list) const override;

protected:
    TQLayoutNodeBase(const TQLayoutFile& layout, const char* name, TQNodeKind kind)
        : layout_(layout), name_(name), kind_(kind) {}

private:
    const TQLayoutFile& layout_;
    const char* name_;
    TQNodeKind kind_;
};

// A node of a layout, looked up as T (eng::Node for any node; a kit type listed above otherwise).
template <class T>
class TQLayoutNode : public TQLayoutNodeBase {
public:
    TQLayoutNode(const TQLayoutFile& layout, const char* name)
        : TQLayoutNodeBase(layout, name, kTQNodeKindOf<T>) {}
    // findIn has checked the kind, so the cast is exact.
    T* in(const TQLayerJson* layout) const { return static_cast<T*>(findIn(layout)); }
};

// An editor animation of a layout.
class TQLayoutAnimation : public TQAssetNeed {
public:
    TQLayoutAnimation(const TQLayoutFile& layout, const char* name) : layout_(layout), name_(name) {}
    const char* name() const { return name_; }
    void addTo(TQNeedList& list) const override;

private:
    const TQLayoutFile& layout_;
    const char* name_;
};

// An animation of the skeleton a layout's node shows.
class TQNodeAnimation : public TQAssetNeed {
public:
    TQNodeAnimation(const TQLayoutNode<TQSkeletonAnimation>& node, const char* name)
        : node_(node), name_(name) {}
    const char* name() const { return name_; }
    void addTo(TQNeedList& list) const override;

private:
    const TQLayoutNode<TQSkeletonAnimation>& node_;
    const char* name_;
};

// A skeleton the code loads itself: its path without extension (".json" and ".atlas" beside each other).
class TQSkeletonFile : public TQAssetNeed {
public:
    explicit TQSkeletonFile(const char* path) : path_(path) {}
    const char* path() const { return path_; }
    std::string jsonPath() const { return std::string(path_) + ".json"; }
    std::string atlasPath() const { return std::string(path_) + ".atlas"; }
    void addTo(TQNeedList& list) const override;

private:
    const char* path_;
};

// An animation or a skin of a skeleton file.
class TQSkeletonName : public TQAssetNeed {
public:
    const char* name() const { return name_; }
    void addTo(TQNeedList& list) const override;

protected:
    TQSkeletonName(const TQSkeletonFile& skeleton, const char* name, TQNameNeed::Kind kind)
        : skeleton_(skeleton), name_(name), kind_(kind) {}

private:
    const TQSkeletonFile& skeleton_;
    const char* name_;
    TQNameNeed::Kind kind_;
};

class TQSkeletonAnimationName : public TQSkeletonName {
public:
    TQSkeletonAnimationName(const TQSkeletonFile& skeleton, const char* name)
        : TQSkeletonName(skeleton, name, TQNameNeed::Kind::SkeletonAnimation) {}
};

class TQSkeletonSkin : public TQSkeletonName {
public:
    TQSkeletonSkin(const TQSkeletonFile& skeleton, const char* name)
        : TQSkeletonName(skeleton, name, TQNameNeed::Kind::SkeletonSkin) {}
};

// A key of the sound table ("Group:name").
class TQSoundKey : public TQAssetNeed {
public:
    explicit TQSoundKey(const char* key) : key_(key) {}
    const std::string& key() const { return key_; }
    void addTo(TQNeedList& list) const override;

private:
    std::string key_;
};

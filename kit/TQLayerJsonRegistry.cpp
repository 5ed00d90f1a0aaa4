// TQLayerJson: the registry of nodes by editor name, its look-ups and its changes.
#include "kit/TQLayerJson.h"

#include "kit/TQButton.h"
#include "kit/TQLog.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQSpriteImageView.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TMXTiledMap.h"

// ---- finding nodes ----------------------------------------------------------------------------------------

int TQLayerJson::getSubNodeIndexByKey(const std::string& key) const {
    // The search is linear and the first match wins. Keys may repeat, because addSubNode does not
    // check for duplicates, so a later entry with the same key stays hidden from key look-ups but
    // can be reached by index.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].key == key) return int(i);
    }
    return -1;
}

// Compares addresses, not names. A node registered under two keys gives the index of its earlier
// entry.
int TQLayerJson::indexOfNode(const eng::Node* node) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].node == node) return int(i);
    }
    return -1;
}

// An unknown key becomes index -1, which getSubNodeByIndex turns into null, so no separate test is
// needed here.
eng::Node* TQLayerJson::getSubNode(const std::string& key) const {
    return getSubNodeByIndex(getSubNodeIndexByKey(key));
}

// The registry keeps its own reference; the caller gets a plain pointer and must hold the node
// itself if it is to outlive its entry.
eng::Node* TQLayerJson::getSubNodeByIndex(int index) const {
    if (index < 0 || size_t(index) >= entries_.size()) return nullptr;
    return entries_[size_t(index)].node.get();
}

// An empty optional means there is no such entry, which keeps that case apart from an entry whose
// key is an empty string.
std::optional<std::string> TQLayerJson::getSubKeyByIndex(int index) const {
    if (index < 0 || size_t(index) >= entries_.size()) return std::nullopt;
    return entries_[size_t(index)].key;
}

// A null node counts as not found without searching the entries.
std::optional<std::string> TQLayerJson::getSubKeyByNode(const eng::Node* node) const {
    int index = node ? indexOfNode(node) : -1;
    if (index < 0) return std::nullopt;
    return entries_[size_t(index)].key;
}

TQBase* TQLayerJson::getSubBase(const std::string& key) const {
    return TQBase::convertToTQBase(getSubNode(key));
}

// This and the typed look-ups below differ only in the type they ask getSubNodeAs for.
TQSprite* TQLayerJson::getSubSprite(const std::string& key) const {
    return getSubNodeAs<TQSprite>(key);
}

TQSpriteImageView* TQLayerJson::getSubImageView(const std::string& key) const {
    return getSubNodeAs<TQSpriteImageView>(key);
}

TQButton* TQLayerJson::getSubButton(const std::string& key) const {
    return getSubNodeAs<TQButton>(key);
}

eng::Label* TQLayerJson::getSubLabel(const std::string& key) const {
    return getSubNodeAs<eng::Label>(key);
}

TQSkeletonAnimation* TQLayerJson::getSubSkeleton(const std::string& key) const {
    return getSubNodeAs<TQSkeletonAnimation>(key);
}

TQScrollLayer* TQLayerJson::getSubScrollLayer(const std::string& key) const {
    return getSubNodeAs<TQScrollLayer>(key);
}

TQLayer* TQLayerJson::getSubLayer(const std::string& key) const {
    return getSubNodeAs<TQLayer>(key);
}

TQLayerJson* TQLayerJson::getSubLayerJson(const std::string& key) const {
    return getSubNodeAs<TQLayerJson>(key);
}

eng::ParticleSystem* TQLayerJson::getSubParticle(const std::string& key) const {
    return getSubNodeAs<eng::ParticleSystem>(key);
}

eng::TMXTiledMap* TQLayerJson::getSubTMXTiledMap(const std::string& key) const {
    return getSubNodeAs<eng::TMXTiledMap>(key);
}

// ---- changing the registry --------------------------------------------------------------------------------

void TQLayerJson::addSubNode(const std::string& key, eng::Node* node) {
    // Appends without looking for the key. If "icon" is already at index 2 and is added again at
    // index 5, getSubNode("icon") still returns the node at 2; setSubNode is the call that
    // overwrites.
    if (!node || node == this) {
        // The layout listing itself would keep itself alive.
        TQ_LOG("%s: %s is not a node to register", fileName_.c_str(), key.c_str());
        return;
    }
    entries_.push_back({key, node});
}

void TQLayerJson::registerSubNode(const std::string& key, eng::Node* node) {
    // The node must not be null here: it is used before addSubNode makes its own check.
    node->setName(key);
    addSubNode(key, node);
}

// Changes the registry alone: neither node is moved in the scene and subNodeReplaced is not
// called. For an existing key, a null node or the layout itself leaves the entry as it was;
// replaceSubNode is the call that also swaps the nodes under their parent.
void TQLayerJson::setSubNode(const std::string& key, eng::Node* node) {
    int index = getSubNodeIndexByKey(key);
    if (index < 0) {
        addSubNode(key, node);
    } else if (node && node != this) {
        entries_[size_t(index)].node = node;
    }
}

void TQLayerJson::removeSubNode(const std::string& key, bool cleanup) {
    int index = getSubNodeIndexByKey(key);
    if (index < 0) return;
    // This reference keeps the node alive once its entry and its parent have let go of it, so it
    // is still valid for the calls below.
    eng::RefPtr<eng::Node> node = entries_[size_t(index)].node;
    // Later entries move down by one, so indexes obtained earlier are stale after a removal.
    // Another entry with the same key becomes the one that look-ups find.
    entries_.erase(entries_.begin() + index);
    node->removeFromParentAndCleanup(cleanup);
    subNodeReplaced(node.get(), nullptr);
}

// Puts the node in the old one's place in both the scene and the registry. Returns the entry's
// index, which does not change, or -1 when nothing was done.
int TQLayerJson::replaceSubNode(const std::string& key, eng::Node* node, bool copyProperties) {
    int index = getSubNodeIndexByKey(key);
    if (index < 0 || !node || node == this) {
        TQ_LOG("%s: cannot replace %s", fileName_.c_str(), key.c_str());
        return -1;
    }
    // Both are held, so neither goes while it moves between parents.
    eng::RefPtr<eng::Node> old = entries_[size_t(index)].node;
    eng::RefPtr<eng::Node> replacement(node);
    // Without this early return the node would be added to its parent and then taken out again as
    // the old one.
    if (old == node) return index;
    // The name comes from the old node and not from the key, as the two can differ when the entry
    // was made by addSubNode.
    replacement->setName(old->getName());
    // Covers position, scale, rotation, opacity and colour. Anchor point, content size and
    // visibility stay the replacement's own. Z order and tag are carried over below in either
    // case.
    if (copyProperties) {
        replacement->setPosition(old->getPosition());
        replacement->setScaleX(old->getScaleX());
        replacement->setScaleY(old->getScaleY());
        replacement->setRotationSkewX(old->getRotationSkewX());
        replacement->setRotationSkewY(old->getRotationSkewY());
        replacement->setOpacity(old->getOpacity());
        replacement->setColor(old->getColor());
    }
    replacement->setLocalZOrder(old->getLocalZOrder());
    replacement->setTag(old->getTag());
    if (eng::Node* parent = old->getParent()) {
        // The replacement may already sit under another parent, so it is detached first, without
        // cleanup because it stays in use. The old node is leaving and is removed with cleanup.
        replacement->removeFromParentAndCleanup(false);
        parent->addChild(node, old->getLocalZOrder(), old->getTag());
        old->removeFromParentAndCleanup(true);
    } else {
        TQ_LOG("%s: %s has no parent; only the registry changes", fileName_.c_str(), key.c_str());
    }
    entries_[size_t(index)].node = replacement;
    // Called last, when the scene and the registry both hold the new node.
    subNodeReplaced(old.get(), node);
    return index;
}

// Does nothing by default. removeSubNode passes null as the second node, replaceSubNode passes the
// new one.
void TQLayerJson::subNodeReplaced(eng::Node*, eng::Node*) {}

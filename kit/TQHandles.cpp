// Handles: the needs each kind lists, and the typed look-up of a layout node.
#include "kit/TQHandles.h"

#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"

// Turns each handle into entries of a need list and finds layout nodes by name and kind. The addTo
// methods append to the list's files, nodes, names or sounds, and a handle that refers to another
// reads that one's path at the time of the call. Node look-ups go through findIn, which setOnClick
// also uses as its check.
void TQFile::addTo(TQNeedList& list) const {
    list.files.push_back({path_, kind_});
}

void TQLayoutFile::addTo(TQNeedList& list) const {
    list.files.push_back({path_, TQAssetKind::Layout});
}

void TQLayoutNodeBase::addTo(TQNeedList& list) const {
    list.nodes.push_back({layout_.path(), name_, kind_});
}

eng::Node* TQLayoutNodeBase::findIn(const TQLayerJson* layout) const {
    if (!layout) return nullptr;
    eng::Node* node = layout->getSubNode(name_);
    // Past this line node is either null or of the wrong kind, and the two cases get different log
    // lines.
    if (TQAssetNeeds::nodeHasKind(node, kind_)) return node;
    if (layout->firstReportOf(name_)) {
        const char* kind = TQAssetNeeds::kindName(kind_);
        if (node) {
            tq::logDebug(layout_.owner(), "%s: '%s' is not a %s", layout->getJsonFileName().c_str(), name_,
                         kind);
        } else {
            tq::logDebug(layout_.owner(), "%s has no %s '%s'", layout->getJsonFileName().c_str(), kind,
                         name_);
        }
    }
    return nullptr;
}

bool TQLayoutNodeBase::setOnClick(TQLayerJson* layout,
                                  std::function<void(eng::Node*, TQTouchEvent*)> onClick) const {
    // findIn returns null for a null layout, so the && also keeps layout from being dereferenced
    // then.
    return findIn(layout) && layout->setSubNodeOnClick(name_, std::move(onClick));
}

void TQLayoutAnimation::addTo(TQNeedList& list) const {
    list.names.push_back({TQNameNeed::Kind::LayoutAnimation, layout_.path(), name_, {}});
}

void TQNodeAnimation::addTo(TQNeedList& list) const {
    // The node name goes in the last field, which the other name entries leave empty.
    list.names.push_back(
        {TQNameNeed::Kind::LayoutSkeletonAnimation, node_.layout().path(), name_, node_.name()});
}

void TQSkeletonFile::addTo(TQNeedList& list) const {
    // One handle adds two files: "a/b" lists "a/b.json" as a skeleton and "a/b.atlas" as any kind.
    list.files.push_back({jsonPath(), TQAssetKind::Skeleton});
    list.files.push_back({atlasPath(), TQAssetKind::Any});
}

void TQSkeletonName::addTo(TQNeedList& list) const {
    list.names.push_back({kind_, skeleton_.path(), name_, {}});
}

void TQSoundKey::addTo(TQNeedList& list) const {
    list.sounds.push_back({key_});
}

// The list of every handle that exists, and what a node kind asks of a node.
#include "kit/TQAssetNeeds.h"

#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQSpriteImageView.h"
#include "platform/engine/render/Label.h"

namespace {

// Plain pointers are constant-initialised, so handles of files initialised before this one still find them.
struct HandleList {
    // Both pointers are null while the list is empty; otherwise `last` is the handle whose next_
    // is null.
    TQAssetNeed* first = nullptr;
    TQAssetNeed* last = nullptr;
};
constinit HandleList gHandles;

}  // namespace

// Appends the handle in constant time: the link goes into the last handle's next_, or into `first`
// when the list is empty. `last` may only move afterwards, or the handle would be linked to
// itself. Only the address is stored, because the derived part does not exist yet and addTo cannot
// be called here.
TQAssetNeed::TQAssetNeed() {
    (gHandles.last ? gHandles.last->next_ : gHandles.first) = this;
    gHandles.last = this;
}

// The list is linked one way, so the handle before this one has to be found by walking from the
// front. Removing B from A, B, C makes A point to C.
TQAssetNeed::~TQAssetNeed() {
    TQAssetNeed* previous = nullptr;
    for (TQAssetNeed* h = gHandles.first; h; previous = h, h = h->next_) {
        if (h != this) continue;
        (previous ? previous->next_ : gHandles.first) = next_;
        // Removing the tail moves `last` back one handle, or to null if this was the only one.
        // Otherwise the next handle made would be linked through a dead object.
        if (gHandles.last == this) gHandles.last = previous;
        return;
    }
}

// Nothing is cached: each call walks the handles that exist at that moment and lets each add its
// own entries.
TQNeedList TQAssetNeeds::collect() {
    TQNeedList list;
    for (const TQAssetNeed* h = gHandles.first; h; h = h->next_)
        h->addTo(list);
    return list;
}

bool TQAssetNeeds::nodeHasKind(eng::Node* node, TQNodeKind kind) {
    // Null fails for every kind, even Any.
    if (!node) return false;
    // The casts accept derived classes as well, so a node of a subclass satisfies a look-up for
    // its base kind. The switch has no default; a value outside the enumeration ends at the false
    // below.
    switch (kind) {
        case TQNodeKind::Any:
            return true;
        case TQNodeKind::Sprite:
            return dynamic_cast<TQSprite*>(node);
        case TQNodeKind::Button:
            return dynamic_cast<TQButton*>(node);
        case TQNodeKind::ImageView:
            return dynamic_cast<TQSpriteImageView*>(node);
        case TQNodeKind::Layer:
            return dynamic_cast<TQLayer*>(node);
        case TQNodeKind::Skeleton:
            return dynamic_cast<TQSkeletonAnimation*>(node);
        case TQNodeKind::Label:
            return dynamic_cast<eng::Label*>(node);
        case TQNodeKind::ScrollLayer:
            return dynamic_cast<TQScrollLayer*>(node);
    }
    return false;
}

const char* TQAssetNeeds::kindName(TQNodeKind kind) {
    switch (kind) {
        case TQNodeKind::Any:
            return "node";
        case TQNodeKind::Sprite:
            return "sprite";
        case TQNodeKind::Button:
            return "button";
        case TQNodeKind::ImageView:
            return "image view";
        case TQNodeKind::Layer:
            return "layer";
        case TQNodeKind::Skeleton:
            return "skeleton";
        case TQNodeKind::Label:
            return "label";
        case TQNodeKind::ScrollLayer:
            return "scroll layer";
    }
    return "node";
}

// These are string literals, so callers may keep the pointer and must not free it. Any and
// unlisted values both read as "file".
const char* TQAssetNeeds::kindName(TQAssetKind kind) {
    switch (kind) {
        case TQAssetKind::Layout:
            return "layout";
        case TQAssetKind::Image:
            return "image";
        case TQAssetKind::Skeleton:
            return "skeleton";
        case TQAssetKind::Sound:
            return "sound";
        case TQAssetKind::PropertyList:
            return "property list";
        case TQAssetKind::PhysicsBodies:
            return "physics bodies";
        case TQAssetKind::Font:
            return "font";
        case TQAssetKind::Any:
            return "file";
    }
    return "file";
}

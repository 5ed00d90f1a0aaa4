// The "protected" child of a kit node: a plain node drawn after its owner and before the owner's children of
// non-negative z, which holds the parts a node type builds for itself (an image view's picture, a button's
// title).
//
// It is kept out of the owner's child list, so hit areas, clones of children, layouts and touch order never
// see it, yet its parent is the owner, so world conversions and cascaded colour work for what it holds. The
// owner forwards its lifecycle and displayed colour to it (TQNode does this) and detaches it when it goes
// away.
#pragma once

#include "platform/engine/scene/Node.h"

class TQProtectedNode : public eng::Node {
public:
    // Opacity and colour cascade from the owner; the node enters at once when the owner is already running.
    static TQProtectedNode* create(eng::Node* owner, bool ownerTransitionFinished);
    void detach() { setParent(nullptr); }
};

// TQProtectedNode: creation under an owner.
#include "kit/TQProtectedNode.h"

TQProtectedNode* TQProtectedNode::create(eng::Node* owner, bool ownerTransitionFinished) {
    TQProtectedNode* node = eng::createInit<TQProtectedNode>();
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    // Sets the parent directly instead of calling addChild, which keeps the node out of the
    // owner's child list.
    node->setParent(owner);
    // The owner forwards later changes only, so the current opacity and colour are fetched here;
    // an owner that does not cascade gives full opacity and white.
    node->updateDisplayedOpacity(owner->isCascadeOpacityEnabled() ? owner->getDisplayedOpacity() : 255);
    node->updateDisplayedColor(owner->isCascadeColorEnabled() ? owner->getDisplayedColor()
                                                              : eng::Color3B::white());
    // The owner's enter calls have already passed, so they are made up for here.
    if (owner->isRunning()) {
        node->onEnter();
        if (ownerTransitionFinished) node->onEnterTransitionDidFinish();
    }
    return node;
}

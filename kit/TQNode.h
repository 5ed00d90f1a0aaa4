// What every concrete kit node type shares, whatever engine node it is built on: the touch mixin wired into
// the lifecycle, opacity and colour cascading, and the protected node with its drawing order.
//
// The mixin's enter and exit work runs before the engine's own handler, so listeners are registered before
// the children enter and dropped before they leave. Every lifecycle call and the displayed colour and opacity
// are forwarded to the protected node. With a protected node a visit draws the children of negative z, the
// node itself, the protected node, then the other children; without one the engine's visit is used unchanged.
#pragma once

#include "kit/TQBase.h"
#include "kit/TQProtectedNode.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Renderer.h"

template <class EngineNode>
class TQNode : public EngineNode, public TQBase {
public:
    TQNode() : TQBase(this) {
        EngineNode::setCascadeOpacityEnabled(true);
        EngineNode::setCascadeColorEnabled(true);
    }
    ~TQNode() override {
        if (protected_) protected_->detach();
    }

    // Created on first use and kept for the node's life.
    eng::Node* getProtectedNode() {
        if (!protected_) protected_ = TQProtectedNode::create(this, this->isTransitionFinished());
        return protected_.get();
    }
    bool hasProtectedNode() const { return bool(protected_); }

    void onEnter() override {
        doOnEnter();
        EngineNode::onEnter();
        if (protected_) protected_->onEnter();
    }
    void onEnterTransitionDidFinish() override {
        EngineNode::onEnterTransitionDidFinish();
        if (protected_) protected_->onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        EngineNode::onExitTransitionDidStart();
        if (protected_) protected_->onExitTransitionDidStart();
    }
    void onExit() override {
        doOnExit();
        EngineNode::onExit();
        if (protected_) protected_->onExit();
    }
    void cleanup() override {
        EngineNode::cleanup();
        if (protected_) protected_->cleanup();
    }
    void updateDisplayedOpacity(uint8_t parentOpacity) override {
        EngineNode::updateDisplayedOpacity(parentOpacity);
        if (protected_) {
            protected_->updateDisplayedOpacity(this->isCascadeOpacityEnabled() ? this->getDisplayedOpacity()
                                                                               : 255);
        }
    }
    void updateDisplayedColor(const eng::Color3B& parentColor) override {
        EngineNode::updateDisplayedColor(parentColor);
        if (protected_) {
            protected_->updateDisplayedColor(this->isCascadeColorEnabled() ? this->getDisplayedColor()
                                                                           : eng::Color3B::white());
        }
    }

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentDirty) override {
        if (!protected_) {
            EngineNode::visit(renderer, parentTransform, parentDirty);
            return;
        }
        if (!this->isVisible()) return;
        eng::AffineTransform world = parentTransform.after(this->getNodeToParentTransform());
        this->sortAllChildren();
        const auto& children = this->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            children[i]->visit(renderer, world, parentDirty);
        }
        this->draw(renderer, world);
        protected_->visit(renderer, world, parentDirty);
        for (; i < children.size(); ++i)
            children[i]->visit(renderer, world, parentDirty);
    }

protected:
    // The protected node's children, copied into another node's protected node.
    void cloneProtectedChildrenTo(TQNode& copy, bool copyEvents, bool clonePlainChildren) {
        if (protected_)
            cloneSubNodes(protected_.get(), copy.getProtectedNode(), copyEvents, clonePlainChildren);
    }

private:
    eng::RefPtr<TQProtectedNode> protected_;
};

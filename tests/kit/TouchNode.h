// The smallest kit node: a plain engine node with the touch mixin, hit-tested over its content size.
#pragma once

#include "kit/TQBase.h"
#include "platform/engine/scene/Node.h"

namespace mivel::test {

class TouchNode : public eng::Node, public TQBase {
public:
    TouchNode() : TQBase(this) {}
    static TouchNode* create(const std::string& name, eng::Rect box) {
        auto* n = new TouchNode();
        n->setName(name);
        n->setPosition(box.origin);
        n->setContentSize(box.size);
        // The node is handed out autoreleased, so a caller that needs it for longer must retain it
        // or add it to a parent.
        n->autorelease();
        return n;
    }
    // The mixin's enter and exit hooks run before the engine's own, in the same order in both
    // methods.
    void onEnter() override {
        doOnEnter();
        Node::onEnter();
    }
    void onExit() override {
        doOnExit();
        Node::onExit();
    }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    eng::Size getContentScaleSize() override { return getContentSize(); }
    eng::Rect getContentRectInWorld() override {
        // The local rectangle starts at (0, 0), because the node's transform already brings in its
        // position.
        return getNodeToWorldTransform().applyToRect(getContentRectInNode());
    }
    eng::Rect getContentRectInNode() override {
        return {0, 0, getContentSize().width, getContentSize().height};
    }
    // Name, position and size pass through create(); copyProperties() carries over the mixin's
    // part, with events only if asked. The second flag has no effect here.
    TQBase* clone(bool copyEvents, bool) override {
        auto* copy = create(getName(), {getPosition(), getContentSize()});
        copyProperties(this, copy, copyEvents);
        return copy;
    }
    // Records the request as text instead of loading a texture: suffix "_a" and extra "b" give
    // "pressed_ab".
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool) override {
        picture = "pressed" + suffix + extra;
    }
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override { picture = "normal"; }

    std::string picture = "normal";
};

}  // namespace mivel::test

// SpriteBatchNode: creation, the shared texture and blend, and refusing children that are not its sprites.
#include "platform/engine/render/SpriteBatchNode.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {

// Builds a node tied to one texture and keeps its children sharing it. Both create forms end in
// initWithTexture, which takes the blend function from the texture's alpha kind. The three
// addChild overrides pass through accepts before handing the child to Node, and setTexture and
// setBlendFunc rely on that check when they cast children to Sprite and pass the new value on.
SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode& b) { return b.initWithFile(file, capacity); });
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    return createWith<SpriteBatchNode>(
        [&](SpriteBatchNode& b) { return b.initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithFile(const std::string& file, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logFormat(LogLevel::Warn, kEngineTag, "SpriteBatchNode: cannot create from '%s'", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    // Tested before any member is written, so a refused texture leaves the node as it was.
    if (!texture) {
        logWrite(LogLevel::Warn, kEngineTag, "SpriteBatchNode: cannot create without a texture");
        return false;
    }
    capacity_ = capacity;
    texture_ = texture;
    blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                              : BlendFunc::alphaNonPremultiplied();
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (!texture) return;
    texture_ = texture;
    // Children change together with the node, so they still match the texture that accepts
    // compares against.
    for (Node* child : getChildren())
        static_cast<Sprite*>(child)->setTexture(texture);
}

void SpriteBatchNode::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    for (Node* child : getChildren())
        static_cast<Sprite*>(child)->setBlendFunc(blend);
}

bool SpriteBatchNode::accepts(Node* child) const {
    // Null counts as accepted so that the call still reaches Node::addChild, which deals with it.
    if (!child) return true;  // the base logs the missing child
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        logWrite(LogLevel::Warn, kEngineTag, "SpriteBatchNode: children must be sprites");
        return false;
    }
    // This compares texture objects, not file names or contents: a sprite showing an identical
    // picture held in another Texture2D is refused.
    if (sprite->getTexture() != texture_.get()) {
        logWrite(LogLevel::Warn, kEngineTag, "SpriteBatchNode: a child sprite must use the batch's texture");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    if (accepts(child)) Node::addChild(child, localZOrder);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (accepts(child)) Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (accepts(child)) Node::addChild(child, localZOrder, name);
}

}  // namespace eng

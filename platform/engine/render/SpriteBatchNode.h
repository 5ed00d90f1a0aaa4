// A sprite batch node: a parent whose children are sprites of one texture, so they draw as one batch.
//
// The renderer already merges consecutive quads of one texture, program and blend function, so this node only
// guarantees the precondition: it takes sprites showing its texture as children and refuses anything else
// with a log line. Children draw in the usual order (local z, then arrival). The capacity is a hint for how
// many children to expect. Setting another texture or blend function passes it on to the children there now,
// so they stay one batch; sprites added later must show the new texture.
#pragma once

#include <string>

#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null (and a log line) when the file cannot be loaded or there is no texture.
    static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);
    bool initWithFile(const std::string& file, size_t capacity);
    bool initWithTexture(Texture2D* texture, size_t capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    size_t getCapacity() const { return capacity_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

private:
    // True when the child is a sprite of this node's texture; logs why not otherwise.
    bool accepts(Node* child) const;

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    size_t capacity_ = kDefaultCapacity;
};

}  // namespace eng

// One entry of a scroll layer's list: the kit node that shows it and the extent it takes up in the list.
//
// The item keeps its node alive, so a node taken out of the layer by a scene never leaves the list pointing
// at freed memory.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"

class TQBase;

class TQScrollItem : public eng::Ref {
public:
    // None (logged) without a content node.
    static TQScrollItem* create(TQBase* base, float width, float height);
    bool init(TQBase* base, float width, float height);

    TQBase* getContentBase() const { return base_; }
    eng::Node* getContentNode() const { return node_.get(); }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }

private:
    TQBase* base_ = nullptr;
    eng::RefPtr<eng::Node> node_;
    float width_ = 0, height_ = 0;
};

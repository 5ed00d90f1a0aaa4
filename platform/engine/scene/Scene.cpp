// Scene and Layer: creation, filling the design size.
#include "platform/engine/scene/Scene.h"

#include "platform/engine/scene/Director.h"

namespace eng {
namespace {

// Scenes and layers take the director's window size once, in init, so the director must already
// have its size when one is created; a later change is not picked up here.
void fillDesignSize(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::getInstance().getWinSize());
}

}  // namespace

Scene* Scene::create() {
    return createInit<Scene>();
}

bool Scene::init() {
    fillDesignSize(*this);
    return true;
}

Layer* Layer::create() {
    return createInit<Layer>();
}

bool Layer::init() {
    fillDesignSize(*this);
    return true;
}

}  // namespace eng

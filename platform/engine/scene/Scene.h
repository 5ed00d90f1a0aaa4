// Scenes and layers: the roots of what the director shows, and the plain containers scenes are built from.
//
// Both fill the design size and ignore their anchor point for positioning, so a layer at (0, 0) covers the
// scene.
#pragma once

#include "platform/engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace eng

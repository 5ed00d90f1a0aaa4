// What the mini-game frame benchmarks share: the game launched once on a headless host, the scene's layer
// found in the running scene, and a tap on a world point.
#pragma once

#include "app/GameApp.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/host/HeadlessHost.h"

inline eng::HeadlessHost& launchedMiniGameHost() {
    static eng::HeadlessHost* host = [] {
        eng::setLogToStderr(false);
        static GameApp game;
        static eng::HeadlessHost h;
        h.launch(&game);
        h.advance(4);
        return &h;
    }();
    return *host;
}

template <class Layer>
Layer* findLayer(eng::Node* node) {
    if (auto* layer = dynamic_cast<Layer*>(node)) return layer;
    for (eng::Node* child : node->getChildren())
        if (Layer* layer = findLayer<Layer>(child)) return layer;
    return nullptr;
}

inline void tapAt(eng::HeadlessHost& host, eng::Vec2 world) {
    host.touchBegan(0, world);
    host.step();
    host.touchEnded(0, world);
    host.step();
}

inline void tapCentre(eng::HeadlessHost& host, eng::Node* node) {
    tapAt(host,
          node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
}

// What the benchmarks of a running scene share: the game launched once on virtual time with the log kept off
// the measurements, the first node of a type in the running scene, and a tap at a node's centre.
#pragma once

#include "app/GameApp.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

// The host of the game launched and played past the splash and the welcome's intro on its first call; later
// calls return it as it is.
inline eng::HeadlessHost& launchedGame() {
    static eng::HeadlessHost* host = [] {
        eng::setLogToStderr(false);
        static GameApp game;
        static eng::HeadlessHost h;
        h.launch(&game);
        h.advance(5);
        return &h;
    }();
    return *host;
}

// The first node of type T, depth first from `node`; null when there is none.
template <class T>
T* findIn(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (eng::Node* child : node->getChildren()) {
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}

template <class T>
T* inRunningScene() {
    return findIn<T>(eng::Director::getInstance().getRunningScene());
}

inline eng::Vec2 centreOf(const eng::Node& node) {
    return node.convertToWorldSpace({node.getContentSize().width / 2, node.getContentSize().height / 2});
}

// Down and up at the node's centre, a frame each.
inline void tapAt(eng::HeadlessHost& host, const eng::Node& node) {
    host.touchBegan(0, centreOf(node));
    host.step();
    host.touchEnded(0, centreOf(node));
    host.step();
}

// The running scene left for an empty one, so that a scene built next is the only one holding the shared
// ship.
inline void leaveForAnEmptyScene(eng::HeadlessHost& host) {
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    host.step();
}

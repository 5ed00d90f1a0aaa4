// A running scene with one node on it, driven frame by frame through the director, for the action tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace actions_test {

inline constexpr float kFrame = 1 / 60.f;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clearLogLines();
        scene_ = eng::Scene::create();
        director().runWithScene(scene_);
        director().mainLoop(0);  // the scene change happens at the start of a frame
        node_ = eng::Node::create();
        scene_->addChild(node_);
    }
    void TearDown() override { director().reset(); }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            director().mainLoop(dt);
    }
    // Runs frames until `node` has no action left; answers how many it took, or -1 past `limit`.
    static int runToEnd(eng::Node* node, float dt = kFrame, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            director().mainLoop(dt);
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }
    eng::Node* addNode() {
        eng::Node* node = eng::Node::create();
        scene_->addChild(node);
        return node;
    }

    eng::Scene* scene_ = nullptr;
    eng::Node* node_ = nullptr;
};

}  // namespace actions_test

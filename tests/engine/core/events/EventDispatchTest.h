// Shared set-up for the dispatcher tests: a running empty scene, input sent through the director one frame at
// a time as the host sends it, and listeners that write what they receive into a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace eventstest {

using Code = eng::EventTouch::EventCode;
inline constexpr float kFrame = 1 / 60.f;

inline const char* phaseName(Code code) {
    switch (code) {
        case Code::Began:
            return "began";
        case Code::Moved:
            return "moved";
        case Code::Ended:
            return "ended";
        case Code::Cancelled:
            return "cancelled";
    }
    return "?";
}

class EventDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clearLogLines();
        director().runWithScene(eng::Scene::create());
        frame();
        scene = director().getRunningScene();
    }
    void TearDown() override { director().reset(); }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher& dispatcher() { return director().getEventDispatcher(); }
    // One frame: queued input is dispatched, then the autorelease pool drains.
    static void frame() { director().mainLoop(kFrame); }
    static void touch(Code phase, int id, eng::Vec2 at = {}) {
        director().queueTouch(phase, id, at);
        frame();
    }
    static void press(eng::KeyCode key, bool pressed = true) {
        director().queueKey(key, pressed);
        frame();
    }
    static eng::Node* addNode(eng::Node* parent, int localZ = 0) {
        eng::Node* node = eng::Node::create();
        parent->addChild(node, localZ);
        return node;
    }

    // Writes "label phase" for every call; claims the touch on began when `claims`.
    eng::EventListenerTouchOneByOne* recorder(const std::string& label, bool claims, bool swallows) {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, label, claims](eng::Touch*, eng::Event*) {
            journal.push_back(label + " began");
            return claims;
        };
        auto note = [this, label](const char* phase) {
            return [this, label, phase](eng::Touch*, eng::Event*) { journal.push_back(label + " " + phase); };
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        return listener;
    }

    // Writes "label phase id id..." with the ids of the touches it is given.
    eng::EventListenerTouchAllAtOnce* allRecorder(const std::string& label) {
        auto* listener = eng::EventListenerTouchAllAtOnce::create();
        auto note = [this, label](Code code) {
            return [this, label, code](const std::vector<eng::Touch*>& touches, eng::Event*) {
                std::string line = label + " " + phaseName(code);
                for (const eng::Touch* t : touches)
                    line += " " + std::to_string(t->getId());
                journal.push_back(line);
            };
        };
        listener->onTouchesBegan = note(Code::Began);
        listener->onTouchesMoved = note(Code::Moved);
        listener->onTouchesEnded = note(Code::Ended);
        listener->onTouchesCancelled = note(Code::Cancelled);
        return listener;
    }

    std::string journalText() const {
        std::string text;
        for (const std::string& line : journal)
            text += (text.empty() ? "" : ", ") + line;
        return text;
    }

    std::vector<std::string> journal;
    eng::Scene* scene = nullptr;
};

}  // namespace eventstest

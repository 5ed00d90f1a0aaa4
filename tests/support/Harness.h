// The headless test harness: boots the engine on virtual time, finds nodes by name and drives them with real
// touches and keys through the dispatcher.
//
// Acting as a person: ASSERT_TRUE(harness.tap(node)) or ASSERT_TRUE(harness.tap("name", parent)) taps a node
// only when a finger could (see tap); ASSERT_TRUE(harness.runUntil([&] { return done; }, seconds)) steps
// until something holds. tap(point) stays for tests of what the game does with a raw touch anywhere.
//
// Every process-wide object is reset before and after each test, and an error-level log line the test did not
// declare with expectErrorLog (tests/ExpectErrorLog.h) fails it (tests/BetweenTests.cpp does both), so a test
// starts from a fresh world whatever ran before it. One Harness per test (or one after another, as restarts):
// construction resets the director, switches to virtual time, gives the game a fresh writable folder (with
// its own saved defaults) and a deterministic audio backend, then runs an empty scene (or launches an
// application); destruction resets the director and removes the folder. What a test set up before its harness
// (an application, a recording platform side) stays. Resources are read from the sample pack the build
// generates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Math.h"
#include "platform/engine/events/Event.h"
#include "platform/host/HeadlessHost.h"
#include "tests/ExpectErrorLog.h"
#include "tests/support/TempDir.h"

namespace eng {
class Application;
class DeterministicAudioBackend;
class Node;
class Scene;
}  // namespace eng

namespace mivel::test {

class Harness {
public:
    // Runs an empty scene of the design size; `scene()` is the root to add nodes to.
    explicit Harness(eng::HeadlessOptions options = {});
    // Launches the application instead; its first scene is whatever it runs. `resourceRoot` replaces the
    // sample pack, for tests that play another pack.
    Harness(eng::Application* app, eng::HeadlessOptions options = {}, const std::string& resourceRoot = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    eng::HeadlessHost& host() { return host_; }
    // The audio backend installed for this test: clip lengths can be set and calls inspected.
    eng::DeterministicAudioBackend& audio() const { return *audio_; }
    const std::string& writablePath() const { return writable_.path(); }
    // Re-opens the saved defaults from disk, as a restart of the game would.
    void restartStore() const;
    bool launched() const { return launched_; }
    eng::Scene* scene() const;

    // Time, in whole frames of the host's step.
    void step(int frames = 1) { host_.runFrames(frames); }
    void advance(double seconds) { host_.advance(seconds); }

    // Touches in design points, where nothing is checked. A tap is down, one frame, up, one frame.
    void tap(eng::Vec2 location, int touchId = 0);
    // Taps the centre of the node as a person would, or refuses (taps nothing) and says why: the node is
    // missing, not in the running scene, hidden (itself or an ancestor), off the screen, disabled (a kit
    // node, see addTapRefusal), touches are off during a scene transition, or a swallowing listener of
    // another node in front takes the touch (that touch is then cancelled; a kit cover still treats a
    // cancelled touch that had not moved as a click, as the kit does on a device).
    // Use as ASSERT_TRUE(harness.tap(node)), or EXPECT_FALSE for a tap that must be refused.
    [[nodiscard]] ::testing::AssertionResult tap(eng::Node* node, int touchId = 0);
    // The first node with the name under `parent` (the running scene when null), tapped as above.
    [[nodiscard]] ::testing::AssertionResult tap(std::string_view name, eng::Node* parent = nullptr,
                                                 int touchId = 0);
    // Steps frame by frame until `done` holds, failing when `timeoutSeconds` of game time pass first. Between
    // frames it lets a millisecond of real time pass, so waits on background loaders work too.
    // Use as ASSERT_TRUE(harness.runUntil([&] { return ...; }, 5)).
    [[nodiscard]] ::testing::AssertionResult runUntil(const std::function<bool()>& done,
                                                      double timeoutSeconds);
    // A reason a higher layer knows to refuse a tap on a node ("is disabled"), or empty; every harness asks
    // each refusal added. tests/support-kit adds the kit's.
    using TapRefusal = std::function<std::string(const eng::Node&)>;
    static void addTapRefusal(TapRefusal refusal);
    // Down at the first point, moves through the rest spread over `seconds`, then up at the last point.
    void drag(const std::vector<eng::Vec2>& path, double seconds, int touchId = 0);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds, int touchId = 0) {
        drag({from, to}, seconds, touchId);
    }
    // Two fingers around `centre`, from `startDistance` apart to `endDistance`, turning by `turnDegrees`.
    void pinch(eng::Vec2 centre, float startDistance, float endDistance, float turnDegrees, double seconds);
    void pressKey(eng::KeyCode key);
    void pressBack() { pressKey(eng::KeyCode::Back); }
    void background(int64_t ms) { host_.background(ms); }

    // The first node with the name, depth first from the running scene (or from `root`).
    eng::Node* findNode(const std::string& name, eng::Node* root = nullptr) const;
    // The centre of a node's content in world (design) points.
    static eng::Vec2 worldCentre(const eng::Node& node);

    std::vector<eng::LogLine> logLines() const { return eng::logLines(); }
    bool logged(const std::string& text, const std::string& tag = {}) const {
        return eng::logContains(text, tag);
    }

private:
    void prepare(const std::string& resourceRoot);
    std::string tapRefusal(eng::Node* node) const;

    eng::HeadlessHost host_;
    bool launched_ = false;
    eng::testing::TempDir writable_;
    eng::DeterministicAudioBackend* audio_ = nullptr;  // owned by the audio engine
};

}  // namespace mivel::test

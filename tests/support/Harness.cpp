// Harness: booting on virtual time with a fresh director, store and audio backend, finding nodes by name and
// driving touches and keys.
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace mivel::test {

void Harness::prepare(const std::string& resourceRoot) {
    // The rest of the world was reset before the test began; what the test set up before this harness stays.
    eng::Director::getInstance().reset();
    eng::clearLogLines();
    eng::setLogToStderr(false);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable_.path());
    files.setResourceRoot(resourceRoot.empty() ? MIVEL_BINARY_DIR "/assets/" : resourceRoot);
    restartStore();
    auto backend = std::make_unique<eng::DeterministicAudioBackend>();
    audio_ = backend.get();
    eng::AudioEngine::setBackend(std::move(backend));
}

void Harness::restartStore() const {
    eng::UserDefaults::getInstance().open(writable_ / eng::UserDefaults::kFileName);
}

Harness::Harness(eng::HeadlessOptions options) : host_(options) {
    prepare({});
    launched_ = host_.launch(nullptr);
    eng::Director::getInstance().runWithScene(eng::Scene::create());
    step();
}

Harness::Harness(eng::Application* app, eng::HeadlessOptions options, const std::string& resourceRoot)
    : host_(options) {
    prepare(resourceRoot);
    launched_ = host_.launch(app);
    step();
}

Harness::~Harness() {
    eng::Director::getInstance().reset();
    eng::AudioEngine::setBackend(std::make_unique<eng::DeterministicAudioBackend>());
    eng::setLogToStderr(true);
}

eng::Scene* Harness::scene() const {
    return eng::Director::getInstance().getRunningScene();
}

void Harness::tap(eng::Vec2 location, int touchId) {
    host_.touchBegan(touchId, location);
    step();
    host_.touchEnded(touchId, location);
    step();
}

bool Harness::tapNode(const std::string& nodeName, int touchId) {
    eng::Node* node = findNode(nodeName);
    EXPECT_NE(node, nullptr) << "no node named " << nodeName;
    if (!node) return false;
    tap(worldCentre(*node), touchId);
    return true;
}

void Harness::drag(const std::vector<eng::Vec2>& path, double seconds, int touchId) {
    if (path.empty()) return;
    host_.touchBegan(touchId, path.front());
    step();
    int frames = std::max(1, int(std::lround(seconds / host_.frameStep())));
    // Walk the polyline at an even pace, one move per frame.
    std::vector<float> lengths{0};
    for (size_t i = 1; i < path.size(); ++i)
        lengths.push_back(lengths.back() + path[i].distance(path[i - 1]));
    float total = lengths.back();
    for (int f = 1; f <= frames; ++f) {
        float along = total * float(f) / float(frames);
        size_t seg = 1;
        while (seg + 1 < path.size() && lengths[seg] < along)
            ++seg;
        eng::Vec2 point = path.back();
        if (path.size() > 1) {
            float segLength = lengths[seg] - lengths[seg - 1];
            float t = segLength > 0 ? (along - lengths[seg - 1]) / segLength : 1.0f;
            point = path[seg - 1].lerp(path[seg], std::clamp(t, 0.0f, 1.0f));
        }
        host_.touchMoved(touchId, point);
        step();
    }
    host_.touchEnded(touchId, path.back());
    step();
}

void Harness::pinch(eng::Vec2 centre, float startDistance, float endDistance, float turnDegrees,
                    double seconds) {
    auto fingers = [&](float t) {
        float half = (startDistance + (endDistance - startDistance) * t) / 2;
        float angle = eng::degToRad(turnDegrees * t);
        eng::Vec2 offset(std::cos(angle) * half, -std::sin(angle) * half);  // clockwise, like node rotation
        return std::pair{centre - offset, centre + offset};
    };
    auto [a0, b0] = fingers(0);
    host_.touchBegan(0, a0);
    step();
    host_.touchBegan(1, b0);
    step();
    int frames = std::max(1, int(std::lround(seconds / host_.frameStep())));
    eng::Vec2 a = a0, b = b0;
    for (int f = 1; f <= frames; ++f) {
        std::tie(a, b) = fingers(float(f) / float(frames));
        host_.touchMoved(0, a);
        host_.touchMoved(1, b);
        step();
    }
    host_.touchEnded(1, b);
    step();
    host_.touchEnded(0, a);
    step();
}

void Harness::pressKey(eng::KeyCode key) {
    host_.keyPressed(key);
    host_.keyReleased(key);
    step();
}

eng::Node* Harness::findNode(const std::string& name, eng::Node* root) const {
    if (!root) root = scene();
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* child : root->getChildren()) {
        if (eng::Node* found = findNode(name, child)) return found;
    }
    return nullptr;
}

eng::Vec2 Harness::worldCentre(const eng::Node& node) {
    eng::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace mivel::test
